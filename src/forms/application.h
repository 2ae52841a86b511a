#pragma once

#include "forms/clock.h"
#include "forms/form.h"
#include "forms/host.h"
#include "forms/random.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace forms {

// Thrown out of pause() and doEvents() when the form whose handler is
// waiting has been unloaded, and out of end(): the handler is abandoned and
// the event that started it is over. Caught where the runtime dispatches.
struct HandlerAbandoned
{ };

// The screen manager and event dispatcher of one program: owns the forms,
// delivers clicks, keys and timer ticks to their handlers, and keeps the
// rule that a form unloaded inside a handler is destroyed only when no
// handler runs any more (code after unload in a handler still runs).
class Application
{
public:
    Application(Host &host, Clock &clock, Random &random);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    Host &host() const { return m_host; }
    Clock &clock() const { return m_clock; }
    Random &random() const { return m_random; }

    // Program-wide settings of the utilities.
    void setResourceDir(std::string dir) { m_resourceDir = std::move(dir); }
    const std::string &resourceDir() const { return m_resourceDir; }
    void setHelpFile(std::string file) { m_helpFile = std::move(file); }
    const std::string &helpFile() const { return m_helpFile; }
    // Title of message boxes that do not name one.
    void setMessageTitle(std::string title) { m_messageTitle = std::move(title); }
    const std::string &messageTitle() const { return m_messageTitle; }

    // --- forms ----------------------------------------------------------------
    // Creates a form (not yet loaded: show() loads it).
    template<class F, class... Args> F &create(Args &&...args)
    {
        auto form = std::make_unique<F>(*this, std::forward<Args>(args)...);
        F &ref = *form;
        m_forms.push_back(std::move(form));
        notifyChanged();
        return ref;
    }
    // Loads the form when needed (its load handler runs first), makes it
    // visible and, when it was not the active form, activates it.
    void show(Form &form);
    void hide(Form &form);
    // Stops the form's timers and hides it at once; destroys it when no
    // handler is running any more.
    void unload(Form &form);
    // As the close box (or the window system closing the window): asks the
    // form, and unloads it when it agrees.
    void requestClose(Form &form);
    // Ends the program: every form is unloaded without asking, and the
    // handler that called end() is abandoned. This is the only way the
    // program ends; unloading the last form leaves it running.
    [[noreturn]] void end();
    bool hasEnded() const { return m_ended; }

    // Loaded forms that are not being unloaded, in order of creation.
    std::vector<Form *> forms() const;
    Form *findForm(std::string_view name) const;
    Form *activeForm() const;
    Control *findControl(std::uint64_t id) const;
    Form *findForm(std::uint64_t id) const;

    // --- input from a person (backend, harness, automation) --------------------
    // Each returns false when the input could not reach a handler: the form is
    // not shown, the control is hidden or disabled, a message box is open.
    bool click(Control &control);
    bool typeText(Control &control, std::string_view text);
    bool selectItem(Control &control, int index);
    bool clickGridCell(Grid &grid, int row, int col);
    // A key pressed on a form: the form's key handler first, then the
    // program's (setKeyHandler), then F1 opens help, Esc presses the cancel
    // button and Enter the default button (on an option, Enter clicks the
    // option; the arrows choose among the options of its frame). Returns true
    // when the key was used; a key nobody used is left to the window (Tab
    // moves the focus).
    bool key(Form &form, Key key);
    // The program's own keys, heard on every form (the quiet mode's Ctrl+M):
    // returns true when it used the key.
    void setKeyHandler(std::function<bool(Form &, Key)> handler)
    {
        m_keyHandler = std::move(handler);
    }
    // Runs a piece of code as an event of its own (with the dispatch rules).
    void post(Form *form, const std::function<void()> &fn);

    // --- events ------------------------------------------------------------------
    // Handles pending events: the host's input and repaints, then due timers.
    void doEvents();
    // Runs every timer whose time has come, earliest first.
    void runDueTimers();
    std::optional<std::int64_t> nextTimerDueMs() const;
    bool messageBoxOpen() const { return m_modalDepth > 0; }

    // Utilities the forms call.
    MsgAnswer messageBox(std::string_view text, MsgButtons buttons,
                         std::optional<std::string_view> title);
    void playSound(std::string_view fileName, bool defaultSoundFallback);
    // Quiet mode: while muted no sound is played, and muting cuts off the
    // sound playing.
    void setSoundsMuted(bool muted);
    bool soundsMuted() const { return m_soundsMuted; }
    void showHelp(int topic);
    // Re-seeds the random source from the clock, mixed with the seeds given
    // before in the run: re-seeding again while the clock stands still
    // starts a new sequence, not the last one again.
    void randomize();

    // Runs fn as a handler of form: the handler depth rises while it runs and
    // an abandoned handler ends here.
    void dispatch(const std::function<void()> &fn);
    int handlerDepth() const { return m_depth; }

    // Bookkeeping for forms and controls (called by them).
    void registerControl(Control &control);
    void unregisterControl(Control &control);
    void registerTimer(Timer &timer);
    void unregisterTimer(Timer &timer);
    void timerChanged(Timer &timer);
    void notifyChanged();
    std::uint64_t revision() const { return m_revision; }

private:
    // The arrows on an option: the next or previous option of its group
    // chosen and given the focus. False when the active control is none.
    bool moveInOptionGroup(Form &form, bool forward);
    class Scope;
    void destroyUnloaded();
    void loadForm(Form &form);
    bool acceptsInput(const Control &control) const;
    void fireTimer(Timer &timer);

    Host &m_host;
    Clock &m_clock;
    Random &m_random;
    std::string m_resourceDir;
    std::string m_helpFile;
    std::string m_messageTitle;
    std::function<bool(Form &, Key)> m_keyHandler;
    bool m_soundsMuted = false;

    std::vector<std::unique_ptr<Form>> m_forms;
    std::unordered_map<std::uint64_t, Control *> m_controls;
    std::vector<Timer *> m_timers;
    std::uint64_t m_activeFormId = 0;
    int m_depth = 0;
    int m_modalDepth = 0;
    bool m_ended = false;
    std::uint64_t m_seedChain = 0;
    std::uint64_t m_revision = 1;
};

} // namespace forms
