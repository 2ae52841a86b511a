/*
 * Parses one command line from an automation client, checks what that command needs, and builds a
 * reply text plus an optional action that the caller runs after writing the reply. handle strips
 * the line end, reads the command word, and looks it up in a static table that gives a member
 * function and a need level (nothing, a form, a control, or a usable control). The form name and
 * target are then read with nextWord and resolved through the Application, in that order, so each
 * missing or unknown part gets its own error. Commands that change state only capture ids and look
 * the form or control up again inside the deferred action, which does nothing if the object has
 * gone by then. Listings are built as "ok", one line per item and "end", with text fields passed
 * through escape.
 */
#include "forms/automation.h"

#include "forms/application.h"

#include <charconv>

namespace forms {

namespace {

// Splits off the first word (up to a space); a word in double quotes may
// hold spaces.
std::string_view nextWord(std::string_view &rest)
{
    // Skips any run of leading spaces, so "  click  F" still yields "click" first.
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        return {};
    }
    std::size_t end;
    // A quoted word keeps its quotes, so target can later tell a caption from a name. With no
    // closing quote, the word runs to the end of the line. For rest = `"Save as" now`, the closing
    // quote is at index 8, end becomes 9, the word is `"Save as"` and rest becomes "now".
    if (rest.front() == '"') {
        end = rest.find('"', 1);
        end = end == std::string_view::npos ? rest.size() : end + 1;
    } else {
        end = rest.find(' ');
        if (end == std::string_view::npos) {
            end = rest.size();
        }
    }
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    // Only one separating space is dropped here. That matters for "type", which takes the
    // remaining rest verbatim, so extra spaces stay part of the text.
    if (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    return word;
}

// Error replies never carry an action, so nothing runs after them.
AutomationChannel::Reply error(std::string_view reason)
{
    return {"error " + std::string(reason) + "\n", {}};
}

AutomationChannel::Reply ok(std::function<void()> action = {})
{
    return {"ok\n", std::move(action)};
}

} // namespace

namespace {

struct KeyNameEntry
{
    Key key;
    std::string_view name;
};

// The table is searched linearly in both directions by keyFromName and keyName. Its names are the
// exact, case-sensitive words that the "key" command accepts.
constexpr KeyNameEntry keyNames[] = {
    {Key::F1, "F1"},
    {Key::Escape, "ESC"},
    {Key::Enter, "ENTER"},
    {Key::Digit0, "0"},
    {Key::Digit1, "1"},
    {Key::Digit2, "2"},
    {Key::Digit3, "3"},
    {Key::Digit4, "4"},
    {Key::Digit5, "5"},
    {Key::Digit6, "6"},
    {Key::Digit7, "7"},
    {Key::Digit8, "8"},
    {Key::Digit9, "9"},
    {Key::Point, "."},
    {Key::Plus, "+"},
    {Key::Minus, "-"},
    {Key::Multiply, "*"},
    {Key::Divide, "/"},
    {Key::Equals, "="},
    {Key::Greater, ">"},
    {Key::Less, "<"},
    {Key::Backspace, "BACKSPACE"},
    {Key::Delete, "DELETE"},
    {Key::Tab, "TAB"},
    {Key::BackTab, "BACKTAB"},
    {Key::Left, "LEFT"},
    {Key::Right, "RIGHT"},
    {Key::Up, "UP"},
    {Key::Down, "DOWN"},
    {Key::QuietMode, "CTRL+M"},
    {Key::ZoomIn, "CTRL+PLUS"},
    {Key::ZoomOut, "CTRL+MINUS"},
    {Key::ZoomReset, "CTRL+0"},
};

} // namespace

std::optional<Key> AutomationChannel::keyFromName(std::string_view name)
{
    for (const KeyNameEntry &e : keyNames) {
        if (e.name == name) {
            return e.key;
        }
    }
    return std::nullopt;
}

std::string_view AutomationChannel::keyName(Key key)
{
    for (const KeyNameEntry &e : keyNames) {
        if (e.key == key) {
            return e.name;
        }
    }
    // A key with no entry yields an empty name.
    return {};
}

AutomationChannel::AutomationChannel(Application &app)
    : m_app(app)
{ }

std::string AutomationChannel::escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR LF pair becomes a single \n, so "a\r\nb" is written as `a\nb`. A lone CR or LF also
        // becomes \n. Backslashes are doubled so that a reader can tell them apart from these
        // escapes.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\n' || c == '\r') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

Form *AutomationChannel::form(std::string_view name) const
{
    return m_app.findForm(name);
}

Control *AutomationChannel::target(Form &f, std::string_view target) const
{
    // A quoted target such as `"OK"` is matched by caption with the quotes removed. Anything else,
    // including a single `"`, is treated as a control name.
    if (target.size() >= 2 && target.front() == '"' && target.back() == '"') {
        return f.findByCaption(target.substr(1, target.size() - 2));
    }
    return f.findControl(target);
}

// What a command works on, taken from its words before it runs: the rest of
// the line, and for most commands a loaded form and one of its controls.
struct AutomationChannel::Call
{
    std::string_view rest;
    Form *form = nullptr;
    std::string formName;
    Control *control = nullptr;
    bool boxOpen = false;
};

struct AutomationChannel::Command
{
    // What a command needs before it runs. A usable control is one a person
    // could reach: no message box open, the form and the control shown and
    // the control enabled.
    enum class Needs { Nothing, Form, Control, UsableControl };

