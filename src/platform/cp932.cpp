#include "cp932.h"

#include <cerrno>
#include <iconv.h>

namespace platform {

namespace {

// One conversion descriptor for one call. iconv descriptors keep state and
// must not be shared between threads, and opening one is cheap next to the
// file work around every conversion.
class Converter
{
public:
    Converter(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    { }
    ~Converter()
    {
        if (valid()) {
            iconv_close(m_cd);
        }
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    enum class Stop { Done, Invalid, Incomplete, Failed };

    // Converts as much of in as it can, appending to out. On return in holds
    // what is left, starting with the byte that stopped the conversion.
    Stop convert(std::string_view &in, std::string &out)
    {
        char buffer[512];
        while (!in.empty()) {
            char *src = const_cast<char *>(in.data());
            std::size_t srcLeft = in.size();
            char *dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t result = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            const int savedErrno = errno;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            in.remove_prefix(in.size() - srcLeft);
            if (result != static_cast<std::size_t>(-1)) {
                continue;
            }
            switch (savedErrno) {
            case E2BIG:
                continue;
            case EILSEQ:
                return Stop::Invalid;
            case EINVAL:
                return Stop::Incomplete;
            default:
                return Stop::Failed;
            }
        }
        return Stop::Done;
    }

private:
    iconv_t m_cd;
};

bool isLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

} // namespace

std::optional<std::string> toCp932(std::string_view utf8)
{
    Converter converter("CP932", "UTF-8");
    if (!converter.valid()) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(utf8.size());
    // Without //TRANSLIT or //IGNORE iconv stops at the first character CP932
    // cannot hold (and at malformed UTF-8); such text is refused as a whole.
    if (converter.convert(utf8, out) != Converter::Stop::Done) {
        return std::nullopt;
    }
    return out;
}

std::string fromCp932(std::string_view cp932)
{
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(cp932.size() * 3 / 2);
    Converter converter("UTF-8", "CP932");
    if (!converter.valid()) {
        // Without the converter only plain ASCII can be trusted.
        for (const char c : cp932) {
            if (static_cast<unsigned char>(c) < 0x80) {
                out.push_back(c);
            } else {
                out.append(replacement);
            }
        }
        return out;
    }
    while (!cp932.empty()) {
        const std::size_t start = out.size();
        const Converter::Stop stop = converter.convert(cp932, out);
        // The programs were written for Windows with Japanese fonts, where the
        // single byte 0x5C shows as a yen sign; a text that says "¥" must come
        // back as "¥". No other CP932 code decodes to U+005C, so every
        // backslash iconv gives here came from that single byte.
        for (std::size_t i = start; i < out.size(); ++i) {
            if (out[i] == '\\') {
                out.replace(i, 1, "\xC2\xA5");
                ++i;
            }
        }
        if (stop == Converter::Stop::Done) {
            break;
        }
        // A bad byte becomes one replacement character; decoding goes on with
        // the next byte, which may well start a good character again.
        out.append(replacement);
        cp932.remove_prefix(1);
    }
    return out;
}

bool fitsCp932(std::string_view utf8)
{
    return toCp932(utf8).has_value();
}

std::optional<std::size_t> cp932Length(std::string_view utf8)
{
    const std::optional<std::string> bytes = toCp932(utf8);
    if (!bytes) {
        return std::nullopt;
    }
    return bytes->size();
}

std::string cp932Prefix(std::string_view cp932, std::size_t n)
{
    std::string result(cp932.substr(0, n));
    // Lead bytes can only be told from trail bytes by walking from the start:
    // a trail byte may have any value a lead byte has.
    std::size_t i = 0;
    while (i < result.size()) {
        if (isLeadByte(static_cast<unsigned char>(result[i]))) {
            if (i + 1 == result.size()) {
                result[i] = ' ';
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    return result;
}

std::string cp932Fixed(std::string_view cp932, std::size_t n)
{
    std::string result = cp932Prefix(cp932, n);
    result.resize(n, ' ');
    return result;
}

namespace {

// Every canonical composition of a kana with the combining voiced or
// semi-voiced sound mark (U+3099, U+309A): base, mark, composed form.
struct KanaComposition
{
    char32_t base;
    char32_t mark;
    char32_t composed;
};
constexpr KanaComposition kanaCompositions[] = {
    {0x3046, 0x3099, 0x3094}, {0x304B, 0x3099, 0x304C}, {0x304D, 0x3099, 0x304E},
    {0x304F, 0x3099, 0x3050}, {0x3051, 0x3099, 0x3052}, {0x3053, 0x3099, 0x3054},
    {0x3055, 0x3099, 0x3056}, {0x3057, 0x3099, 0x3058}, {0x3059, 0x3099, 0x305A},
    {0x305B, 0x3099, 0x305C}, {0x305D, 0x3099, 0x305E}, {0x305F, 0x3099, 0x3060},
    {0x3061, 0x3099, 0x3062}, {0x3064, 0x3099, 0x3065}, {0x3066, 0x3099, 0x3067},
    {0x3068, 0x3099, 0x3069}, {0x306F, 0x3099, 0x3070}, {0x306F, 0x309A, 0x3071},
    {0x3072, 0x3099, 0x3073}, {0x3072, 0x309A, 0x3074}, {0x3075, 0x3099, 0x3076},
    {0x3075, 0x309A, 0x3077}, {0x3078, 0x3099, 0x3079}, {0x3078, 0x309A, 0x307A},
    {0x307B, 0x3099, 0x307C}, {0x307B, 0x309A, 0x307D}, {0x309D, 0x3099, 0x309E},
    {0x30A6, 0x3099, 0x30F4}, {0x30AB, 0x3099, 0x30AC}, {0x30AD, 0x3099, 0x30AE},
    {0x30AF, 0x3099, 0x30B0}, {0x30B1, 0x3099, 0x30B2}, {0x30B3, 0x3099, 0x30B4},
    {0x30B5, 0x3099, 0x30B6}, {0x30B7, 0x3099, 0x30B8}, {0x30B9, 0x3099, 0x30BA},
    {0x30BB, 0x3099, 0x30BC}, {0x30BD, 0x3099, 0x30BE}, {0x30BF, 0x3099, 0x30C0},
    {0x30C1, 0x3099, 0x30C2}, {0x30C4, 0x3099, 0x30C5}, {0x30C6, 0x3099, 0x30C7},
    {0x30C8, 0x3099, 0x30C9}, {0x30CF, 0x3099, 0x30D0}, {0x30CF, 0x309A, 0x30D1},
    {0x30D2, 0x3099, 0x30D3}, {0x30D2, 0x309A, 0x30D4}, {0x30D5, 0x3099, 0x30D6},
    {0x30D5, 0x309A, 0x30D7}, {0x30D8, 0x3099, 0x30D9}, {0x30D8, 0x309A, 0x30DA},
    {0x30DB, 0x3099, 0x30DC}, {0x30DB, 0x309A, 0x30DD}, {0x30EF, 0x3099, 0x30F7},
    {0x30F0, 0x3099, 0x30F8}, {0x30F1, 0x3099, 0x30F9}, {0x30F2, 0x3099, 0x30FA},
    {0x30FD, 0x3099, 0x30FE},
};

// The code point of a three-byte UTF-8 sequence at text[i], or 0.
char32_t threeByteCodePoint(std::string_view text, std::size_t i)
{
    if (i + 3 > text.size()) {
        return 0;
    }
    const auto b0 = static_cast<unsigned char>(text[i]);
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    const auto b2 = static_cast<unsigned char>(text[i + 2]);
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) {
        return 0;
    }
    return (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | char32_t(b2 & 0x3F);
}

void appendThreeBytes(std::string &out, char32_t c)
{
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

} // namespace

std::string composeKana(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t base = threeByteCodePoint(utf8, i);
        const char32_t mark = base ? threeByteCodePoint(utf8, i + 3) : 0;
        const KanaComposition *found = nullptr;
        if (mark == 0x3099 || mark == 0x309A) {
            for (const KanaComposition &k : kanaCompositions) {
                if (k.base == base && k.mark == mark) {
                    found = &k;
                    break;
                }
            }
        }
        if (found) {
            appendThreeBytes(out, found->composed);
            i += 6;
        } else {
            out.push_back(utf8[i]);
            ++i;
        }
    }
    return out;
}

bool hasControlCharacter(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x20 || b == 0x7F) {
            return true;
        }
        // U+0080 to U+009F, the second set of control characters.
        if (b == 0xC2 && i + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                return true;
            }
        }
    }
    return false;
}

} // namespace platform
