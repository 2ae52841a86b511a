#pragma once

#include "forms/types.h"

#include <map>
#include <vector>

namespace forms {

class Button;
class Form;

// The keyboard of a screen with an on-screen pad: a key press only ever
// presses one of the screen's own keys, by the same path as a click, so the
// key's handler runs with its sounds, limits and focus rule.
//
// A digit or sign key presses the shown button whose caption shows that
// sign, wherever the screen has put it: "*" the key captioned "×", "/" the
// one captioned "÷", "." the decimal point or, where the pad shows the box
// sign "□" in its place, that key. The other keys press the first shown and
// enabled button bound to them (Enter the start or next button, Backspace
// the clear key …). A pad key whose on-screen key is hidden or disabled does
// nothing, as a click on it would, and nothing else hears of it: nothing is
// ever typed anywhere but through the pad. F1 and the program's own keys are
// left to the runtime.
class PadKeys
{
public:
    explicit PadKeys(Form &form);

    // The buttons a key presses, the first one shown and enabled.
    void bind(Key key, std::vector<Button *> buttons);
    void bind(std::initializer_list<Key> keys, const std::vector<Button *> &buttons);

    // For the form's key handler: presses the key's on-screen key; true for
    // every key of the pad, pressed or not.
    bool press(Key key);

    // The sign an on-screen key shows for a digit or sign key ("7", "×"),
    // in order of preference; empty for the other keys.
    static std::vector<const char *> signsOf(Key key);

private:
    Button *buttonFor(Key key) const;

    Form &m_form;
    std::map<Key, std::vector<Button *>> m_bound;
};

} // namespace forms
