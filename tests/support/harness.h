#pragma once

#include "fake_host.h"
#include "temp_dir.h"

#include "forms/application.h"
#include "forms/clock.h"
#include "forms/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace testsupport {

// The random source of the tests: a fixed-seed generator, or values a test
// scripts for the next draws (re-seeding does not drop them).
class TestRandom final : public forms::Random
{
public:
    double rnd() override
    {
        if (!m_script.empty()) {
            const double v = m_script.front();
            m_script.pop_front();
            return v;
        }
        return m_engine.rnd();
    }
    void seed(std::uint64_t s) override { m_engine.seed(s); }
    void script(std::initializer_list<double> values) { m_script.insert(m_script.end(), values); }
    std::size_t scripted() const { return m_script.size(); }

private:
    forms::MersenneRandom m_engine {20260401};
    std::deque<double> m_script;
};

// Everything a screen test needs: a fake clock on which timers run only when
// the test advances it, a host that answers message boxes from a script and
// logs sounds and help, a fixed-seed random source, a temporary program
// directory and Windows directory, and an application over them.
class Harness
{
public:
    Harness();
    ~Harness();

    forms::Application &app() { return m_app; }
    forms::FakeClock &clock() { return m_clock; }
    FakeHost &host() { return m_host; }
    TestRandom &random() { return m_random; }
    const TempDir &programDir() const { return m_programDir; }
    const TempDir &windowsDir() const { return m_windowsDir; }

    // Runs every timer due within ms, in order of their times, moving the
    // clock to each; handlers that pause move it further. There is no "run
    // until idle": repeating timers never idle.
    void advanceBy(std::int64_t ms);

    // --- driving controls like a person ----------------------------------------
    forms::Form &form(std::string_view name);
    forms::Control &control(std::string_view formName, std::string_view controlName);
    // Click a control by name or by caption in double quotes; fails the test
    // when the click could not be delivered.
    void click(std::string_view formName, std::string_view target);
    // true when the click was delivered (false: hidden, disabled …).
    bool tryClick(std::string_view formName, std::string_view target);
    void type(std::string_view formName, std::string_view target, std::string_view text);
    void select(std::string_view formName, std::string_view target, int index);
    void closeBox(std::string_view formName);
    void key(std::string_view formName, forms::Key key);

    std::string caption(std::string_view formName, std::string_view controlName);
    bool isShown(std::string_view formName, std::string_view controlName);
    bool isUsable(std::string_view formName, std::string_view controlName);
    bool formVisible(std::string_view name);
    bool formLoaded(std::string_view name);
    // Name of the visible form that is active, or "".
    std::string activeForm();

    // Messages shown since the last call (and forgets them).
    std::vector<FakeHost::Message> takeMessages();
    std::vector<std::string> takeSounds();

private:
    forms::Control *find(std::string_view formName, std::string_view target);

    TempDir m_programDir;
    TempDir m_windowsDir;
    forms::FakeClock m_clock;
    FakeHost m_host;
    TestRandom m_random;
    forms::Application m_app;
    std::size_t m_messagesSeen = 0;
    std::size_t m_soundsSeen = 0;
};

// --- assertions ------------------------------------------------------------------

// The last message box shown reads text (and has the title, when given).
::testing::AssertionResult lastMessageIs(Harness &h, std::string_view text,
                                         std::string_view title = {});

} // namespace testsupport
