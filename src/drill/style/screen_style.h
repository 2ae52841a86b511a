#pragma once

#include "drill/core/start_up.h"
#include "forms/control.h"

#include <string>
#include <string_view>

namespace drill {

// The lettering of the drill's screens; a label is white at 12 points unless
// told otherwise. Everything placed here is tagged "1",
// which is what has layoutScreen() give it the screen font at a size to match
// the display.

inline void placeLabel(forms::Label &l, int left, int top, int width, int height,
                       std::string_view caption, double size = 12,
                       forms::Color color = forms::colors::white, bool bold = true)
{
    l.move(left, top, width, height);
    l.setCaption(caption);
    l.setForeColor(color);
    l.setFontSize(size);
    l.setFontBold(bold);
    l.setTag("1");
}

inline void placeButton(forms::Button &b, int left, int top, int width, int height,
                        std::string_view caption, double size, bool bold = true)
{
    b.move(left, top, width, height);
    b.setCaption(caption);
    b.setFontSize(size);
    b.setFontBold(bold);
    b.setTag("1");
}

// A frame of option buttons, and an option button in it: white lettering,
// the options on the screen's own colour.
inline void placeFrame(forms::Frame &f, int left, int top, int width, int height,
                       std::string_view caption, double size = 12)
{
    f.move(left, top, width, height);
    f.setCaption(caption);
    f.setForeColor(forms::colors::white);
    f.setFontSize(size);
    f.setFontBold(true);
    f.setTag("1");
}

inline void placeOption(forms::OptionButton &o, forms::Frame &in, int left, int top, int width,
                        std::string_view caption, double size = 12)
{
    o.setContainer(&in);
    o.move(left, top, width, 375);
    o.setCaption(caption);
    o.setForeColor(forms::colors::white);
    o.setBackStyle(forms::BackStyle::Transparent);
    o.setFontSize(size);
    o.setFontBold(true);
    o.setTag("1");
}

// A player's name without the half-width spaces that fill it out in the
// player file.
inline std::string trimmedName(const std::string &name)
{
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// The program's name in yellow at the top left. A screen with something of
// its own at the top right gives the title less width.
inline void placeTitle(forms::Label &title, int width = 4575)
{
    placeLabel(title, 240, 120, width, 495, messageTitle, 18, forms::colors::yellow);
}

} // namespace drill
