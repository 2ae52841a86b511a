#pragma once

#include "forms/host.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The harness's stand-in for the windowing system: message boxes answered
// from a script and recorded, sounds and help topics logged.
class FakeHost : public forms::Host
{
public:
    struct Message
    {
        std::string title;
        std::string text;
        forms::MsgButtons buttons;
        forms::MsgAnswer answer;
    };
    struct Sound
    {
        std::string path;
        bool fallback;
    };
    struct Help
    {
        std::string file;
        int topic;
    };

    // Answers for the next message boxes, in order. A box with nothing
    // scripted fails the test and is answered OK (or No for a question).
    void expectMessage(forms::MsgAnswer answer = forms::MsgAnswer::Ok)
    {
        m_script.push_back(answer);
    }
    int unansweredScript() const { return static_cast<int>(m_script.size()); }
    // Lets every box through with OK / Yes without failing the test.
    void setAnswerAll(bool on, forms::MsgAnswer answer = forms::MsgAnswer::Ok)
    {
        m_answerAll = on;
        m_answerAllWith = answer;
    }

    const std::vector<Message> &messages() const { return m_messages; }
    const std::vector<Sound> &sounds() const { return m_sounds; }
    const std::vector<Help> &helps() const { return m_helps; }
    void clearLogs();
    bool quitCalled() const { return m_quit; }
    // How often the sound playing was cut off (the quiet mode came on).
    int soundStops() const { return m_soundStops; }
    int processEventsCalls() const { return m_processEventsCalls; }

    void setScreenMetrics(ScreenMetrics metrics) { m_metrics = metrics; }

    // For the automation channel: a box that stays open until answered.
    void setOpenMessageBox(std::optional<OpenMessageBox> box) { m_openBox = std::move(box); }
    std::optional<OpenMessageBox> openMessageBox() const override { return m_openBox; }
    bool answerMessageBox(forms::MsgAnswer answer) override
    {
        if (!m_openBox) {
            return false;
        }
        m_boxAnswers.push_back(answer);
        m_openBox.reset();
        return true;
    }
    const std::vector<forms::MsgAnswer> &boxAnswers() const { return m_boxAnswers; }

    // Input that arrives while a handler waits: it is handled at the next
    // processEvents (inside pause or doEvents), as a real click would be.
    void postInput(std::function<void()> input) { m_pendingInput.push_back(std::move(input)); }

    // Called whenever the forms or their controls change, where a real
    // backend would bring its windows in line: a test can look at what the
    // child would see at that moment.
    std::function<void()> onChanged;

    // Host
    void processEvents() override;
    forms::MsgAnswer messageBox(std::string_view title, std::string_view text,
                                forms::MsgButtons buttons) override;
    void playSound(const std::string &path, bool defaultSoundFallback) override;
    void stopSound() override { ++m_soundStops; }
    void showHelp(const std::string &helpFile, int topic) override;
    ScreenMetrics screenMetrics() const override { return m_metrics; }
    void quit() override { m_quit = true; }
    void changed() override
    {
        if (onChanged) {
            onChanged();
        }
    }

private:
    std::optional<OpenMessageBox> m_openBox;
    std::vector<forms::MsgAnswer> m_boxAnswers;
    std::deque<forms::MsgAnswer> m_script;
    std::deque<std::function<void()>> m_pendingInput;
    bool m_answerAll = false;
    forms::MsgAnswer m_answerAllWith = forms::MsgAnswer::Ok;
    std::vector<Message> m_messages;
    std::vector<Sound> m_sounds;
    std::vector<Help> m_helps;
    ScreenMetrics m_metrics;
    bool m_quit = false;
    int m_processEventsCalls = 0;
    int m_soundStops = 0;
};

} // namespace testsupport
