#pragma once

#include "forms/control_array.h"
#include "forms/form.h"

namespace drill {

class Screens;
struct AppState;

// frmSelect, player and mode selection: the child picks a name, then an exam
// (the next topic of the exam order, by way of the island map) or practice
// (any topic, by way of the topic chooser).
class FrmSelect : public forms::Form
{
public:
    FrmSelect(forms::Application &app, Screens &screens);

    void onLoad() override;
    bool onCloseRequest() override;

    forms::Label &lblTitle;
    forms::Label &lblPrompt;
    forms::Frame &fraPlayers;
    forms::ControlArray<forms::OptionButton> optPlayer; // slot s is element s - 1
    forms::Button &cmdExam;
    forms::Button &cmdPractice;
    forms::Button &cmdBack;

private:
    bool pickPlayer();
    void exam();
    void practice();
    void back();

    Screens &m_screens;
    AppState &m_state;
};

} // namespace drill
