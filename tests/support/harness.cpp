/*
 * Builds the app on the host, clock and random source it owns and points the windows folder and
 * resource folder at its own folders. Gives tests one-line ways to reach forms and controls by
 * name, click, type, select, press keys and read captions and state. advanceBy moves time forward
 * through due timers. takeMessages and takeSounds hand back only what is new since the previous
 * take.
 */
#include "harness.h"

#include <cstdlib>

namespace testsupport {

Harness::Harness()
    : m_app(m_host, m_clock, m_random)
{
    // The last argument 1 replaces any value already in the environment.
    setenv("NUMARO_WINDOWS_DIR", m_windowsDir.path().c_str(), 1);
    m_app.setResourceDir(m_programDir.path());
}

Harness::~Harness()
{
    // Keeps the variable from outliving this harness and reaching the next test.
    unsetenv("NUMARO_WINDOWS_DIR");
}

void Harness::advanceBy(std::int64_t ms)
{
    // The target is fixed first, so timers that come due inside the window, even ones set by a
    // timer run here, also run. From 1000, advanceBy(500) runs a timer due at 1200 with the clock
    // at 1200, one it sets for 1400 next, and one due at 1500 as well. The clock then ends at
    // 1500.
    const std::int64_t target = m_clock.nowMs() + ms;
    for (;;) {
        auto due = m_app.nextTimerDueMs();
        // Stops early once the app has ended, but the clock still moves to the target.
        if (!due || *due > target || m_app.hasEnded()) {
            break;
        }
        m_clock.setNowMs(*due);
        m_app.runDueTimers();
    }
    m_clock.setNowMs(target);
}

forms::Form &Harness::form(std::string_view name)
{
    forms::Form *f = m_app.findForm(name);
    if (!f) {
        ADD_FAILURE() << "no loaded form " << name;
        // A reference cannot be returned, so after recording the failure the exception ends the
        // test body.
        throw std::runtime_error("no loaded form " + std::string(name));
    }
    return *f;
}

forms::Control *Harness::find(std::string_view formName, std::string_view target)
{
    forms::Form &f = form(formName);
    // A target in quotes, such as "\"OK\"", is looked up by its caption OK; any other is looked up
    // by control name. A lone quote has size 1 and counts as a name.
    if (target.size() >= 2 && target.front() == '"' && target.back() == '"') {
        return f.findByCaption(target.substr(1, target.size() - 2));
    }
    return f.findControl(target);
}

forms::Control &Harness::control(std::string_view formName, std::string_view controlName)
{
    forms::Control *c = find(formName, controlName);
    if (!c) {
        ADD_FAILURE() << "no control " << controlName << " on " << formName;
        throw std::runtime_error("no control " + std::string(controlName));
    }
    return *c;
}

bool Harness::tryClick(std::string_view formName, std::string_view target)
{
    forms::Control *c = find(formName, target);
    // Gives false, without failing the test, when the control is missing or the app refuses the
    // click, so a test can probe.
    return c && m_app.click(*c);
}

void Harness::click(std::string_view formName, std::string_view target)
{
    // A refused click fails the test but lets it go on.
    EXPECT_TRUE(tryClick(formName, target)) << "could not click " << target << " on " << formName;
}

void Harness::type(std::string_view formName, std::string_view target, std::string_view text)
{
    // A missing control throws through control(); a refused typing only fails the expectation.
    EXPECT_TRUE(m_app.typeText(control(formName, target), text))
        << "could not type into " << target;
}

void Harness::select(std::string_view formName, std::string_view target, int index)
{
    EXPECT_TRUE(m_app.selectItem(control(formName, target), index))
        << "could not select " << index << " in " << target;
}

void Harness::closeBox(std::string_view formName)
{
    m_app.requestClose(form(formName));
}

void Harness::key(std::string_view formName, forms::Key k)
{
    m_app.key(form(formName), k);
}

std::string Harness::caption(std::string_view formName, std::string_view controlName)
{
    return control(formName, controlName).caption();
}

bool Harness::isShown(std::string_view formName, std::string_view controlName)
{
    return control(formName, controlName).isShown();
}

bool Harness::isUsable(std::string_view formName, std::string_view controlName)
{
    return control(formName, controlName).isUsable();
}

bool Harness::formVisible(std::string_view name)
{
    forms::Form *f = m_app.findForm(name);
    return f && f->visible();
}

bool Harness::formLoaded(std::string_view name)
{
    return m_app.findForm(name) != nullptr;
}

std::string Harness::activeForm()
{
    forms::Form *f = m_app.activeForm();
    return f ? f->name() : std::string();
}

std::vector<FakeHost::Message> Harness::takeMessages()
{
    const auto &all = m_host.messages();
    // With five messages logged and three already taken, the last two are returned and the count
    // seen becomes five.
    std::vector<FakeHost::Message> result(all.begin() + static_cast<std::ptrdiff_t>(m_messagesSeen),
                                          all.end());
    m_messagesSeen = all.size();
    return result;
}

std::vector<std::string> Harness::takeSounds()
{
    const auto &all = m_host.sounds();
    std::vector<std::string> result;
    for (std::size_t i = m_soundsSeen; i < all.size(); ++i) {
        const std::string &path = all[i].path;
        // Only the file name is kept: "/res/snd/ok.wav" gives "ok.wav". A path without a slash
        // gives npos + 1, which is 0, so the whole path is kept.
        result.push_back(path.substr(path.find_last_of('/') + 1));
    }
    m_soundsSeen = all.size();
    return result;
}

::testing::AssertionResult lastMessageIs(Harness &h, std::string_view text, std::string_view title)
{
    // Looks at the last box in the host's whole log, whatever takeMessages has taken; an empty
    // title skips the title check.
    const auto &messages = h.host().messages();
    if (messages.empty()) {
        return ::testing::AssertionFailure()
            << "no message box was shown; expected \"" << text << "\"";
    }
    const auto &last = messages.back();
    if (last.text != text) {
        return ::testing::AssertionFailure()
            << "the last message reads \"" << last.text << "\", expected \"" << text << "\"";
    }
    if (!title.empty() && last.title != title) {
        return ::testing::AssertionFailure() << "the last message has the title \"" << last.title
                                             << "\", expected \"" << title << "\"";
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
