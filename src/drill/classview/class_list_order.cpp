/*
 * Orders children's names the way a Japanese class list does. Each name is decoded from UTF-8 into
 * code points, and half-width kana and separate sound marks are folded into full-width composed
 * kana. Four keys are then built from that and compared in turn. sortClassList builds each child's
 * key once, sorts indices with ties broken by folder, sender and slot, then moves the children
 * into that order. compareClassNames compares two names' keys directly.
 */
#include "drill/classview/class_list_order.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <tuple>

namespace drill {

namespace {

constexpr char32_t badByte = 0xFFFD;

// Decodes UTF-8 leniently: a byte that starts no sequence, a sequence running past the end, or one
// with a bad continuation byte gives one U+FFFD, and decoding resumes at the next byte, so no
// input is rejected.
std::u32string codePoints(std::string_view utf8)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1
            : (lead & 0xE0) == 0xC0            ? 2
            : (lead & 0xF0) == 0xE0            ? 3
            : (lead & 0xF8) == 0xF0            ? 4
                                               : 0;
        if (length == 0 || i + length > utf8.size()) {
            out.push_back(badByte);
            ++i;
            continue;
        }
        // The lead byte keeps only its payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool whole = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            whole = whole && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(whole ? c : badByte);
        i += whole ? length : 1;
    }
    return out;
}

// U+FF66 to U+FF9D as the full-width katakana.
constexpr std::u32string_view halfWidthKana
    = U"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメ"
      U"モヤユヨラリルレロワン";

bool isKatakana(char32_t c)
{
    return c >= U'ァ' && c <= U'ヶ';
}

char32_t toHiragana(char32_t c)
{
    // Katakana sit 0x60 above the hiragana of the same sound, so ヶ becomes ゖ.
    return isKatakana(c) ? c - 0x60 : c;
}

bool isVoicedMark(char32_t c)
{
    return c == 0x3099 || c == 0x309B || c == 0xFF9E;
}

bool isSemiVoicedMark(char32_t c)
{
    return c == 0x309A || c == 0x309C || c == 0xFF9F;
}

// The kana with the sound mark, or 0 when the kana takes none.
char32_t withMark(char32_t c, bool semiVoiced)
{
    const bool katakana = isKatakana(c);
    const char32_t h = toHiragana(c);
    char32_t marked = 0;
    // は, ひ, ふ, へ and ほ sit three apart, each followed by its voiced and semi-voiced kana, so ほ + 2
    // is ぽ. The rows from か to ち and from つ to と alternate plain and voiced kana, so a plain kana
    // + 1 is its voiced one.
    const bool hRow = h >= U'は' && h <= U'ぽ' && (h - U'は') % 3 == 0;
    if (semiVoiced) {
        marked = hRow ? h + 2 : 0;
    } else if ((h >= U'か' && h <= U'ぢ' && (h - U'か') % 2 == 0)
               || (h >= U'つ' && h <= U'ど' && (h - U'つ') % 2 == 0) || hRow) {
        marked = h + 1;
    } else if (h == U'う') {
        marked = U'ゔ';
    }
    return marked != 0 && katakana ? marked + 0x60 : marked;
}

// Full width, sound marks composed: half-width katakana as the full-width
// ones, a kana followed by a sound mark (combining, spacing or half-width)
// as the one character.
std::u32string composedFullWidth(const std::u32string &text)
{
    std::u32string out;
    for (char32_t c : text) {
        if (c >= 0xFF66 && c <= 0xFF9D) {
            c = halfWidthKana[c - 0xFF66];
        }
        const bool voiced = isVoicedMark(c);
        if ((voiced || isSemiVoicedMark(c)) && !out.empty()) {
            // Example: ﾊ then ﾟ gives ハ from the table, and the mark then turns it into パ. A mark
            // at the start, or after a kana that takes none, stays a character of its own, with
            // half-width marks becoming the spacing ones.
            if (const char32_t marked = withMark(out.back(), !voiced)) {
                out.back() = marked;
                continue;
            }
        }
        if (c == 0xFF9E) {
            c = 0x309B;
        } else if (c == 0xFF9F) {
            c = 0x309C;
        }
        out.push_back(c);
    }
    return out;
}

