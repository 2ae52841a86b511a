#pragma once

#include "forms/types.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

class Application;
class Control;
class Form;

// The automation channel's commands, one line each, for end-to-end tests of
// the real programs. The backend reads the lines from standard input and
// writes the replies to standard output; this class knows the commands.
//
//   forms                       one line per loaded form: name, visible|hidden
//   controls FORM               name, kind, visible 0/1, enabled 0/1, caption
//   click FORM TARGET           TARGET: a control name or a caption in quotes
//   type FORM TARGET TEXT       sets a text or combo box as if typed
//   select FORM TARGET N        list item N (from 0) or grid row N
//   close FORM                  the close box
//   key FORM KEY                a key pressed on the form's window: 0 … 9,
//                               + - * / = . > <, BACKSPACE, DELETE, ENTER,
//                               ESC, TAB, BACKTAB, LEFT, RIGHT, UP, DOWN,
//                               F1, CTRL+M, CTRL+PLUS, CTRL+MINUS, CTRL+0
//   msgbox                      "ok none", or "ok<TAB>title<TAB>text"
//   answer ok|yes|no            presses a button of the open message box (ok
//                               on a notice, yes or no on a question)
//   grid FORM TARGET            one line per row, cells separated by tabs
//
// A reply starts with "ok" or "error <reason>"; listings follow the "ok" line
// and end with a line "end". A line break inside a text is written as \n. A
// command that cannot do what it says answers with an error. Each command is
// one entry of a table (findCommand) and one member function.
class AutomationChannel
{
public:
    explicit AutomationChannel(Application &app);

    struct Reply
    {
        std::string text; // complete reply, ending in "\n"
        std::function<void()> action; // to run after the reply is written
    };
    Reply handle(std::string_view line);

    // How "key" presses a key. The backend makes it a key press of the
    // window system, so that it takes the path of a real one; without a
    // sender the key goes straight to the form.
    void setKeySender(std::function<void(Form &, Key)> sender) { m_keySender = std::move(sender); }

    // The key of a name of the "key" command, and back.
    static std::optional<Key> keyFromName(std::string_view name);
    static std::string_view keyName(Key key);

    // Escapes a text for a reply field: CR LF or LF -> \n, tab -> \t,
    // backslash -> \\.
    static std::string escape(std::string_view text);

private:
    struct Call;
    struct Command;
    static const Command *findCommand(std::string_view name);

    Reply listForms(Call &call);
    Reply showMessageBox(Call &call);
    Reply answer(Call &call);
    Reply listControls(Call &call);
    Reply close(Call &call);
    Reply pressKey(Call &call);
    Reply listGrid(Call &call);
    Reply click(Call &call);
    Reply type(Call &call);
    Reply select(Call &call);

    Form *form(std::string_view name) const;
    Control *target(Form &form, std::string_view target) const;

    Application &m_app;
    std::function<void(Form &, Key)> m_keySender;
};

} // namespace forms
