#pragma once

#include <cstdint>
#include <string>

namespace forms {

// A colour as red, green and blue. The screens were designed with colours
// written as &H00BBGGRR; bgr() reads that notation.
struct Color
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    static constexpr Color rgb(int red, int green, int blue)
    {
        return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                static_cast<std::uint8_t>(blue)};
    }
    static constexpr Color bgr(std::uint32_t value)
    {
        return rgb(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
    }
    constexpr bool operator==(const Color &) const = default;
};

namespace colors {
inline constexpr Color black = Color::rgb(0, 0, 0);
inline constexpr Color white = Color::rgb(255, 255, 255);
inline constexpr Color red = Color::rgb(255, 0, 0);
inline constexpr Color blue = Color::rgb(0, 0, 255);
inline constexpr Color yellow = Color::rgb(255, 255, 0);
inline constexpr Color buttonFace = Color::rgb(224, 224, 224);
// The common background of the drill screens, &H00FF8000&.
inline constexpr Color screenBlue = Color::bgr(0x00FF8000);
} // namespace colors

// The Japanese gothic face every screen is lettered in; the backend maps it
// to an installed Japanese font.
inline constexpr const char *defaultFontName = "ＭＳ ゴシック";

struct Font
{
    std::string name = defaultFontName;
    double size = 9;
    bool bold = false;
    bool operator==(const Font &) const = default;
};

enum class Alignment { Left, Right, Center };
enum class BackStyle { Transparent, Opaque };
enum class BorderStyle { None, Single };

// A picture file shown by an image, a picture button or a form. Copying a
// picture from one control to another copies this reference.
struct Picture
{
    std::string path; // empty: no picture
    bool empty() const { return path.empty(); }
    bool operator==(const Picture &) const = default;
};

// The keys a form hears of. The digit and sign keys and the arrows press the
// on-screen keys of a pad (PadKeys); QuietMode (Ctrl+M) and the zoom keys
// (Ctrl++, Ctrl+-, Ctrl+0) are the program's own, on every screen.
enum class Key {
    F1,
    Escape,
    Enter,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Point,
    Plus,
    Minus,
    Multiply,
    Divide,
    Equals,
    Greater,
    Less,
    Backspace,
    Delete,
    Tab,
    BackTab,
    Left,
    Right,
    Up,
    Down,
    QuietMode,
    ZoomIn,
    ZoomOut,
    ZoomReset,
};

constexpr Key digitKey(int digit)
{
    return static_cast<Key>(static_cast<int>(Key::Digit0) + digit);
}
// The digit of a digit key, or -1.
constexpr int digitOf(Key key)
{
    const int d = static_cast<int>(key) - static_cast<int>(Key::Digit0);
    return d >= 0 && d <= 9 ? d : -1;
}

enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

// Design coordinates are twips: 1440 to the inch, 15 to the pixel at 96 dpi.
inline constexpr int screenWidthTwips = 9720;
inline constexpr int screenHeightTwips = 7320;

} // namespace forms
