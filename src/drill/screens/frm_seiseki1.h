#pragma once

#include "forms/form.h"

#include <string>

namespace drill {

class Screens;
struct AppState;

// frmSeiseki1, everyone's scores: one row per registered player with laps,
// level, place on the island and the exam and practice counts. A click on a
// player's row opens that player's history.
class FrmSeiseki1 : public forms::Form
{
public:
    FrmSeiseki1(forms::Application &app, Screens &screens);

    void onLoad() override;
    // The close box acts as "もどる".
    bool onCloseRequest() override;

    static constexpr int gridRows = 6;
    static constexpr int gridCols = 8;

    // The text of the column げんざいち for a Progress value; empty for a
    // value with no place.
    static std::string placeName(int progress);

    forms::Label &lblTitle;
    forms::Label &lblSubtitle;
    forms::Grid &msgSeiseki;
    forms::Label &lblHint;
    forms::Button &cmdBack;

private:
    void layoutGrid();
    void fillGrid();
    void clickRow();
    void back();

    Screens &m_screens;
    AppState &m_state;
};

} // namespace drill
