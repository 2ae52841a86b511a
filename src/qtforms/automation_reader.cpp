#include "qtforms/automation_reader.h"

#include "forms/application.h"
#include "qtforms/form_window.h"
#include "qtforms/qt_host.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace qtforms {

bool AutomationReader::enabledByEnvironment()
{
    return qEnvironmentVariable("FORMS_AUTOMATION") == QLatin1String("1");
}

AutomationReader::AutomationReader(QtHost &host)
    : QObject(&host)
    , m_host(host)
    , m_channel(host.app())
    , m_notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readInput(); });
}

void AutomationReader::readInput()
{
    char chunk[4096];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
        // End of input: the program goes on as it is.
        m_notifier->setEnabled(false);
        return;
    }
    m_buffer.append(chunk, static_cast<int>(n));
    int newline;
    while ((newline = m_buffer.indexOf('\n')) >= 0) {
        m_lines.emplace_back(m_buffer.constData(), static_cast<std::size_t>(newline));
        m_buffer.remove(0, newline + 1);
    }
    pump();
}

void AutomationReader::reply(const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Handles one line at a time. A command's action (a click …) runs as an
// event of its own after its reply; the next line is handled after that
// action has started, so when the action opens a message box the next
// command ("msgbox", "answer") is read inside the box's event loop.
void AutomationReader::pump()
{
    m_pumpQueued = false;
    if (m_lines.empty()) {
        return;
    }
    std::string line = std::move(m_lines.front());
    m_lines.pop_front();
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }

    if (line.rfind("screenshot ", 0) == 0) {
        const QStringList parts = QString::fromStdString(line).split(' ', Qt::SkipEmptyParts);
        forms::Form *form = parts.size() == 3 ? m_host.app().findForm(parts[1].toStdString()) : nullptr;
        FormWindow *window = form ? m_host.windowOf(*form) : nullptr;
        if (!window) {
            reply("error screenshot takes a shown form and a file\n");
        } else {
            m_host.sync();
            reply(window->grab().save(parts[2], "PNG") ? "ok\n" : "error cannot save " + parts[2].toStdString() + "\n");
        }
    } else {
        m_host.sync();
        forms::AutomationChannel::Reply r = m_channel.handle(line);
        reply(r.text);
        if (r.action) {
            QTimer::singleShot(0, this, [this, action = std::move(r.action)] {
                action();
                m_host.sync();
            });
        }
    }
    if (!m_lines.empty() && !m_pumpQueued) {
        m_pumpQueued = true;
        QTimer::singleShot(0, this, [this] { pump(); });
    }
}

} // namespace qtforms
