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

} // namespace platform
