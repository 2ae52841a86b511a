/*
 * Shows the drill just ended in an eleven-row grid, with a heading row and one row per problem,
 * filled from AppState when the form loads. Both the back button and a close request return to the
 * menu and unload the form.
 */
#include "drill/screens/frm_answers.h"

#include "drill/core/app_state.h"
#include "drill/core/start_up.h"
#include "drill/screens/screens.h"
#include "platform/numbers.h"

namespace drill {

FrmAnswers::FrmAnswers(forms::Application &app, Screens &screens)
    : Form(app, "frmAnswers")
    , grdAnswers(add<forms::Grid>("grdAnswers"))
    , cmdBack(add<forms::Button>("cmdBack"))
    , m_screens(screens)
    , m_state(screens.state())
{
    setCaption(programCaption);
    auto &title = add<forms::Label>("lblTitle");
    title.move(240, 120, 4575, 495);
    title.setCaption(messageTitle);
    title.setForeColor(forms::colors::yellow);
    title.setFontSize(18);
    title.setFontBold(true);
    title.setTag("1");
    grdAnswers.move(360, 960, 8895, 4935);
    grdAnswers.setRows(11);
    grdAnswers.setCols(4);
    grdAnswers.setFontSize(9);
    grdAnswers.setTag("1");
    cmdBack.move(7560, 6120, 1455, 495);
    cmdBack.setCaption("もどる");
    cmdBack.setFontSize(12);
    cmdBack.setFontBold(true);
    cmdBack.setTag("1");
    cmdBack.onClick = [this] { back(); };
}

void FrmAnswers::onLoad()
{
    layoutScreen();
    const int w = grdAnswers.width();
    // Column widths are 5, 55, 20 and 20 percent with integer division; a width of 8895 gives 444,
    // 4892, 1779 and 1779.
    const int widths[] = {w * 5 / 100, w * 55 / 100, w * 20 / 100, w * 20 / 100};
    const char *headings[] = {"No", "問題", "正しい答え", "きみの答え"};
    for (int c = 0; c < 4; ++c) {
        grdAnswers.setColWidth(c, widths[c]);
        grdAnswers.setTextMatrix(0, c, headings[c]);
    }
    for (int r = 0; r < 11; ++r) {
        grdAnswers.setRowHeight(r, grdAnswers.height() / 11);
    }
    for (int n = 1; n <= problemsPerDrill; ++n) {
        const auto i = static_cast<std::size_t>(n);
        grdAnswers.setTextMatrix(n, 0, platform::decimal(n));
        grdAnswers.setTextMatrix(n, 1, " " + m_state.problemSummary[i]);
        std::string right = m_state.correctAnswer[1][i];
        std::string given = m_state.givenAnswer[1][i];
        // Two-part answers are joined with "..." in both columns whenever either second part is
        // non-empty.
        if (!m_state.correctAnswer[2][i].empty() || !m_state.givenAnswer[2][i].empty()) {
            right += "..." + m_state.correctAnswer[2][i];
            given += "..." + m_state.givenAnswer[2][i];
        }
        grdAnswers.setTextMatrix(n, 2, right);
        // Problems past answeredCount show the right answer but an empty given answer.
        grdAnswers.setTextMatrix(n, 3, n <= m_state.answeredCount ? given : "");
    }
}

bool FrmAnswers::onCloseRequest()
{
    back();
    return false;
}

void FrmAnswers::back()
{
    m_screens.showMenu();
    unload();
}

} // namespace drill
