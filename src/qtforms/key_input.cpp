/*
 * Translates between Qt key events and the runtime's keys in both directions. formsKeyOf reads a
 * QKeyEvent as a forms::Key, and keyStrokeOf turns a forms::Key back into a Qt key, modifiers and
 * text. sendKeyStroke uses keyStrokeOf to deliver a press and a release to a window's focused
 * widget. KeyInput, installed as an event filter, catches each press once inside a FormWindow,
 * leaves ordinary keys to widgets that type, and hands the rest to the application for the
 * window's form.
 */
#include "qtforms/key_input.h"

#include "forms/application.h"
#include "qtforms/form_window.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

using forms::Key;

namespace qtforms {

namespace {

// Ctrl combinations only: Ctrl+M, Ctrl+Plus or Ctrl+Equal, Ctrl+Minus and Ctrl+0. Any other key
// gives nothing, so Ctrl with it is not a form key.
std::optional<Key> controlKeyOf(int key)
{
    switch (key) {
    case Qt::Key_M:
        return Key::QuietMode;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return Key::ZoomIn;
    case Qt::Key_Minus:
        return Key::ZoomOut;
    case Qt::Key_0:
        return Key::ZoomReset;
    default:
        return std::nullopt;
    }
}

// Keys that reach the form even from a text box: they type nothing.
bool isCommandKey(Key key)
{
    switch (key) {
    case Key::F1:
    case Key::Escape:
    case Key::QuietMode:
    case Key::ZoomIn:
    case Key::ZoomOut:
    case Key::ZoomReset:
        return true;
    default:
        return false;
    }
}

// Widgets that use the typing keys and the arrows themselves.
bool takesTyping(const QWidget *widget)
{
    // Walks up from the widget through its parents, stopping below the window, so an inner part of
    // a typing widget counts too, such as a combo box's line edit or an item view's viewport.
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
            || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
            || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractItemView *>(w)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<Key> formsKeyOf(const QKeyEvent &event)
{
    const int key = event.key();
    // Keypad and Shift are dropped so that keypad keys and shifted symbols map like plain keys:
    // Shift with Key_Plus leaves NoModifier and gives Key::Plus, and Ctrl+Shift+M still counts as
    // Ctrl+M.
    const Qt::KeyboardModifiers modifiers
        = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers == Qt::ControlModifier) {
        return controlKeyOf(key);
    }
    // Alt, Meta or Ctrl combined with them leave the key unmapped.
    if (modifiers != Qt::NoModifier) {
        return std::nullopt;
    }
    // Qt's digit codes are consecutive, so Key_7 - Key_0 gives 7 for digitKey.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return forms::digitKey(key - Qt::Key_0);
    }
    switch (key) {
    case Qt::Key_Period:
        return Key::Point;
    case Qt::Key_Comma:
        // The keypad's decimal key writes a comma in some countries.
        return event.modifiers() & Qt::KeypadModifier ? std::optional(Key::Point) : std::nullopt;
    case Qt::Key_Plus:
        return Key::Plus;
    case Qt::Key_Minus:
        return Key::Minus;
    case Qt::Key_Asterisk:
        return Key::Multiply;
    case Qt::Key_Slash:
        return Key::Divide;
    case Qt::Key_Equal:
        return Key::Equals;
    case Qt::Key_Greater:
        return Key::Greater;
    case Qt::Key_Less:
        return Key::Less;
    case Qt::Key_Backspace:
        return Key::Backspace;
    case Qt::Key_Delete:
        return Key::Delete;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Escape:
        return Key::Escape;
    case Qt::Key_Tab:
        // Shift was masked out of modifiers above but is still on the event, so Shift+Tab becomes
        // BackTab whether Qt reports Key_Tab or Key_Backtab.
        return event.modifiers() & Qt::ShiftModifier ? Key::BackTab : Key::Tab;
    case Qt::Key_Backtab:
        return Key::BackTab;
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_F1:
        return Key::F1;
    default:
        return std::nullopt;
    }
}

// The inverse of formsKeyOf, as a keyboard would send it. A negative digitOf means the key is not
// a digit, and an unlisted key falls to a value-initialised stroke.
KeyStroke keyStrokeOf(Key key)
{
    if (const int d = forms::digitOf(key); d >= 0) {
        return {Qt::Key_0 + d, Qt::NoModifier, QString::number(d)};
    }
    switch (key) {
    case Key::F1:
        return {Qt::Key_F1, Qt::NoModifier, {}};
    case Key::Escape:
        return {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")};
    case Key::Enter:
        return {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
    case Key::Point:
        return {Qt::Key_Period, Qt::NoModifier, QStringLiteral(".")};
    case Key::Plus:
        return {Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+")};
    case Key::Minus:
        return {Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-")};
    case Key::Multiply:
        return {Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*")};
    case Key::Divide:
        return {Qt::Key_Slash, Qt::NoModifier, QStringLiteral("/")};
    case Key::Equals:
        return {Qt::Key_Equal, Qt::NoModifier, QStringLiteral("=")};
    case Key::Greater:
        return {Qt::Key_Greater, Qt::NoModifier, QStringLiteral(">")};
    case Key::Less:
        return {Qt::Key_Less, Qt::NoModifier, QStringLiteral("<")};
    case Key::Backspace:
        return {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")};
    case Key::Delete:
        return {Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f")};
    case Key::Tab:
        return {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")};
    case Key::BackTab:
        // Carries Shift as Qt itself reports Shift+Tab.
        return {Qt::Key_Backtab, Qt::ShiftModifier, {}};
    case Key::Left:
        return {Qt::Key_Left, Qt::NoModifier, {}};
    case Key::Right:
        return {Qt::Key_Right, Qt::NoModifier, {}};
    case Key::Up:
        return {Qt::Key_Up, Qt::NoModifier, {}};
    case Key::Down:
        return {Qt::Key_Down, Qt::NoModifier, {}};
    case Key::QuietMode:
        return {Qt::Key_M, Qt::ControlModifier, {}};
    case Key::ZoomIn:
        // Ctrl+Plus, which controlKeyOf maps back to ZoomIn.
        return {Qt::Key_Plus, Qt::ControlModifier, {}};
    case Key::ZoomOut:
        return {Qt::Key_Minus, Qt::ControlModifier, {}};
    case Key::ZoomReset:
        return {Qt::Key_0, Qt::ControlModifier, {}};
    default:
        return {};
    }
}

void sendKeyStroke(QWidget &window, Key key)
{
    const KeyStroke stroke = keyStrokeOf(key);
    // Falls back to the window when nothing in it has the focus. The QPointer becomes null if the
    // target is destroyed while the press is handled.
    QPointer<QWidget> target = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
    QApplication::sendEvent(target, &press);
    // The key's work may have closed the window meanwhile.
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text);
        QApplication::sendEvent(target, &release);
    }
}

KeyInput::KeyInput(forms::Application &app, QObject *parent)
    : QObject(parent)
    , m_app(app)
{ }

bool KeyInput::eventFilter(QObject *watched, QEvent *event)
{
    // Releases and every other event pass through untouched.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    auto *widget = static_cast<QWidget *>(watched);
    // Widgets outside a FormWindow, such as those of other windows, keep their keys.
    auto *window = qobject_cast<FormWindow *>(widget->window());
    if (!window) {
        return false;
    }
    // Only where the press arrives first: the widget with the focus, or the
    // window when nothing in it has the focus. A key that widget leaves
    // passes on to its parents, and must not reach the form twice.
    QWidget *focus = window->focusWidget();
    if (widget != focus && !(widget == window && !focus)) {
        return false;
    }
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const std::optional<Key> key = formsKeyOf(*keyEvent);
    // Typing widgets keep digits, arrows and the like, while command keys still reach the form.
    if (!key || (!isCommandKey(*key) && takesTyping(widget))) {
        return false;
    }
    forms::Form *form = m_app.findForm(window->formId());
    // The window may outlive its form, and then the key is left to Qt.
    if (!form) {
        return false;
    }
    // A held key reaches the runtime only once: repeats are swallowed, and only while the form
    // still exists.
    if (keyEvent->isAutoRepeat()) {
        return true;
    }
    // The runtime's answer decides whether the press is consumed or goes on to the widget.
    return m_app.key(*form, *key);
}

} // namespace qtforms
