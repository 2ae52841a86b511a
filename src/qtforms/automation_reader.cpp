#include "qtforms/automation_reader.h"

#include "forms/application.h"
#include "qtforms/form_window.h"
#include "qtforms/key_input.h"
#include "qtforms/qt_host.h"
#include "qtforms/widgets.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <cstring>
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
    // "key" presses the key on the form's window, the way of a real key
    // press; a form without a shown window hears nothing, as with a person.
    m_channel.setKeySender([this](forms::Form &form, forms::Key key) {
        m_host.sync();
        if (FormWindow *window = m_host.windowOf(form); window && window->isVisible()) {
            sendKeyStroke(*window, key);
        }
    });
}

void AutomationReader::readInput()
{
    char chunk[4096];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
        // End of input: the program goes on as it is. A last line without
        // its line break still counts.
        m_notifier->setEnabled(false);
        if (!m_buffer.isEmpty()) {
            m_lines.emplace_back(m_buffer.constData(), static_cast<std::size_t>(m_buffer.size()));
            m_buffer.clear();
            pump();
        }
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

void AutomationReader::schedulePump(int delayMs)
{
    if (!m_pumpQueued && !m_lines.empty()) {
        m_pumpQueued = true;
        QTimer::singleShot(delayMs, this, [this] { pump(); });
    }
}

// Handles one line at a time. A command's action (a click …) runs as an
// event of its own after its reply; the next line is handled only once that
// action has started, so when the action opens a message box the next
// command ("msgbox", "answer") is read inside the box's event loop, and the
// command after a click sees what the click did (up to where its handler
// waits, in a box or a pause).
void AutomationReader::pump()
{
    m_pumpQueued = false;
    if (m_lines.empty() || m_actionPending) {
        return;
    }
    // A box that has been answered stays on the runtime's books until its
    // event loop has ended; the next command waits for that, or a click
    // right after "answer" would find the box still open.
    if (m_host.app().messageBoxOpen() && !m_host.openMessageBox()) {
        schedulePump(1);
        return;
    }
    std::string line = std::move(m_lines.front());
    m_lines.pop_front();
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }

    if (line.rfind("screenshot screen ", 0) == 0) {
        // The whole screen as a person sees it: the windows of the desktop,
        // its dialogs among them.
        const QString file = QString::fromStdString(line.substr(std::strlen("screenshot screen ")));
        m_host.sync();
        QScreen *screen = QGuiApplication::primaryScreen();
        reply(screen && screen->grabWindow(0).save(file, "PNG")
                  ? "ok\n"
                  : "error cannot save " + file.toStdString() + "\n");
    } else if (line.rfind("screenshot ", 0) == 0) {
        const QStringList parts = QString::fromStdString(line).split(' ', Qt::SkipEmptyParts);
        forms::Form *form
            = parts.size() == 3 ? m_host.app().findForm(parts[1].toStdString()) : nullptr;
        FormWindow *window = form ? m_host.windowOf(*form) : nullptr;
        if (!window) {
            reply("error screenshot takes a shown form and a file\n");
        } else {
            m_host.sync();
            reply(window->grab().save(parts[2], "PNG")
                      ? "ok\n"
                      : "error cannot save " + parts[2].toStdString() + "\n");
        }
    } else if (line.rfind("lettering ", 0) == 0) {
        // The smallest lettering the form's window draws, as drawn at the
        // window's zoom, and the least allowed there: "ok SIZE FLOOR", then
        // where it is and its text; "ok none" when the window shows no text.
        forms::Form *form = m_host.app().findForm(line.substr(std::strlen("lettering ")));
        FormWindow *window = form ? m_host.windowOf(*form) : nullptr;
        if (!window) {
            reply("error lettering takes a shown form\n");
        } else {
            m_host.sync();
            const std::optional<Lettering> smallest = smallestLettering(*window);
            if (!smallest) {
                reply("ok none\n");
            } else {
                QString text = smallest->text;
                text.replace(u'\n', u' ').replace(u'\r', u' ').replace(u'\t', u' ');
                reply(QStringLiteral("ok %1 %2\t%3\t%4\n")
                          .arg(smallest->pixels, 0, 'f', 2)
                          .arg(letteringFloor(window->zoom()))
                          .arg(smallest->where, text)
                          .toStdString());
            }
        }
    } else if (line == "filedialog" || line.rfind("filedialog ", 0) == 0) {
        // The file or folder dialog that is open: "filedialog" tells its
        // title ("ok none" without one), "filedialog PATH" chooses PATH in
        // it as a person would type it and press the button, and
        // "filedialog cancel" gives up.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (line == "filedialog") {
            reply(dialog ? "ok\t" + dialog->windowTitle().toStdString() + "\n" : "ok none\n");
        } else if (!dialog) {
            reply("error no file dialog is open\n");
        } else {
            const std::string path = line.substr(std::strlen("filedialog "));
            reply("ok\n");
            if (path == "cancel") {
                dialog->reject();
            } else {
                // Into the folder, then the name, as a person would go.
                const QFileInfo chosen(QString::fromStdString(path));
                dialog->setDirectory(chosen.absolutePath());
                dialog->selectFile(chosen.fileName());
                // The name box as typed (selectFile leaves a name that does
                // not exist yet out of it).
                if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
                    name->setText(chosen.fileName());
                }
                // The dialog's own accept, as its button calls it.
                static_cast<QDialog *>(dialog)->accept();
            }
        }
    } else if (line == "help") {
        const int topic = m_host.openHelpTopic();
        reply(topic < 0 ? "ok none\n" : "ok " + std::to_string(topic) + "\n");
    } else if (line.rfind("wmclose ", 0) == 0) {
        // The window system closes the window, as a desktop may do to any
        // window, one without a close box too: the form hears of it through
        // the window's close event, as from a person.
        m_host.sync();
        forms::Form *form = m_host.app().findForm(line.substr(std::strlen("wmclose ")));
        FormWindow *window = form ? m_host.windowOf(*form) : nullptr;
        if (!window || !window->isVisible()) {
            reply("error wmclose takes a form whose window is shown\n");
        } else if (m_host.openMessageBox()) {
            reply("error a message box is open\n");
        } else {
            reply("ok\n");
            window->close();
        }
    } else {
        m_host.sync();
        forms::AutomationChannel::Reply r = m_channel.handle(line);
        reply(r.text);
        if (r.action) {
            m_actionPending = true;
            QTimer::singleShot(0, this, [this, action = std::move(r.action)] {
                m_actionPending = false;
                schedulePump();
                action();
                m_host.sync();
            });
            return;
        }
    }
    schedulePump();
}

} // namespace qtforms
