/*
 * Runs input posted by the test and implements the host's logged calls. messageBox answers each
 * box from the script first, then from the answer-all setting, and otherwise fails the test. Every
 * box is recorded with the answer it got. Sounds and help requests are added to logs that
 * clearLogs empties.
 */
#include "fake_host.h"

#include <gtest/gtest.h>

namespace testsupport {

void FakeHost::processEvents()
{
    ++m_processEventsCalls;
    // The queue is taken out before anything runs, so input posted by a handler during this call
    // waits for the next processEvents. This also keeps the loop from being invalidated by such
    // posting.
    auto pending = std::move(m_pendingInput);
    // A moved-from deque is valid but unspecified; clearing it makes sure it is empty.
    m_pendingInput.clear();
    for (auto &input : pending) {
        input();
    }
}

void FakeHost::clearLogs()
{
    m_messages.clear();
    m_sounds.clear();
    m_helps.clear();
}

forms::MsgAnswer FakeHost::messageBox(std::string_view title, std::string_view text,
                                      forms::MsgButtons buttons)
{
    forms::MsgAnswer answer;
    if (!m_script.empty()) {
        answer = m_script.front();
        m_script.pop_front();
    } else if (m_answerAll) {
        answer = buttons == forms::MsgButtons::YesNo && m_answerAllWith == forms::MsgAnswer::Ok
            ? forms::MsgAnswer::Yes
            : m_answerAllWith;
    } else {
        ADD_FAILURE() << "unexpected message box \"" << title << "\": " << text;
        answer = buttons == forms::MsgButtons::YesNo ? forms::MsgAnswer::No : forms::MsgAnswer::Ok;
    }
    m_messages.push_back({std::string(title), std::string(text), buttons, answer});
    return answer;
}

void FakeHost::playSound(const std::string &path, bool defaultSoundFallback)
{
    m_sounds.push_back({path, defaultSoundFallback});
}

void FakeHost::showHelp(const std::string &helpFile, int topic)
{
    m_helps.push_back({helpFile, topic});
}

} // namespace testsupport
