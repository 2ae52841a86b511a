#include "qtforms/qt_host.h"

#include "forms/application.h"
#include "qtforms/form_window.h"
#include "qtforms/help_window.h"
#include "qtforms/key_input.h"
#include "qtforms/sound_player.h"
#include "qtforms/text_fit.h"
#include "qtforms/widgets.h"
#include "qtforms/zoom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <set>

namespace qtforms {

namespace {

const char *const boxTitleProperty = "qtformsBoxTitle";
const char *const boxTextProperty = "qtformsBoxText";

// The text of a message box (its title and text kept on the box) with its
// long lines broken where they read well, and the box made at least as wide
// as its whole title (with room for the title bar's icon and buttons), all
// at the zoom. Called again when the zoom changes while the box is open.
void layOutMessageBox(QMessageBox &box, int zoomPercent)
{
    const QString title = box.property(boxTitleProperty).toString();
    const QString text = box.property(boxTextProperty).toString();
    const QFont font = zoom::font(zoomPercent);
    box.setFont(font);
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));

    // A box wider than this breaks its lines anywhere, and one whose text
    // is wider than about half the screen breaks them at its own width: the
    // text is broken here first, where it reads well, and the text's column
    // is made wide enough for the widest line.
    const int screenWidth = box.screen() ? box.screen()->availableGeometry().width() : 1024;
    const int hardLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    int labelExtra = 2;
    if (label) {
        const QMargins m = label->contentsMargins();
        labelExtra += m.left() + m.right() + 2 * label->margin() + std::max(0, label->indent());
    }
    int margins = 0;
    if (grid) {
        margins = grid->contentsMargins().left() + grid->contentsMargins().right();
    }
    // The box's margins, the indent beside the text and room to spare.
    const int around = margins + zoom::scaled(40, zoomPercent);
    const int widestLine
        = std::min(zoom::scaled(440, zoomPercent), hardLimit - around - labelExtra);
    QStringList lines;
    for (const QString &line : text.split(u'\n')) {
        lines << balancedLines(line, font, widestLine);
    }
    const QFontMetrics plain(font);
    int widest = 0;
    for (const QString &line : std::as_const(lines)) {
        widest = std::max(widest, plain.horizontalAdvance(line));
    }

    // The box is at least as wide as its whole title too.
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const int titleBarButton = fm.height() + 8;
    const int titleWidth = fm.horizontalAdvance(title) + 4 * titleBarButton + 24;
    const int width = std::min(std::max(titleWidth - margins, widest + labelExtra),
                               std::max(0, hardLimit - around));
    // An empty row of that width under the text, in the text's column.
    auto *keeper = box.findChild<QWidget *>(QStringLiteral("qtformsBoxWidth"));
    if (!keeper && grid) {
        int row = 0;
        int column = 0;
        int rows = 1;
        int columns = grid->columnCount();
        if (const int at = label ? grid->indexOf(label) : -1; at >= 0) {
            grid->getItemPosition(at, &row, &column, &rows, &columns);
        }
        keeper = new QWidget(&box);
        keeper->setObjectName(QStringLiteral("qtformsBoxWidth"));
        grid->addWidget(keeper, grid->rowCount(), column, 1, columns);
    }
    if (keeper) {
        keeper->setFixedSize(width, 0);
    }

    // Last: the box takes its size from the text.
    const QPoint centre = box.geometry().center();
    box.setText(lines.join(u'\n'));
    if (box.isVisible()) {
        QRect placed = box.geometry();
        placed.moveCenter(centre);
        box.move(placed.topLeft());
    }
}

} // namespace

