#include "platform/cp932.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using platform::cp932Fixed;
using platform::cp932Length;
using platform::cp932Prefix;
using platform::fitsCp932;
using platform::fromCp932;
using platform::toCp932;
using testsupport::bytes;
using testsupport::hex;

struct Encoding
{
    std::string utf8;
    std::string cp932;
};

// Texts of the kinds the programs show and store, with their CP932 bytes.
// Each must come back from CP932 exactly as it went in.
const std::vector<Encoding> roundTrips = {
    {"", ""},
    {"Level 3: 12+7=19", "Level 3: 12+7=19"},
    {"ヌマロになれるかな!?", bytes({0x83, 0x6B, 0x83, 0x7D, 0x83, 0x8D, 0x82, 0xC9, 0x82, 0xC8,
                                    0x82, 0xEA, 0x82, 0xE9, 0x82, 0xA9, 0x82, 0xC8, 0x21, 0x3F})},
    {"ｃｍ", bytes({0x82, 0x83, 0x82, 0x8D})},
    {"ﾚﾍﾞﾙ", bytes({0xDA, 0xCD, 0xDE, 0xD9})},
    {"○×", bytes({0x81, 0x9B, 0x81, 0x7E})},
    {"□", bytes({0x81, 0xA0})},
    {"０１２３４５６７８９", bytes({0x82, 0x4F, 0x82, 0x50, 0x82, 0x51, 0x82, 0x52, 0x82, 0x53,
                                    0x82, 0x54, 0x82, 0x55, 0x82, 0x56, 0x82, 0x57, 0x82, 0x58})},
    {"1～5", bytes({0x31, 0x81, 0x60, 0x35})},
    {"－", bytes({0x81, 0x7C})},
    {"―", bytes({0x81, 0x5C})},
    // A trail byte 0x5C, the value of the single-byte yen sign.
    {"表", bytes({0x95, 0x5C})},
    {"¥100", bytes({0x5C, 0x31, 0x30, 0x30})},
};

TEST(Cp932, ProgramTextsRoundTrip)
{
    for (const Encoding &c : roundTrips) {
        SCOPED_TRACE(c.utf8);
        const std::optional<std::string> encoded = toCp932(c.utf8);
        ASSERT_TRUE(encoded.has_value());
        EXPECT_EQ(hex(*encoded), hex(c.cp932));
        EXPECT_EQ(fromCp932(c.cp932), c.utf8);
        EXPECT_TRUE(fitsCp932(c.utf8));
        EXPECT_EQ(cp932Length(c.utf8), c.cp932.size());
    }
}

// Characters that share a CP932 code with one of the forms above are
// accepted, and read back in the form the Windows code page gives.
TEST(Cp932, LookAlikesAreStoredAndReadBackInTheWindowsForm)
{
    const struct
    {
        std::string utf8;
        std::string cp932;
        std::string readBack;
    } cases[] = {
        {"〜", bytes({0x81, 0x60}), "～"}, // WAVE DASH
        {"—", bytes({0x81, 0x5C}), "―"}, // EM DASH
        {"−", bytes({0x81, 0x7C}), "－"}, // MINUS SIGN
        {"‖", bytes({0x81, 0x61}), "∥"}, // DOUBLE VERTICAL LINE
        {"C:\\", bytes({0x43, 0x3A, 0x5C}), "C:¥"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.utf8);
        const std::optional<std::string> encoded = toCp932(c.utf8);
        ASSERT_TRUE(encoded.has_value());
        EXPECT_EQ(hex(*encoded), hex(c.cp932));
        EXPECT_EQ(fromCp932(*encoded), c.readBack);
    }
}

TEST(Cp932, RefusesTextItCannotHold)
{
    const std::string cases[] = {
        "𠮷", // outside the BMP
        "😀",
        "한",
        "€",
        "ヌマロ한ヌマロ", // one bad character spoils the whole text
        "abc\xFF", // not UTF-8 at all
        "abc\xE3\x81", // cut off in the middle of a character
        "\xED\xA0\x80", // an encoded surrogate
        "\xC0\xAF", // an overlong "/"
    };
    for (const std::string &text : cases) {
        SCOPED_TRACE(hex(text));
        EXPECT_FALSE(toCp932(text).has_value());
        EXPECT_FALSE(fitsCp932(text));
        EXPECT_FALSE(cp932Length(text).has_value());
    }
}

TEST(Cp932, BadBytesDecodeToOneReplacementEach)
{
    const std::string bad = "\xEF\xBF\xBD";
    const Encoding cases[] = {
        {bad, bytes({0x80})},
        {"A" + bad + "B", bytes({0x41, 0xFF, 0x42})},
        {bad + bad + bad, bytes({0xFD, 0xFE, 0xFF})},
        // A lead byte with an impossible second byte: only the lead byte is
        // bad, the next one is read again as what it is.
        {bad + " X", bytes({0x81, 0x20, 0x58})},
        {bad + "@", bytes({0x85, 0x40})},
        // A lead byte cut off at the end of the data.
        {"a" + bad, bytes({0x61, 0x82})},
        {bad + "あ", bytes({0xA0, 0x82, 0xA0})},
    };
    for (const Encoding &c : cases) {
        SCOPED_TRACE(hex(c.cp932));
        EXPECT_EQ(fromCp932(c.cp932), c.utf8);
    }
}

