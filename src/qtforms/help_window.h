#pragma once

#include "forms/help_file.h"

#include <QString>
#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace qtforms {

// The help viewer: the topics of the help file on the left, the chosen
// page on the right. Topic 0 is the contents.
class HelpWindow : public QWidget
{
public:
    HelpWindow();
    // Shows the topic and brings the window to the front with the focus;
    // a window not yet shown opens centred over the given one.
    void open(const std::string &helpFile, int topic, QWidget *over = nullptr);
    int currentTopic() const { return m_topic; }
    // Draws the window at a zoom (per cent): its lettering, its size and
    // the page.
    void setZoom(int percent);

    // A page as the window shows it: headings marked, and lines of the
    // form "term …… what it does" set as two columns.
    static QString pageHtml(const QString &title, const QString &body, int zoomPercent = 100);

private:
    void showTopic(int topic);
    void fitTopicList();
    void placeOver(QWidget *over);

    forms::HelpFile m_help;
    std::string m_file;
    QListWidget *m_list;
    QTextBrowser *m_page;
    int m_topic = 0;
    int m_zoom = 100;
};

} // namespace qtforms
