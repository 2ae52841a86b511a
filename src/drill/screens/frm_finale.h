#pragma once

#include "forms/control_array.h"
#include "forms/form.h"

#include <string>

namespace drill {

class Screens;
struct AppState;

// frmFinale, the celebration of a completed lap: a rocket launch under a red
// sun and a congratulation by name, then back to the main menu by itself.
// It takes no input and cannot be left early.
class FrmFinale : public forms::Form
{
public:
    FrmFinale(forms::Application &app, Screens &screens);

    void onLoad() override;
    bool onCloseRequest() override;

    forms::Shape &shpSun;
    forms::ControlArray<forms::Line> linRay;
    forms::Shape &shpPad;
    forms::Image &imgRocket;
    forms::ControlArray<forms::Image> image1;
    forms::Line &linTrail;
    forms::Label &lblSetsumei;
    forms::Label &lblName;
    forms::Timer &timer1;

private:
    void launch();
    std::string picture(const char *file) const;

    Screens &m_screens;
    AppState &m_state;
};

} // namespace drill
