#pragma once

#include "forms/host.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QMessageBox;

namespace forms {
class Application;
class Form;
} // namespace forms

namespace qtforms {

class FormWindow;
class HelpWindow;
class SoundPlayer;

// The Qt side of the runtime: one real window per shown form, kept in line
// with the forms after every event; message boxes, sounds and help; the wake
// timer that runs the runtime's timers on the real clock.
class QtHost : public QObject, public forms::Host
{
    Q_OBJECT
public:
    QtHost();
    ~QtHost() override;

    // The application is made after the host (it needs the host); attach it
    // before anything is shown.
    void attach(forms::Application &app);
    forms::Application &app() const { return *m_app; }

    // Brings every window in line with its form now.
    void sync();
    // Raises and restores the active window (a second copy asked for it).
    void raiseActiveWindow();
    FormWindow *windowOf(const forms::Form &form) const;
    // The topic of the help window while it is shown, else -1.
    int openHelpTopic() const;

    // The zoom every window is drawn at (100, 150 or 200 per cent): set at
    // start, changed by Ctrl++, Ctrl+- and Ctrl+0 in any window of the
    // program (message boxes and help included). setZoom redraws every
    // window at once; zoomIn, zoomOut and resetZoom (to 100 %) do so too
    // and keep the choice through the store set below. These three are what
    // the keys call, wherever the keys come from.
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    void zoomIn();
    void zoomOut();
    void resetZoom();
    // Where a zoom chosen with the keys is kept.
    void setZoomStore(std::function<void(int)> store) { m_storeZoom = std::move(store); }

    // forms::Host
    void processEvents() override;
    forms::MsgAnswer messageBox(std::string_view title, std::string_view text,
                                forms::MsgButtons buttons) override;
    std::optional<OpenMessageBox> openMessageBox() const override;
    bool answerMessageBox(forms::MsgAnswer answer) override;
    void playSound(const std::string &path, bool defaultSoundFallback) override;
    void stopSound() override;
    void showHelp(const std::string &helpFile, int topic) override;
    ScreenMetrics screenMetrics() const override;
    void quit() override;
    void changed() override;
    void timersChanged() override;

    // Text of the runtime (CR LF line breaks) for Qt (LF).
    static QString toQt(std::string_view text);

    // Set when windows should be shown (false for a quiet benchmark run).
    void setExitAfterFirstWindow(bool on) { m_exitAfterFirstWindow = on; }

signals:
    void firstWindowShown();
    void zoomChanged(int percent);

protected:
    // The zoom keys, whichever window of the program has them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseZoom(int percent);
    void scheduleSync();
    void armWakeTimer();

    forms::Application *m_app = nullptr;
    std::map<std::uint64_t, FormWindow *> m_windows;
    QTimer m_wake;
    std::int64_t m_wakeDueMs = 0;
    bool m_syncScheduled = false;
    bool m_syncing = false;
    bool m_exitAfterFirstWindow = false;
    bool m_firstShown = false;
    // The form whose window was last brought to the front.
    std::uint64_t m_frontForm = 0;
    QPointer<QMessageBox> m_openBox;
    std::optional<OpenMessageBox> m_openBoxInfo;
    std::unique_ptr<SoundPlayer> m_sound;
    QPointer<HelpWindow> m_help;
    int m_zoom = 100;
    std::function<void(int)> m_storeZoom;
};

} // namespace qtforms
