#include "forms/automation.h"

#include "forms/application.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace forms {

namespace {

// Splits off the first word (up to a space); a word in double quotes may
// hold spaces.
std::string_view nextWord(std::string_view &rest)
{
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        return {};
    }
    std::size_t end;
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
    if (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    return word;
}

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
    if (target.size() >= 2 && target.front() == '"' && target.back() == '"') {
        return f.findByCaption(target.substr(1, target.size() - 2));
    }
    return f.findControl(target);
}

AutomationChannel::Reply AutomationChannel::handle(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    std::string_view rest = line;
    const std::string_view command = nextWord(rest);
    if (command.empty()) {
        return error("empty command");
    }

    static const char *const known[] = {"forms", "msgbox", "answer", "controls", "close",
                                        "key",   "grid",   "click",  "type",     "select"};
    if (std::find(std::begin(known), std::end(known), command) == std::end(known)) {
        return error("unknown command " + std::string(command));
    }
    const bool boxOpen = m_app.messageBoxOpen() || m_app.host().openMessageBox().has_value();

    if (command == "forms") {
        std::string text = "ok\n";
        for (Form *f : m_app.forms()) {
            text += f->name() + "\t" + (f->visible() ? "visible" : "hidden") + "\n";
        }
        return {text + "end\n", {}};
    }
    if (command == "msgbox") {
        auto box = m_app.host().openMessageBox();
        if (!box) {
            return {"ok none\n", {}};
        }
        return {"ok\t" + escape(box->title) + "\t" + escape(box->text) + "\n", {}};
    }
    if (command == "answer") {
        const std::string_view which = nextWord(rest);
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
        if (!m_app.host().openMessageBox()) {
            return error("no message box is open");
        }
        // The box is closed after the reply, so that a handler going on after
        // it cannot write into the middle of this reply.
        Host &host = m_app.host();
        return ok([&host, answer] { host.answerMessageBox(answer); });
    }

    const std::string formName(nextWord(rest));
    if (formName.empty()) {
        return error("missing form name");
    }
    Form *f = form(formName);
    if (!f) {
        return error("no loaded form " + formName);
    }
    const std::uint64_t formId = f->id();

    if (command == "controls") {
        std::string text = "ok\n";
        for (const auto &c : f->controls()) {
            text += c->displayName() + "\t" + kindName(c->kind()) + "\t"
                + (c->isShown() ? "1" : "0") + "\t" + (c->isUsable() ? "1" : "0") + "\t"
                + escape(c->caption()) + "\n";
        }
        return {text + "end\n", {}};
    }
    if (command == "close") {
        Application &app = m_app;
        return ok([&app, formId] {
            if (Form *still = app.findForm(formId); still && still->isLoaded()) {
                app.requestClose(*still);
            }
        });
    }
    if (command == "key") {
        const std::string_view which = nextWord(rest);
        const std::optional<Key> key = keyFromName(which);
        if (!key) {
            return error("unknown key " + std::string(which));
        }
        if (boxOpen) {
            return error("a message box is open");
        }
        Application &app = m_app;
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

    const std::string_view targetName = nextWord(rest);
    if (targetName.empty()) {
        return error("missing target");
    }
    Control *c = target(*f, targetName);
    if (!c) {
        return error("no control " + std::string(targetName) + " on " + formName);
    }
    const std::uint64_t controlId = c->id();

    if (command == "grid") {
        if (c->kind() != ControlKind::Grid) {
            return error(c->displayName() + " is not a grid");
        }
        const auto &grid = static_cast<const Grid &>(*c);
        std::string text = "ok\n";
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

    // The commands below act as a person would: nothing reaches a hidden or
    // disabled control.
    if (boxOpen) {
        return error("a message box is open");
    }
    if (!f->visible()) {
        return error("form " + formName + " is hidden");
    }
    if (!c->isShown()) {
        return error(c->displayName() + " is hidden");
    }
    if (!c->isUsable()) {
        return error(c->displayName() + " is disabled");
    }
    Application &app = m_app;

    if (command == "click") {
        return ok([&app, controlId] {
            if (Control *still = app.findControl(controlId)) {
                app.click(*still);
            }
        });
    }
    if (command == "type") {
        if (c->kind() != ControlKind::TextBox && c->kind() != ControlKind::ComboBox) {
            return error(c->displayName() + " takes no text");
        }
        std::string text(rest);
        return ok([&app, controlId, text] {
            if (Control *still = app.findControl(controlId)) {
                app.typeText(*still, text);
            }
        });
    }
    if (command == "select") {
        const std::string_view number = nextWord(rest);
        int n = -1;
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
        if (ec != std::errc() || ptr != number.data() + number.size() || n < 0) {
            return error("select takes a number from 0");
        }
        return ok([&app, controlId, n] {
            if (Control *still = app.findControl(controlId)) {
                app.selectItem(*still, n);
            }
        });
    }
    return error("unknown command " + std::string(command));
}

} // namespace forms
