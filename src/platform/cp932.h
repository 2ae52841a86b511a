#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text inside the programs is UTF-8; the data files hold Shift-JIS (code
// page 932). Conversion goes through iconv's "CP932".

// UTF-8 -> CP932 bytes. Returns nothing when the text holds a character that
// CP932 cannot represent (or is not valid UTF-8): such text is never written
// garbled, the caller reports it.
std::optional<std::string> toCp932(std::string_view utf8);

// CP932 bytes -> UTF-8. Bytes that are not valid CP932 become U+FFFD, one per
// bad byte, so that a damaged file still shows something readable.
std::string fromCp932(std::string_view cp932);

// True when every character of the UTF-8 text has a CP932 form.
bool fitsCp932(std::string_view utf8);

// Length in CP932 bytes (a full-width character counts 2); nothing when the
// text does not fit CP932.
std::optional<std::size_t> cp932Length(std::string_view utf8);

// The first n bytes of a CP932 byte string, never ending in the middle of a
// double-byte character: a lead byte that would be cut off is replaced by a
// space, so the result is always exactly min(n, size) bytes long.
std::string cp932Prefix(std::string_view cp932, std::size_t n);

// CP932 bytes cut after n bytes (as cp932Prefix) and filled with spaces to
// exactly n bytes: the fixed-length text fields of the record files.
std::string cp932Fixed(std::string_view cp932, std::size_t n);

// The text with every kana followed by a combining voiced or semi-voiced
// sound mark (U+3099, U+309A) composed into one character, as Unicode's
// composed form (NFC) has it: "か" + U+3099 becomes "が". Only kana compose
// into characters that CP932 holds; everything else is left as it is.
std::string composeKana(std::string_view utf8);

// True when the text holds a control character: U+0000 to U+001F (tab and
// escape among them), U+007F, or U+0080 to U+009F.
bool hasControlCharacter(std::string_view utf8);

} // namespace platform
