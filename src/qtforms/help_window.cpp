#include "qtforms/help_window.h"

#include "qtforms/widgets.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QTextBrowser>

namespace qtforms {

HelpWindow::HelpWindow()
    : QWidget(nullptr, Qt::Window)
    , m_list(new QListWidget(this))
    , m_page(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("ヘルプ"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 2);
    layout->addWidget(m_page, 5);
    forms::Font font;
    font.size = 12;
    m_list->setFont(toQFont(font));
    m_page->setFont(toQFont(font));
    resize(720, 480);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            showTopic(m_list->item(row)->data(Qt::UserRole).toInt());
        }
    });
}

void HelpWindow::open(const std::string &helpFile, int topic)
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
    }
    showTopic(topic);
    show();
    bringToFront(this);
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
    m_page->setPlainText(QString::fromStdString(page->title + "\n\n" + page->body));
    QSignalBlocker block(m_list);
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->data(Qt::UserRole).toInt() == page->number) {
            m_list->setCurrentRow(i);
        }
    }
}

} // namespace qtforms
