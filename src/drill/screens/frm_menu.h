#pragma once

#include "forms/form.h"

namespace drill {

class Screens;

// frmMenu, the main menu: the hub every screen returns to, and the only way
// the program ends (saving the player file).
class FrmMenu : public forms::Form
{
public:
    FrmMenu(forms::Application &app, Screens &screens);

    void onLoad() override;
    bool onCloseRequest() override;

private:
    void endProgram();

    Screens &m_screens;
    forms::Label &m_title;
};

} // namespace drill
