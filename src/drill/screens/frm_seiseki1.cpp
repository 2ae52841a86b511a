/*
 * Shows every registered player's laps, level, place and exam and practice counts in one grid,
 * filled on each load. Clicking a player's row stores that player as AppState::currentPlayer, with
 * the name, and opens the history screen. The back button, Esc and the close box all return to the
 * menu.
 */
#include "drill/screens/frm_seiseki1.h"

#include "drill/core/app_state.h"
#include "drill/core/data_files.h"
#include "drill/core/score_texts.h"
#include "drill/core/start_up.h"
#include "drill/screens/screens.h"
#include "drill/style/screen_style.h"
#include "platform/numbers.h"

namespace drill {

FrmSeiseki1::FrmSeiseki1(forms::Application &app, Screens &screens)
    : Form(app, "frmSeiseki1")
    , lblTitle(add<forms::Label>("lblTitle"))
    , lblSubtitle(add<forms::Label>("lblSubtitle"))
    , msgSeiseki(add<forms::Grid>("msgSeiseki"))
    , lblHint(add<forms::Label>("lblHint"))
    , cmdBack(add<forms::Button>("cmdBack"))
    , m_screens(screens)
    , m_state(screens.state())
{
    setCaption(programCaption);

    placeTitle(lblTitle);
    placeLabel(lblSubtitle, 480, 840, 6375, 375, "みんな の せいせきひょう", 13.5);

    msgSeiseki.move(120, 1440, 9255, 4695);
    msgSeiseki.setAccessibleName("みんな の せいせきひょう");
    msgSeiseki.setRows(gridRows);
    msgSeiseki.setCols(gridCols);
    msgSeiseki.setFixedRows(1);
    msgSeiseki.setFixedCols(1);
    msgSeiseki.setTag("1");
    // Clicks are handled by row only; clickRow reads the row under the mouse.
    msgSeiseki.onClick = [this] { clickRow(); };

    placeLabel(lblHint, 120, 6240, 9255, 375,
               "名前をマウスでおすと、もっとくわしいせいせきが見られるよ。");

    placeButton(cmdBack, 7320, 240, 1455, 495, "もどる", 12);
    cmdBack.onClick = [this] { back(); };
    // Esc goes back as well.
    cmdBack.setCancel(true);
}

void FrmSeiseki1::onLoad()
{
    layoutScreen();
    layoutGrid();
    fillGrid();
}

bool FrmSeiseki1::onCloseRequest()
{
    // back() unloads the form itself, so the close request is refused here.
    back();
    return false;
}

std::string FrmSeiseki1::placeName(int progress)
{
    // All the work is done by stationPlaceName.
    return stationPlaceName(progress);
}

void FrmSeiseki1::layoutGrid()
{
    // Set after layoutScreen, which would otherwise scale it with the display.
    msgSeiseki.setFontSize(11.25);
    msgSeiseki.setCellVCenter(true);

    // Shares of the grid's own width; げんざいち takes what the others leave.
    const int w = msgSeiseki.width();
    const int h = msgSeiseki.height();
    // The 0 for column 3 is replaced just below by w minus 66 percent of w, which is 34 percent.
    const int percent[gridCols] = {16, 9, 7, 0, 9, 6, 12, 6};
    for (int c = 0; c < gridCols; ++c) {
        msgSeiseki.setColWidth(c, w * percent[c] / 100);
    }
    msgSeiseki.setColWidth(3, w - w * 66 / 100);
    // Every row gets the same height, rounded half to even. With h = 4695 and six rows, 782.5
    // becomes 782.
    const int rowHeight = static_cast<int>(platform::roundHalfEven(h / double(gridRows)));
    for (int r = 0; r < gridRows; ++r) {
        msgSeiseki.setRowHeight(r, rowHeight);
    }

    // Names and places read from the left, the numbers line up on the right.
    for (int r = 0; r < gridRows; ++r) {
        for (int c = 0; c < gridCols; ++c) {
            // Columns 0 and 3 hold text; the heading row is centred whatever the column.
            const bool text = c == 0 || c == 3;
            msgSeiseki.setCellAlignment(r, c,
                                        r == 0     ? forms::Alignment::Center
                                            : text ? forms::Alignment::Left
                                                   : forms::Alignment::Right);
        }
    }
}

void FrmSeiseki1::fillGrid()
{
    // Redraw is off while many cells change, and on again at the end.
    msgSeiseki.setRedraw(false);
    const char *headings[gridCols] = {"名前",       "しゅう回数", "ﾚﾍﾞﾙ",           "げんざいち",
                                      "しけん回数", "ごうかく",   "れんしゅう回数", "ごうかく"};
    for (int c = 0; c < gridCols; ++c) {
        msgSeiseki.setTextMatrix(0, c, headings[c]);
    }
    // All player rows are cleared first, so rows beyond playerCount stay blank.
    for (int r = 1; r < gridRows; ++r) {
        for (int c = 0; c < gridCols; ++c) {
            msgSeiseki.setTextMatrix(r, c, "");
        }
    }
    // At most gridRows − 1 players fit, one per row below the heading, and row s shows slot s.
    for (int s = 1; s <= m_state.playerCount && s < gridRows; ++s) {
        const PlayerRecord &p = m_state.players[static_cast<std::size_t>(s)];
        msgSeiseki.setTextMatrix(s, 0, playerNameText(p));
        msgSeiseki.setTextMatrix(s, 1,
                                 p.Laps != 0 ? " " + platform::decimal(p.Laps) + "しゅう" : "");
        msgSeiseki.setTextMatrix(s, 2, platform::decimal(p.Progress));
        msgSeiseki.setTextMatrix(s, 3, placeName(p.Progress));
        msgSeiseki.setTextMatrix(s, 4, platform::decimal(p.ExamCount));
        msgSeiseki.setTextMatrix(s, 5, platform::decimal(p.ExamPassed));
        msgSeiseki.setTextMatrix(s, 6, platform::decimal(p.PracticeCount));
        msgSeiseki.setTextMatrix(s, 7, platform::decimal(p.PracticePassed));
    }
    msgSeiseki.setRedraw(true);
}

void FrmSeiseki1::clickRow()
{
    // Row 0 (the heading) and the blank rows past playerCount do nothing when clicked.
    const int r = msgSeiseki.mouseRow();
    if (r < 1 || r > m_state.playerCount) {
        return;
    }
    m_state.currentPlayer = r;
    m_state.currentPlayerName = playerNameText(m_state.players[static_cast<std::size_t>(r)]);
    m_screens.showHistory();
    unload();
}

void FrmSeiseki1::back()
{
    // The menu is shown before this form unloads.
    m_screens.showMenu();
    unload();
}

} // namespace drill
