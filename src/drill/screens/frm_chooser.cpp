/*
 * Lists the topics page by page as numbered buttons, stars the recommended ones with their reason,
 * and starts a practice drill of the chosen topic. fillPage fills the rows from topicOrder by
 * m_page, and each number label keeps its position number, which choose reads back at click time.
 * Recommendations are read once per load, for the current player and today's day.
 */
#include "drill/screens/frm_chooser.h"

#include "drill/core/app_state.h"
#include "drill/core/start_up.h"
#include "drill/generators/topics.h"
#include "drill/screens/screens.h"
#include "drill/style/screen_style.h"
#include "forms/application.h"
#include "forms/clock.h"
#include "platform/numbers.h"

#include <algorithm>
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
    , lblMark(*this, "lblMark")
    , lblReason(*this, "lblReason")
    , cmdOsusume(add<forms::Button>("cmdOsusume"))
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
        // The row index is captured, not a topic, so after paging the same button starts whatever
        // topic its row now shows.
        button.onClick = [this, i] { choose(i); };
        // In the free margins: the star left of the number, the reason right
        // of the topic, to the screen's edge.
        forms::Label &mark = lblMark.add(i);
        placeLabel(mark, 120, 1440 + 360 * i, 360, 360, "★", 12, forms::colors::yellow);
        mark.setAlignment(forms::Alignment::Center);
        mark.setVisible(false);
        forms::Label &reason = lblReason.add(i);
        placeLabel(reason, 8580, 1440 + 360 * i + 45, 1110, 315, "", 9, forms::colors::yellow);
        reason.setVisible(false);
    }

    auto button = [](forms::Button &b, int left, const char *caption) {
        placeButton(b, left, 6000, 1695, 495, caption, 12);
    };
    button(cmdPrev, 1320, "前のページ");
    button(cmdNext, 3240, "次のページ");
    button(cmdBack, 6840, "もどる");
    // Esc goes back as well.
    cmdBack.setCancel(true);
    // Between 次のページ and もどる.
    button(cmdOsusume, 5040, "おすすめ");
    cmdOsusume.setVisible(false);
    cmdOsusume.onClick = [this] {
        if (!m_recommendations.empty()) {
            // Starts the first recommendation directly, without the range check that choose makes.
            start(m_recommendations.front().topic);
        }
    };

    cmdNext.onClick = [this] {
        ++m_page;
        fillPage();
        cmdPrev.setVisible(true);
        cmdPrev.setEnabled(true);
        // The next key hides itself on the last page and the previous key on page 1, so m_page
        // stays within 1 to pages.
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
    readRecommendations();
    cmdOsusume.setVisible(!m_recommendations.empty());
    cmdOsusume.setEnabled(!m_recommendations.empty());
    // Every load starts again at page 1 with no previous page.
    m_page = 1;
    fillPage();
    cmdNext.setVisible(true);
    cmdNext.setEnabled(true);
    cmdPrev.setVisible(false);
    cmdPrev.setEnabled(false);
}

void FrmChooser::readRecommendations()
{
    // A record file that cannot be read recommends nothing: the chooser
    // works as ever.
    m_recommendations
        = playerRecommendations(m_state, m_state.currentPlayer, dayOf(app().clock().localNow()))
              .value_or(std::vector<Recommendation> {});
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
        // Positions start at 1, so topicOrder's entry 0 is never shown.
        const int k = perPage * (m_page - 1) + i + 1;
        lblMondai(i).setCaption(platform::decimal(k));
        cmdMondai(i).setCaption(topicName(m_state.topicOrder[static_cast<std::size_t>(k)].Topic));
        lblMondai(i).setVisible(true);
        cmdMondai(i).setVisible(true);
        cmdMondai(i).setEnabled(true);
        const int topic = m_state.topicOrder[static_cast<std::size_t>(k)].Topic;
        const auto found = std::find_if(m_recommendations.begin(), m_recommendations.end(),
                                        [&](const Recommendation &r) { return r.topic == topic; });
        const bool marked = found != m_recommendations.end();
        lblMark(i).setVisible(marked);
        lblReason(i).setCaption(marked ? recommendMark(found->reason) : "");
        lblReason(i).setVisible(marked);
    }
    // Rows past shown left the loop above through continue before their star and reason were set,
    // so both are hidden here.
    for (int i = shown; i < perPage; ++i) {
        lblMark(i).setVisible(false);
        lblReason(i).setVisible(false);
    }
}

void FrmChooser::choose(int i)
{
    // The position is read back from the number label; a caption outside 1 to topicCount does
    // nothing.
    const int k = static_cast<int>(platform::leadingNumber(lblMondai(i).caption(), false));
    if (k < 1 || k > topicCount) {
        return;
    }
    const int topic = m_state.topicOrder[static_cast<std::size_t>(k)].Topic;
    // An order entry that names no topic (a damaged order file) leads nowhere.
    if (topic < firstTopic || topic > lastTopic) {
        return;
    }
    start(topic);
}

void FrmChooser::start(int topic)
{
    // Review mode is cleared and practice mode set before the problem screen opens, and this
    // screen unloads only after that.
    m_state.currentTopic = topic;
    m_state.reviewMode = false;
    m_state.drillMode = DrillMode::Practice;
    m_screens.showProblemScreen();
    unload();
}

} // namespace drill
