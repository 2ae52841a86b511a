#pragma once

#include "forms/form.h"

namespace drill {

class Screens;
struct AppState;

// frmAnswers: lists the ten problems of the drill just ended with the right
// and the given answers; stands where grading will stand.
class FrmAnswers : public forms::Form
{
public:
    FrmAnswers(forms::Application &app, Screens &screens);
    void onLoad() override;
    bool onCloseRequest() override;

    forms::Grid &grdAnswers;
    forms::Button &cmdBack;

private:
    void back();
    Screens &m_screens;
    AppState &m_state;
};

} // namespace drill
