#pragma once

#include "forms/automation.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <deque>
#include <string>

class QSocketNotifier;

namespace qtforms {

class QtHost;

// Reads automation commands from standard input (one a line) and writes the
// replies to standard output, when the environment variable
// FORMS_AUTOMATION is 1. Besides the channel's commands it knows
// "screenshot FORM FILE", which saves the form's window as a PNG.
class AutomationReader : public QObject
{
public:
    explicit AutomationReader(QtHost &host);
    static bool enabledByEnvironment();

private:
    void readInput();
    void pump();
    void schedulePump(int delayMs = 0);
    void reply(const std::string &text);

    QtHost &m_host;
    forms::AutomationChannel m_channel;
    QSocketNotifier *m_notifier;
    QByteArray m_buffer;
    std::deque<std::string> m_lines;
    bool m_pumpQueued = false;
    bool m_actionPending = false;
};

} // namespace qtforms
