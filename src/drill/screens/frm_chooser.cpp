#include "drill/screens/frm_chooser.h"

#include "drill/core/app_state.h"
#include "drill/core/start_up.h"
#include "drill/generators/topics.h"
#include "drill/screens/screens.h"
#include "drill/style/screen_style.h"
#include "platform/numbers.h"

#include <cmath>

namespace drill {

FrmChooser::FrmChooser(forms::Application &app, Screens &screens)
    : Form(app, "frmChooser")
    , lblTitle(add<forms::Label>("lblTitle"))
    , lblLine(add<forms::Label>("lblLine"))
    , cmdMondai(*this, "cmdMondai")
    , lblMondai(*this, "lblMondai")
    , cmdPrev(add<forms::Button>("cmdPrev"))
    , cmdNext(add<forms::Button>("cmdNext"))
    , cmdBack(add<forms::Button>("cmdBack"))
    , m_screens(screens)
    , m_state(screens.state())
{
    setCaption(programCaption);
    setCloseBox(false);

    placeTitle(lblTitle);
    placeLabel(lblLine, 480, 840, 8415, 375, "れんしゅうするもんだいの、しゅるいをえらぼう。",
               13.5);

    for (int i = 0; i < perPage; ++i) {
        forms::Label &number = lblMondai.add(i);
        number.move(480, 1440 + 360 * i, 735, 360);
        number.setAlignment(forms::Alignment::Right);
        number.setForeColor(forms::colors::white);
        number.setFontSize(12);
        number.setFontBold(true);
        number.setTag("1");
        forms::Button &button = cmdMondai.add(i);
        button.move(1320, 1440 + 360 * i, 7215, 360);
        button.setFontSize(12);
        button.setTag("1");
        button.onClick = [this, i] { choose(i); };
    }

    auto button = [](forms::Button &b, int left, const char *caption) {
        placeButton(b, left, 6000, 1695, 495, caption, 12);
    };
    button(cmdPrev, 1320, "前のページ");
    button(cmdNext, 3240, "次のページ");
    button(cmdBack, 6840, "もどる");
    // Esc goes back as well.
    cmdBack.setCancel(true);

    cmdNext.onClick = [this] {
        ++m_page;
        fillPage();
        cmdPrev.setVisible(true);
        cmdPrev.setEnabled(true);
        if (m_page == pages) {
            cmdNext.setVisible(false);
        }
    };
    cmdPrev.onClick = [this] {
        --m_page;
        fillPage();
        cmdNext.setVisible(true);
        cmdNext.setEnabled(true);
        if (m_page == 1) {
            cmdPrev.setVisible(false);
        }
    };
    cmdBack.onClick = [this] { back(); };
}

bool FrmChooser::onCloseRequest()
{
    // No close box, but the desktop may still close the window: that is
    // "もどる", never a way out of the program past the menu.
    back();
    return false;
}

void FrmChooser::back()
{
    m_screens.showMenu();
    unload();
}

void FrmChooser::onLoad()
{
    layoutScreen();
    m_page = 1;
    fillPage();
    cmdNext.setVisible(true);
    cmdNext.setEnabled(true);
    cmdPrev.setVisible(false);
    cmdPrev.setEnabled(false);
}

void FrmChooser::fillPage()
{
    // Page 4 holds the four positions 37 to 40.
    const int shown = std::min(perPage, topicCount - perPage * (m_page - 1));
    for (int i = 0; i < perPage; ++i) {
        if (i >= shown) {
            lblMondai(i).setVisible(false);
            cmdMondai(i).setVisible(false);
            continue;
        }
        const int k = perPage * (m_page - 1) + i + 1;
        lblMondai(i).setCaption(platform::decimal(k));
        cmdMondai(i).setCaption(topicName(m_state.topicOrder[static_cast<std::size_t>(k)].Topic));
        lblMondai(i).setVisible(true);
        cmdMondai(i).setVisible(true);
        cmdMondai(i).setEnabled(true);
    }
}

void FrmChooser::choose(int i)
{
    const int k = static_cast<int>(platform::leadingNumber(lblMondai(i).caption(), false));
    if (k < 1 || k > topicCount) {
        return;
    }
    const int topic = m_state.topicOrder[static_cast<std::size_t>(k)].Topic;
    // An order entry that names no topic (a damaged order file) leads nowhere.
    if (topic < firstTopic || topic > lastTopic) {
        return;
    }
    m_state.currentTopic = topic;
    m_state.reviewMode = false;
    m_state.drillMode = DrillMode::Practice;
    m_screens.showProblemScreen();
    unload();
}

} // namespace drill
