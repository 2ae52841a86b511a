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
// "screenshot FORM FILE", which saves the form's window as a PNG,
// "screenshot screen FILE", the whole screen with every window on it,
// "wmclose FORM", which closes the form's window the way the window system
// does (a window without a close box too), "help", which answers
// "ok TOPIC" while the help window is shown, else "ok none", and
// "filedialog" ("ok<TAB>title" of the file or folder dialog that is open,
// else "ok none"), "filedialog PATH" (PATH chosen in it: its folder, then
// its name typed, then the dialog's button), "filedialog cancel", and
// "lettering FORM" ("ok SIZE FLOOR<TAB>where<TAB>text" of the smallest
// lettering the form's window draws, in pixels as drawn, and the least
// allowed at its zoom; "ok none" without text). The
// channel listens from before the program's first event, so a message box
// shown at start is answered through it like any other.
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
