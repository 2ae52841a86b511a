#include "qtforms/qt_host.h"

#include "forms/application.h"
#include "qtforms/form_window.h"
#include "qtforms/help_window.h"
#include "qtforms/sound_player.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <set>

namespace qtforms {

QtHost::QtHost()
{
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    connect(&m_wake, &QTimer::timeout, this, [this] {
        if (m_app) {
            m_app->runDueTimers();
            sync();
        }
    });
}

QtHost::~QtHost()
{
    for (auto &[id, window] : m_windows) {
        window->allowClose();
        delete window;
    }
    delete m_help;
}

void QtHost::attach(forms::Application &app)
{
    m_app = &app;
}

QString QtHost::toQt(std::string_view text)
{
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

FormWindow *QtHost::windowOf(const forms::Form &form) const
{
    auto it = m_windows.find(form.id());
    return it == m_windows.end() ? nullptr : it->second;
}

void QtHost::scheduleSync()
{
    if (m_syncScheduled) {
        return;
    }
    m_syncScheduled = true;
    QTimer::singleShot(0, this, [this] { sync(); });
}

void QtHost::sync()
{
    m_syncScheduled = false;
    if (!m_app || m_syncing) {
        return;
    }
    m_syncing = true;
    std::set<std::uint64_t> alive;
    for (forms::Form *form : m_app->forms()) {
        alive.insert(form->id());
        FormWindow *&window = m_windows[form->id()];
        if (!window) {
            window = new FormWindow(*m_app, *form);
        }
        window->sync(*form);
        if (window->isVisible() && !m_firstShown) {
            m_firstShown = true;
            emit firstWindowShown();
        }
    }
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (!alive.count(it->first)) {
            it->second->allowClose();
            it->second->hide();
            it->second->deleteLater();
            it = m_windows.erase(it);
        } else {
            ++it;
        }
    }
    // The active form's window comes to the front.
    if (forms::Form *active = m_app->activeForm()) {
        if (FormWindow *w = windowOf(*active);
            w && w->isVisible() && !w->isActiveWindow() && QGuiApplication::platformName() != "offscreen") {
            w->raise();
            w->activateWindow();
        }
    }
    m_syncing = false;
    armWakeTimer();
}

void QtHost::armWakeTimer()
{
    if (!m_app) {
        return;
    }
    auto due = m_app->nextTimerDueMs();
    if (!due) {
        m_wake.stop();
        return;
    }
    const std::int64_t wait = std::max<std::int64_t>(0, *due - m_app->clock().nowMs());
    m_wake.start(static_cast<int>(std::min<std::int64_t>(wait, 24 * 3600 * 1000)));
}

void QtHost::raiseActiveWindow()
{
    if (!m_app) {
        return;
    }
    forms::Form *active = m_app->activeForm();
    FormWindow *w = active ? windowOf(*active) : nullptr;
    if (!w) {
        for (forms::Form *f : m_app->forms()) {
            if (f->visible()) {
                w = windowOf(*f);
            }
        }
    }
    if (w) {
        w->showNormal();
        w->raise();
        w->activateWindow();
    }
}

void QtHost::processEvents()
{
    sync();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

forms::MsgAnswer QtHost::messageBox(std::string_view title, std::string_view text, forms::MsgButtons buttons)
{
    sync();
    QWidget *parent = nullptr;
    if (m_app) {
        if (forms::Form *active = m_app->activeForm()) {
            parent = windowOf(*active);
        }
    }
    QMessageBox box(parent);
    box.setWindowTitle(toQt(title));
    box.setText(toQt(text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::NoIcon);
    QAbstractButton *ok = nullptr;
    QAbstractButton *yes = nullptr;
    QAbstractButton *no = nullptr;
    if (buttons == forms::MsgButtons::YesNo) {
        yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
        box.setDefaultButton(static_cast<QPushButton *>(yes));
        box.setEscapeButton(no);
    } else {
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(static_cast<QPushButton *>(ok));
        box.setEscapeButton(ok);
    }
    m_openBox = &box;
    m_openBoxInfo = OpenMessageBox {std::string(title), std::string(text), buttons};
    box.exec();
    m_openBox = nullptr;
    m_openBoxInfo.reset();
    QAbstractButton *clicked = box.clickedButton();
    if (buttons == forms::MsgButtons::YesNo) {
        return clicked == yes ? forms::MsgAnswer::Yes : forms::MsgAnswer::No;
    }
    return forms::MsgAnswer::Ok;
}

std::optional<forms::Host::OpenMessageBox> QtHost::openMessageBox() const
{
    return m_openBox ? m_openBoxInfo : std::nullopt;
}

bool QtHost::answerMessageBox(forms::MsgAnswer answer)
{
    if (!m_openBox || !m_openBoxInfo) {
        return false;
    }
    const QString wanted = answer == forms::MsgAnswer::Yes ? QStringLiteral("はい")
        : answer == forms::MsgAnswer::No                   ? QStringLiteral("いいえ")
                                                           : QStringLiteral("OK");
    for (QAbstractButton *button : m_openBox->buttons()) {
        if (button->text() == wanted) {
            button->click();
            return true;
        }
    }
    return false;
}

void QtHost::playSound(const std::string &path, bool defaultSoundFallback)
{
    if (!m_sound) {
        m_sound = std::make_unique<SoundPlayer>();
    }
    m_sound->play(path, defaultSoundFallback);
}

void QtHost::showHelp(const std::string &helpFile, int topic)
{
    if (!m_help) {
        m_help = new HelpWindow;
    }
    m_help->open(helpFile, topic);
}

forms::Host::ScreenMetrics QtHost::screenMetrics() const
{
    ScreenMetrics metrics;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const qreal dpi = screen->logicalDotsPerInchX();
        metrics.twipsPerPixel = dpi > 0 ? 1440.0 / dpi : 15.0;
        const QRect available = screen->availableGeometry();
        metrics.widthTwips = static_cast<int>(available.width() * 15);
        metrics.heightTwips = static_cast<int>(available.height() * 15);
    }
    return metrics;
}

void QtHost::quit()
{
    QCoreApplication::exit(0);
}

void QtHost::changed()
{
    scheduleSync();
}

void QtHost::timersChanged()
{
    if (!m_syncing) {
        scheduleSync();
    }
}

} // namespace qtforms
