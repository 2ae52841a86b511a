#pragma once

#include "forms/control_array.h"
#include "forms/form.h"

namespace drill {

class Screens;
struct AppState;

// frmChooser, the practice topic chooser: the 40 topics in exam order,
// twelve to a page, each beside its order position.
class FrmChooser : public forms::Form
{
public:
    FrmChooser(forms::Application &app, Screens &screens);

    void onLoad() override;
    bool onCloseRequest() override;

    static constexpr int perPage = 12;
    static constexpr int pages = 4;
    int chooserPage() const { return m_page; }

    forms::Label &lblTitle;
    forms::Label &lblLine;
    forms::ControlArray<forms::Button> cmdMondai;
    forms::ControlArray<forms::Label> lblMondai;
    forms::Button &cmdPrev;
    forms::Button &cmdNext;
    forms::Button &cmdBack;

private:
    void fillPage();
    void choose(int i);
    void back();

    Screens &m_screens;
    AppState &m_state;
    int m_page = 1;
};

} // namespace drill
