#pragma once

#include "forms/types.h"

#include <QObject>
#include <QString>

#include <optional>

class QKeyEvent;
class QWidget;

namespace forms {
class Application;
}

namespace qtforms {

// The runtime's key for a key press, or none: digits (main row or keypad),
// the signs . + - * / = > <, Backspace, Delete, Enter, Esc, Tab, the arrows,
// F1, and Ctrl+M, Ctrl++ (or Ctrl+=), Ctrl+-, Ctrl+0.
std::optional<forms::Key> formsKeyOf(const QKeyEvent &event);

// The key press that stands for a runtime key.
struct KeyStroke
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
KeyStroke keyStrokeOf(forms::Key key);

// Presses and releases a key on a form's window as the window system does:
// the events go to the window's focus widget, or to the window when nothing
// in it has the focus, and from there the way of every key press.
void sendKeyStroke(QWidget &window, forms::Key key);

// Hands the key presses of the forms' windows to the runtime, before the
// widget with the focus sees them: a button must not take an arrow to move
// the focus, or Tab, when the screen uses them itself. A key the form does
// not use goes on to the widget. Where a text box, list or combo box has the
// focus, only F1, Esc and the Ctrl keys go to the form first: the rest is
// typing. Held keys repeat nothing: a click does not repeat either.
class KeyInput : public QObject
{
public:
    KeyInput(forms::Application &app, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    forms::Application &m_app;
};

} // namespace qtforms