    std::string_view name;
    Needs needs;
    // The handler is a member-function pointer, called as (this->*run)(call) from handle.
    Reply (AutomationChannel::*run)(Call &);
};

const AutomationChannel::Command *AutomationChannel::findCommand(std::string_view name)
{
    using Needs = Command::Needs;
    // A name missing from this table makes handle answer "unknown command". A new command needs
    // both an entry here and a member function.
    static const Command commands[] = {
        {"forms", Needs::Nothing, &AutomationChannel::listForms},
        {"msgbox", Needs::Nothing, &AutomationChannel::showMessageBox},
        {"answer", Needs::Nothing, &AutomationChannel::answer},
        {"controls", Needs::Form, &AutomationChannel::listControls},
        {"close", Needs::Form, &AutomationChannel::close},
        {"key", Needs::Form, &AutomationChannel::pressKey},
        {"grid", Needs::Control, &AutomationChannel::listGrid},
        {"click", Needs::UsableControl, &AutomationChannel::click},
        {"type", Needs::UsableControl, &AutomationChannel::type},
        {"select", Needs::UsableControl, &AutomationChannel::select},
    };
    for (const Command &c : commands) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

AutomationChannel::Reply AutomationChannel::handle(std::string_view line)
{
    // Trailing CR and LF are removed so that lines ending in CR LF parse the same as LF-only
    // lines.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    using Needs = Command::Needs;
    Call call;
    call.rest = line;
    const std::string_view name = nextWord(call.rest);
    if (name.empty()) {
        return error("empty command");
    }
    const Command *command = findCommand(name);
    if (!command) {
        return error("unknown command " + std::string(name));
    }
    // The box state is taken once, before any dispatch. It counts both the application's own flag
    // and a box reported by the host, and handlers such as pressKey reuse it.
    call.boxOpen = m_app.messageBoxOpen() || m_app.host().openMessageBox().has_value();
    if (command->needs == Needs::Nothing) {
        return (this->*command->run)(call);
    }

    // Copied into a std::string because the error texts below concatenate it.
    call.formName = std::string(nextWord(call.rest));
    if (call.formName.empty()) {
        return error("missing form name");
    }
    call.form = form(call.formName);
    if (!call.form) {
        return error("no loaded form " + call.formName);
    }
    if (command->needs == Needs::Form) {
        return (this->*command->run)(call);
    }

    const std::string_view targetName = nextWord(call.rest);
    if (targetName.empty()) {
        return error("missing target");
    }
    call.control = target(*call.form, targetName);
    if (!call.control) {
        return error("no control " + std::string(targetName) + " on " + call.formName);
    }
    // Only Needs::UsableControl commands are refused while a box is open or the control can't be
    // reached. "grid" (Needs::Control) can still read a hidden or disabled grid.
    if (command->needs == Needs::UsableControl) {
        // Nothing reaches a hidden or disabled control, as for a person.
        if (call.boxOpen) {
            return error("a message box is open");
        }
        if (!call.form->visible()) {
            return error("form " + call.formName + " is hidden");
        }
        if (!call.control->isShown()) {
            return error(call.control->displayName() + " is hidden");
        }
        if (!call.control->isUsable()) {
            return error(call.control->displayName() + " is disabled");
        }
    }
    return (this->*command->run)(call);
}

AutomationChannel::Reply AutomationChannel::listForms(Call &)
{
    // Form names are written unescaped; the visibility word follows a tab.
    std::string text = "ok\n";
    for (Form *f : m_app.forms()) {
        text += f->name() + "\t" + (f->visible() ? "visible" : "hidden") + "\n";
    }
    return {text + "end\n", {}};
}

AutomationChannel::Reply AutomationChannel::showMessageBox(Call &)
{
    // Reports whatever the host shows, even when no command is blocked by it.
    auto box = m_app.host().openMessageBox();
    if (!box) {
        return {"ok none\n", {}};
    }
    return {"ok\t" + escape(box->title) + "\t" + escape(box->text) + "\n", {}};
}

AutomationChannel::Reply AutomationChannel::answer(Call &call)
{
    // The answer word is checked before the box is looked up, so "answer maybe" fails with the
    // usage error even when no box is open.
    const std::string_view which = nextWord(call.rest);
    MsgAnswer answer;
    if (which == "ok") {
        answer = MsgAnswer::Ok;
    } else if (which == "yes") {
        answer = MsgAnswer::Yes;
    } else if (which == "no") {
        answer = MsgAnswer::No;
    } else {
        return error("answer takes ok, yes or no");
    }
    const auto box = m_app.host().openMessageBox();
    if (!box) {
        return error("no message box is open");
    }
    // A button the box does not have cannot be pressed: OK on a question,
    // はい or いいえ on a notice.
    if ((box->buttons == MsgButtons::YesNo) == (answer == MsgAnswer::Ok)) {
        return error("the message box has no button " + std::string(which));
    }
    // The box is closed after the reply, so that a handler going on after
    // it cannot write into the middle of this reply.
    Host &host = m_app.host();
    // The host is captured by reference, so the host must outlive the reply's action.
    return ok([&host, answer] { host.answerMessageBox(answer); });
}

AutomationChannel::Reply AutomationChannel::listControls(Call &call)
{
    std::string text = "ok\n";
    // Each row carries five tab-separated fields; only the caption is escaped.
    for (const auto &c : call.form->controls()) {
        text += c->displayName() + "\t" + kindName(c->kind()) + "\t" + (c->isShown() ? "1" : "0")
            + "\t" + (c->isUsable() ? "1" : "0") + "\t" + escape(c->caption()) + "\n";
    }
    return {text + "end\n", {}};
}

AutomationChannel::Reply AutomationChannel::close(Call &call)
{
    Application &app = m_app;
    // Only the id is captured, because the form may be unloaded before the action runs. The action
    // then finds nothing, or a form that is no longer loaded, and does nothing.
    const std::uint64_t formId = call.form->id();
    return ok([&app, formId] {
        if (Form *still = app.findForm(formId); still && still->isLoaded()) {
            app.requestClose(*still);
        }
    });
}

AutomationChannel::Reply AutomationChannel::pressKey(Call &call)
{
    const std::string_view which = nextWord(call.rest);
    const std::optional<Key> key = keyFromName(which);
    if (!key) {
        return error("unknown key " + std::string(which));
    }
    // "key" has Needs::Form, which does not check for a box, so it refuses here itself. The key
    // name is validated first, so an unknown key is reported even while a box is open.
    if (call.boxOpen) {
        return error("a message box is open");
    }
    Application &app = m_app;
    const std::uint64_t formId = call.form->id();
    // The sender is copied into the action, so a later setKeySender does not change a press that
    // is already queued.
    auto sender = m_keySender;
    return ok([&app, formId, key = *key, sender] {
        if (Form *still = app.findForm(formId); still && still->isLoaded()) {
            if (sender) {
                sender(*still, key);
            } else {
                app.key(*still, key);
            }
        }
    });
}

AutomationChannel::Reply AutomationChannel::listGrid(Call &call)
{
    if (call.control->kind() != ControlKind::Grid) {
        return error(call.control->displayName() + " is not a grid");
    }
    // The cast relies on the kind check above; only a Grid reports ControlKind::Grid.
    const auto &grid = static_cast<const Grid &>(*call.control);
    std::string text = "ok\n";
    // Every row is written, including fixed header rows if the grid has them. Cells are joined by
    // tabs, with no tab after the last cell.
    for (int r = 0; r < grid.rows(); ++r) {
        for (int col = 0; col < grid.cols(); ++col) {
            if (col > 0) {
                text += "\t";
            }
            text += escape(grid.textMatrix(r, col));
        }
        text += "\n";
    }
    return {text + "end\n", {}};
}

AutomationChannel::Reply AutomationChannel::click(Call &call)
{
    Application &app = m_app;
    const std::uint64_t controlId = call.control->id();
    // A click is queued after the reply. If the control was destroyed in the meantime, findControl
    // returns null and nothing happens.
    return ok([&app, controlId] {
        if (Control *still = app.findControl(controlId)) {
            app.click(*still);
        }
    });
}

AutomationChannel::Reply AutomationChannel::type(Call &call)
{
    if (call.control->kind() != ControlKind::TextBox
        && call.control->kind() != ControlKind::ComboBox) {
        return error(call.control->displayName() + " takes no text");
    }
    Application &app = m_app;
    const std::uint64_t controlId = call.control->id();
    // The text is the rest of the line after the target, copied because the line's storage does
    // not outlive handle. Quotes and inner spaces are kept as typed.
    std::string text(call.rest);
    return ok([&app, controlId, text] {
        if (Control *still = app.findControl(controlId)) {
            app.typeText(*still, text);
        }
    });
}

AutomationChannel::Reply AutomationChannel::select(Call &call)
{
    const std::string_view number = nextWord(call.rest);
    int n = -1;
    // from_chars accepts no sign or spaces. Empty text fails with an error code, and "12x" parses
    // 12 but stops before "x". Both are rejected by the checks below, as is "-1".
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (ec != std::errc() || ptr != number.data() + number.size() || n < 0) {
        return error("select takes a number from 0");
    }
    Application &app = m_app;
    const std::uint64_t controlId = call.control->id();
    return ok([&app, controlId, n] {
        if (Control *still = app.findControl(controlId)) {
            app.selectItem(*still, n);
        }
    });
}

} // namespace forms