char32_t largeKana(char32_t h)
{
    constexpr std::u32string_view small = U"ぁぃぅぇぉっゃゅょゎゕゖ";
    constexpr std::u32string_view large = U"あいうえおつやゆよわかけ";
    const std::size_t at = small.find(h);
    return at == std::u32string_view::npos ? h : large[at];
}

char32_t plainKana(char32_t h)
{
    if (h >= U'が' && h <= U'ぢ') {
        // A voiced kana is one above its plain kana, and in the は row one or two above, so が gives
        // か and ぱ gives は.
        return h - (h - U'か') % 2;
    }
    if (h >= U'づ' && h <= U'ど') {
        return h - (h - U'つ') % 2;
    }
    if (h >= U'ば' && h <= U'ぽ') {
        return h - (h - U'は') % 3;
    }
    return h == U'ゔ' ? U'う' : h;
}

// The vowel a long vowel mark after the (large, plain) kana h stands for;
// 0 after anything else.
char32_t vowelOf(char32_t h)
{
    constexpr std::array<std::u32string_view, 5> rows
        = {U"あかさたなはまやらわ", U"いきしちにひみりゐ", U"うくすつぬふむゆる",
           U"えけせてねへめれゑ", U"おこそとのほもよろを"};
    constexpr std::u32string_view vowels = U"あいうえお";
    for (std::size_t v = 0; v < rows.size(); ++v) {
        if (rows[v].find(h) != std::u32string_view::npos) {
            return vowels[v];
        }
    }
    return 0;
}

// The keys of a name, compared one after the other: the reading (kana of
// both kinds alike, large, plain, long marks as their vowels), the kana with
// their marks, the kana as written (hiragana before katakana), the name as
// written.
struct NameKey
{
    std::u32string reading;
    std::u32string marked;
    std::u32string kana;
    std::string written;

    auto operator<=>(const NameKey &) const = default;
};

NameKey nameKey(std::string_view name)
{
    NameKey key;
    key.written = std::string(name);
    key.kana = composedFullWidth(codePoints(name));
    for (const char32_t c : key.kana) {
        key.marked.push_back(toHiragana(c));
    }
    for (const char32_t h : key.marked) {
        char32_t r = plainKana(largeKana(h));
        // Example: ラーメン gives the marked key らーめん and the reading らあめん. A ー at the start, or after
        // ん or any kana outside vowelOf's rows, stays ー.
        if (h == U'ー' && !key.reading.empty()) {
            if (const char32_t vowel = vowelOf(key.reading.back())) {
                r = vowel;
            }
        }
        key.reading.push_back(r);
    }
    return key;
}

} // namespace

int compareClassNames(std::string_view a, std::string_view b)
{
    // Both keys are built in full on each call, and only -1, 0 or 1 is returned.
    const auto order = nameKey(a) <=> nameKey(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void sortClassList(std::vector<ClassChild> &children)
{
    // Keys are built once per child rather than once per comparison, and indices are sorted so
    // that each child is moved only once.
    std::vector<NameKey> keys;
    keys.reserve(children.size());
    for (const ClassChild &child : children) {
        keys.push_back(nameKey(child.name));
    }
    std::vector<std::size_t> order(children.size());
    std::iota(order.begin(), order.end(), std::size_t {0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        const ClassChild &a = children[x];
        const ClassChild &b = children[y];
        // stable_sort keeps children that are equal in every key in the order they were read.
        return std::tie(keys[x], a.given, a.place, a.senderName, a.slot)
            < std::tie(keys[y], b.given, b.place, b.senderName, b.slot);
    });
    std::vector<ClassChild> sorted;
    sorted.reserve(children.size());
    for (const std::size_t i : order) {
        sorted.push_back(std::move(children[i]));
    }
    children = std::move(sorted);
}

} // namespace drill