TEST(Cp932, EmbeddedZeroBytesAreKept)
{
    const std::string text("a\0b", 3);
    EXPECT_EQ(toCp932(text), text);
    EXPECT_EQ(fromCp932(text), text);
}

struct Cut
{
    std::string cp932;
    std::size_t n;
    std::string prefix;
};

// "あ" is 82 A0, "＝" is 81 81: its second byte lies in the lead byte range,
// so a character boundary can only be found by walking from the start.
const std::vector<Cut> cuts = {
    {bytes({0x61, 0x62, 0x82, 0xA0}), 3, bytes({0x61, 0x62, 0x20})},
    {bytes({0x61, 0x62, 0x82, 0xA0}), 4, bytes({0x61, 0x62, 0x82, 0xA0})},
    {bytes({0x61, 0x62, 0x82, 0xA0}), 2, bytes({0x61, 0x62})},
    {bytes({0x81, 0x81, 0x81, 0x81}), 2, bytes({0x81, 0x81})},
    {bytes({0x81, 0x81, 0x81, 0x81}), 3, bytes({0x81, 0x81, 0x20})},
    {bytes({0x31, 0x82, 0xA0}), 2, bytes({0x31, 0x20})},
    {bytes({0x82, 0xA0}), 1, bytes({0x20})},
    // Half-width katakana are single bytes.
    {bytes({0xDA, 0xCD, 0xDE, 0xD9}), 3, bytes({0xDA, 0xCD, 0xDE})},
    {bytes({0x95, 0x5C, 0x95, 0x5C}), 3, bytes({0x95, 0x5C, 0x20})},
    {"abc", 0, ""},
};

TEST(Cp932, PrefixNeverEndsInHalfACharacter)
{
    for (const Cut &c : cuts) {
        SCOPED_TRACE(hex(c.cp932) + " / " + std::to_string(c.n));
        EXPECT_EQ(hex(cp932Prefix(c.cp932, c.n)), hex(c.prefix));
        EXPECT_EQ(hex(cp932Fixed(c.cp932, c.n)), hex(c.prefix));
    }
}

TEST(Cp932, ShortTextsArePrefixedWholeAndFixedWithSpaces)
{
    const std::string text = bytes({0x61, 0x82, 0xA0});
    EXPECT_EQ(hex(cp932Prefix(text, 10)), hex(text));
    EXPECT_EQ(hex(cp932Fixed(text, 6)), hex(bytes({0x61, 0x82, 0xA0, 0x20, 0x20, 0x20})));
    EXPECT_EQ(cp932Fixed("", 2), "  ");
}

// Kana typed with separate voiced or semi-voiced sound marks compose as in
// Unicode's composed form; everything else is left as typed.
TEST(Cp932, ComposeKana)
{
    const std::pair<const char *, const char *> cases[] = {
        {"か\u3099", "が"},
        {"は\u309Aひ\u309Aふ\u3099", "ぱぴぶ"},
        {"カ\u3099キ\u3099ハ\u309A", "ガギパ"},
        {"ウ\u3099", "ヴ"},
        {"ゝ\u3099ヽ\u3099", "ゞヾ"},
        {"が", "が"},
        // No composed form: left as typed (and so refused as a name).
        {"あ\u3099", "あ\u3099"},
        {"a\u3099", "a\u3099"},
        {"ｶ\u3099", "ｶ\u3099"},
        {"\u3099か", "\u3099か"},
        {"か\u3099\u3099", "が\u3099"},
        // Half-width voiced marks are characters of their own in Shift-JIS.
        {"ｶﾞ", "ｶﾞ"},
        {"taro", "taro"},
        {"", ""},
    };
    for (const auto &[typed, composed] : cases) {
        EXPECT_EQ(platform::composeKana(typed), composed) << typed;
    }
    // Every composed kana fits Shift-JIS as a name needs.
    EXPECT_TRUE(
        platform::fitsCp932(platform::composeKana("か\u3099き\u3099く\u3099ハ\u309Aヘ\u309A")));
    // Cut or broken UTF-8 passes through unchanged.
    const std::string broken = "\xE3\x81";
    EXPECT_EQ(platform::composeKana(broken), broken);
}

TEST(Cp932, ControlCharacters)
{
    const std::pair<std::string, bool> cases[] = {
        {"taro", false},   {"はなこ", false},  {"ｹﾝ", false},
        {"a b", false},    {"ta\tro", true},   {"\x01", true},
        {"a\x1b", true},   {"a\x7f", true},    {std::string("a\0b", 3), true},
        {"a\u0085", true}, {"a\u00A0", false}, {"\r\n", true},
    };
    for (const auto &[text, control] : cases) {
        EXPECT_EQ(platform::hasControlCharacter(text), control) << testsupport::hex(text);
    }
}

} // namespace
