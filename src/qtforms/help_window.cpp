#include "qtforms/help_window.h"

#include "qtforms/text_fit.h"
#include "qtforms/widgets.h"
#include "qtforms/zoom.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>

namespace qtforms {

namespace {

// A line of the page as HTML, joined with word joiners wherever a break
// would cut a word, so that the page breaks its lines only between words
// and after particles, whatever the window's width.
QString joinWords(const QString &line)
{
    const std::vector<BreakRank> ranks = lineBreaks(line);
    QString joined;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (i > 0 && ranks[static_cast<std::size_t>(i)] < BreakRank::Word && !line[i].isSpace()
            && !line[i - 1].isSpace()) {
            joined += QChar(0x2060);
        }
        joined += line[i];
    }
    return joined.toHtmlEscaped();
}

} // namespace

HelpWindow::HelpWindow()
    : QWidget(nullptr, Qt::Window)
    , m_list(new QListWidget(this))
    , m_page(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("ヘルプ"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 0);
    layout->addWidget(m_page, 1);
    forms::Font font;
    font.size = 12;
    m_list->setFont(toQFont(font, m_zoom));
    m_page->setFont(toQFont(font, m_zoom));
    // The list is made as wide as its longest title.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideNone);
    resize(760, 480);
    // Esc and Ctrl+W close the help, as in every help viewer: while it is
    // open they are the help's, and they reach the screen underneath again
    // only once it is closed (a hidden window's shortcuts are off).
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            showTopic(m_list->item(row)->data(Qt::UserRole).toInt());
        }
    });
}

void HelpWindow::open(const std::string &helpFile, int topic, QWidget *over)
{
    if (helpFile != m_file || m_help.topics().empty()) {
        m_file = helpFile;
        m_help.load(helpFile);
        QSignalBlocker block(m_list);
        m_list->clear();
        for (const auto &[number, entry] : m_help.topics()) {
            auto *item = new QListWidgetItem(QString::fromStdString(entry.title), m_list);
            item->setData(Qt::UserRole, number);
        }
        fitTopicList();
    }
    showTopic(topic);
    if (!isVisible()) {
        placeOver(over);
    }
    if (isMinimized()) {
        showNormal();
    }
    show();
    bringToFront(this);
}

void HelpWindow::setZoom(int percent)
{
    if (percent == m_zoom) {
        return;
    }
    const QSize wasSize = size();
    const QPoint centre = frameGeometry().center();
    const int was = m_zoom;
    m_zoom = percent;
    forms::Font font;
    font.size = 12;
    m_list->setFont(toQFont(font, m_zoom));
    m_page->setFont(toQFont(font, m_zoom));
    resize(wasSize * m_zoom / was);
    if (m_list->count() > 0) {
        fitTopicList();
        showTopic(m_topic);
    }
    if (isVisible()) {
        // Grown or shrunk about its centre, and kept on the screen.
        QRect frame = frameGeometry();
        frame.moveCenter(centre);
        if (QScreen *on = screen()) {
            const QRect available = on->availableGeometry();
            frame.moveLeft(
                std::clamp(frame.left(), available.left(),
                           std::max(available.left(), available.right() - frame.width())));
            frame.moveTop(
                std::clamp(frame.top(), available.top(),
                           std::max(available.top(), available.bottom() - frame.height())));
        }
        move(frame.topLeft());
    }
}

void HelpWindow::fitTopicList()
{
    int widest = 0;
    const QFontMetrics fm(m_list->font());
    for (int i = 0; i < m_list->count(); ++i) {
        widest = std::max(widest, fm.horizontalAdvance(m_list->item(i)->text()));
    }
    // The item's own margins, the frame, and room for a vertical scroll bar.
    const int width
        = widest + 16 + 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width();
    m_list->setFixedWidth(width);
    // The page keeps room for a line of about thirty characters.
    const int page = 30 * QFontMetrics(m_page->font()).horizontalAdvance(u'あ') + 40;
    resize(std::max(width + page, this->width()), height());
}

void HelpWindow::placeOver(QWidget *over)
{
    if (!over || !over->isVisible()) {
        return;
    }
    // Centred over the program window, frame and all; the frame of this
    // window is taken to be like the program window's until it is shown.
    const QRect target = over->frameGeometry();
    const QSize frameExtra = over->frameGeometry().size() - over->geometry().size();
    QRect frame(QPoint(), size() + frameExtra);
    frame.moveCenter(target.center());
    if (QScreen *screen = over->screen()) {
        const QRect available = screen->availableGeometry();
        frame.moveLeft(std::clamp(frame.left(), available.left(),
                                  std::max(available.left(), available.right() - frame.width())));
        frame.moveTop(std::clamp(frame.top(), available.top(),
                                 std::max(available.top(), available.bottom() - frame.height())));
    }
    move(frame.topLeft());
}

QString HelpWindow::pageHtml(const QString &title, const QString &body, int zoomPercent)
{
    static const QRegularExpression leader(QStringLiteral("^\\s*(\\S.*?)\\s*[…‥]{2,}\\s*(\\S.*)$"));
    QString html = QStringLiteral("<h3>%1</h3>").arg(title.toHtmlEscaped());
    QString table;
    QStringList paragraph;
    auto flush = [&] {
        if (!table.isEmpty()) {
            html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">") + table
                + QStringLiteral("</table>");
            table.clear();
        }
        if (!paragraph.isEmpty()) {
            html += QStringLiteral("<p>") + paragraph.join(QStringLiteral("<br>"))
                + QStringLiteral("</p>");
            paragraph.clear();
        }
    };
    for (const QString &line : body.split(u'\n')) {
        const QRegularExpressionMatch m = leader.match(line);
        if (m.hasMatch()) {
            if (!paragraph.isEmpty()) {
                flush();
            }
            table += QStringLiteral("<tr><td style=\"white-space: pre\">%1</td>"
                                    "<td width=\"%3\"></td><td>%2</td></tr>")
                         .arg(joinWords(m.captured(1)), joinWords(m.captured(2)),
                              QString::number(zoom::scaled(16, zoomPercent)));
        } else if (line.trimmed().isEmpty()) {
            flush();
        } else {
            if (!table.isEmpty()) {
                flush();
            }
            if (line.startsWith(u'■')) {
                flush();
                html += QStringLiteral("<p><b>%1</b></p>").arg(joinWords(line));
            } else {
                paragraph << joinWords(line);
            }
        }
    }
    flush();
    return html;
}

void HelpWindow::showTopic(int topic)
{
    // A topic the file lacks shows the contents.
    const forms::HelpFile::Topic *page = m_help.topic(topic);
    if (!page && topic != 0) {
        page = m_help.topic(0);
    }
    m_topic = page ? page->number : 0;
    if (!page) {
        m_page->setPlainText(QStringLiteral("ヘルプのページが見つかりません。"));
        return;
    }
    m_page->setHtml(
        pageHtml(QString::fromStdString(page->title), QString::fromStdString(page->body), m_zoom));
    QSignalBlocker block(m_list);
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->data(Qt::UserRole).toInt() == page->number) {
            m_list->setCurrentRow(i);
        }
    }
}

} // namespace qtforms
