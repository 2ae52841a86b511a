#pragma once

#include "forms/help_file.h"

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
    void open(const std::string &helpFile, int topic);
    int currentTopic() const { return m_topic; }

private:
    void showTopic(int topic);

    forms::HelpFile m_help;
    std::string m_file;
    QListWidget *m_list;
    QTextBrowser *m_page;
    int m_topic = 0;
};

} // namespace qtforms
