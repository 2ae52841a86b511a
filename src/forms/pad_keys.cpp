#include "forms/pad_keys.h"

#include "forms/application.h"
#include "forms/control.h"
#include "forms/form.h"

namespace forms {

namespace {

constexpr const char *digitCaptions[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The keys a pad takes for its own, whether or not a button is there for
// them: with the pad on screen they never move the focus or reach another
// control.
bool isPadKey(Key key)
{
    switch (key) {
    case Key::F1:
    case Key::QuietMode:
    case Key::ZoomIn:
    case Key::ZoomOut:
    case Key::ZoomReset:
        return false;
    default:
        return true;
    }
}

} // namespace

PadKeys::PadKeys(Form &form)
    : m_form(form)
{ }

void PadKeys::bind(Key key, std::vector<Button *> buttons)
{
    m_bound[key] = std::move(buttons);
}

void PadKeys::bind(std::initializer_list<Key> keys, const std::vector<Button *> &buttons)
{
    for (Key key : keys) {
        bind(key, buttons);
    }
}

std::vector<const char *> PadKeys::signsOf(Key key)
{
    if (const int d = digitOf(key); d >= 0) {
        return {digitCaptions[d]};
    }
    switch (key) {
    case Key::Point:
        return {".", "□"};
    case Key::Plus:
        return {"+"};
    case Key::Minus:
        return {"-"};
    case Key::Multiply:
        return {"×"};
    case Key::Divide:
        return {"÷"};
    case Key::Equals:
        return {"="};
    case Key::Greater:
        return {">"};
    case Key::Less:
        return {"<"};
    default:
        return {};
    }
}

Button *PadKeys::buttonFor(Key key) const
{
    for (const char *sign : signsOf(key)) {
        for (const auto &c : m_form.controls()) {
            if (c->kind() == ControlKind::Button && c->isShown() && c->caption() == sign) {
                return static_cast<Button *>(c.get());
            }
        }
    }
    if (auto it = m_bound.find(key); it != m_bound.end()) {
        for (Button *b : it->second) {
            if (b && b->isUsable()) {
                return b;
            }
        }
    }
    return nullptr;
}

bool PadKeys::press(Key key)
{
    if (!isPadKey(key)) {
        return false;
    }
    if (Button *b = buttonFor(key)) {
        // A click refuses a disabled key, as the mouse would find it.
        m_form.app().click(*b);
    }
    return true;
}

} // namespace forms
