#pragma once

#include "forms/control.h"

class QWidget;

namespace qtforms {

// What a screen reader gets of the screens: every control a person can see
// or press named and given its role from what it shows, over the
// accessibility bus (AT-SPI on Linux), without changing how it looks.

// Once, before the first window: the roles of the runtime's own widgets
// (painted labels and pictures, lines, shapes, frames and the windows).
void installAccessibility();

// Marks a widget just made for a control of a kind whose role the runtime
// gives (labels, pictures, lines and shapes), before Qt may ask for it.
void markAccessible(QWidget *widget, forms::ControlKind kind);

// Gives the widget of a control the name, description and role a screen
// reader reads: the control's own accessible name, or else its caption; a
// role from the control's kind and state unless the screen set one.
void applyAccessibility(const forms::Control &control, QWidget *widget);

// The role a control is read as, its Automatic role worked out: a picture or
// label that takes clicks is a button; a picture, label, line or shape with
// nothing to say is decoration, not read out.
forms::AccessibleRole effectiveRole(const forms::Control &control);

} // namespace qtforms
