#pragma once

#include <functional>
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
//   key FORM F1|ESC|ENTER
//   msgbox                      "ok none", or "ok<TAB>title<TAB>text"
//   answer ok|yes|no            presses a button of the open message box
//   grid FORM TARGET            one line per row, cells separated by tabs
//
// A reply starts with "ok" or "error <reason>"; listings follow the "ok" line
// and end with a line "end". A line break inside a text is written as \n.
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

    // Escapes a text for a reply field: CR LF or LF -> \n, tab -> \t,
    // backslash -> \\.
    static std::string escape(std::string_view text);

private:
    Form *form(std::string_view name) const;
    Control *target(Form &form, std::string_view target) const;

    Application &m_app;
};

} // namespace forms