QtHost::QtHost()
{
    // Whatever zoom an earlier host left the style at (tests make many).
    ZoomStyle::applyTo(m_zoom);
    qApp->installEventFilter(this);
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
    qApp->installEventFilter(new KeyInput(app, this));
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

void QtHost::setZoom(int percent)
{
    percent = std::clamp(percent, zoom::smallest, zoom::largest);
    if (percent == m_zoom) {
        return;
    }
    m_zoom = percent;
    ZoomStyle::applyTo(percent);
    if (m_app) {
        for (auto &[id, window] : m_windows) {
            if (forms::Form *form = m_app->findForm(id)) {
                window->setZoom(percent, *form);
            }
        }
    }
    if (m_help) {
        m_help->setZoom(percent);
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(top);
        if (box && box->property(boxTextProperty).isValid()) {
            layOutMessageBox(*box, percent);
        }
    }
    emit zoomChanged(percent);
}

void QtHost::chooseZoom(int percent)
{
    setZoom(percent);
    if (m_storeZoom) {
        m_storeZoom(m_zoom);
    }
}

void QtHost::zoomIn()
{
    chooseZoom(zoom::larger(m_zoom));
}

void QtHost::zoomOut()
{
    chooseZoom(zoom::smaller(m_zoom));
}

void QtHost::resetZoom()
{
    chooseZoom(zoom::smallest);
}

bool QtHost::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const zoom::Key what = zoom::keyOf(*key);
        if (what != zoom::Key::None) {
            // A held key changes the zoom once.
            if (!key->isAutoRepeat()) {
                if (what == zoom::Key::In) {
                    zoomIn();
                } else if (what == zoom::Key::Out) {
                    zoomOut();
                } else {
                    resetZoom();
                }
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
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
            window = new FormWindow(*m_app, *form, m_zoom);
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
    // The window of a form that has just become the active one comes to
    // the front, once: after that the person decides which window is in
    // front (the help window over a screen whose timer keeps it syncing).
    if (forms::Form *active = m_app->activeForm()) {
        if (FormWindow *w = windowOf(*active); w && w->isVisible() && active->id() != m_frontForm) {
            m_frontForm = active->id();
            if (!w->isActiveWindow()) {
                bringToFront(w);
            }
        }
    } else {
        m_frontForm = 0;
    }
    m_syncing = false;
    armWakeTimer();
}

void QtHost::armWakeTimer()
{
    if (!m_app) {
        return;
    }
    // While a message box is open the runtime runs no timers: waking it
    // then would only spin. The sync after the box closes arms the timer.
    auto due = m_app->messageBoxOpen() ? std::nullopt : m_app->nextTimerDueMs();
    if (!due) {
        m_wake.stop();
        return;
    }
    // Syncs come after every event; a wake-up already set for the same time
    // stands.
    if (m_wake.isActive() && m_wakeDueMs == *due) {
        return;
    }
    m_wakeDueMs = *due;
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
        bringToFront(w);
    }
}

void QtHost::processEvents()
{
    sync();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

forms::MsgAnswer QtHost::messageBox(std::string_view title, std::string_view text,
                                    forms::MsgButtons buttons)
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
    // Last: setting the icon lays the box out anew.
    box.setProperty(boxTitleProperty, toQt(title));
    box.setProperty(boxTextProperty, toQt(text));
    layOutMessageBox(box, m_zoom);
    // A box opened while another waits (only the automation channel can do
    // that) hides the outer one from openMessageBox until it is answered.
    const QPointer<QMessageBox> outerBox = m_openBox;
    const std::optional<OpenMessageBox> outerInfo = m_openBoxInfo;
    m_openBox = &box;
    m_openBoxInfo = OpenMessageBox {std::string(title), std::string(text), buttons};
    box.exec();
    m_openBox = outerBox;
    m_openBoxInfo = outerBox ? outerInfo : std::nullopt;
    // Timers were held while the box was open.
    scheduleSync();
    QAbstractButton *clicked = box.clickedButton();
    if (buttons == forms::MsgButtons::YesNo) {
        return clicked == yes ? forms::MsgAnswer::Yes : forms::MsgAnswer::No;
    }
    return forms::MsgAnswer::Ok;
}

int QtHost::openHelpTopic() const
{
    return m_help && m_help->isVisible() ? m_help->currentTopic() : -1;
}

std::optional<forms::Host::OpenMessageBox> QtHost::openMessageBox() const
{
    return m_openBox && m_openBox->isVisible() ? m_openBoxInfo : std::nullopt;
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
            // The box is answered from here on, though its event loop only
            // ends when control returns to it.
            m_openBoxInfo.reset();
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

void QtHost::stopSound()
{
    if (m_sound) {
        m_sound->stop();
    }
}

void QtHost::showHelp(const std::string &helpFile, int topic)
{
    if (!m_help) {
        m_help = new HelpWindow;
    }
    m_help->setZoom(m_zoom);
    FormWindow *over = nullptr;
    if (m_app) {
        if (forms::Form *active = m_app->activeForm()) {
            over = windowOf(*active);
        }
    }
    m_help->open(helpFile, topic, over);
}

forms::Host::ScreenMetrics QtHost::screenMetrics() const
{
    ScreenMetrics metrics;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const qreal dpi = screen->logicalDotsPerInchX();
        metrics.twipsPerPixel = dpi > 0 ? 1440.0 / dpi : 15.0;
        // In twips of the design: the screen holds fewer of them when the
        // windows are drawn larger, and the screens centre themselves on it.
        const QRect available = screen->availableGeometry();
        metrics.widthTwips = available.width() * 15 * 100 / m_zoom;
        metrics.heightTwips = available.height() * 15 * 100 / m_zoom;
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
