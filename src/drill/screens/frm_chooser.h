#pragma once

#include "drill/core/recommend.h"
#include "forms/control_array.h"
#include "forms/form.h"

#include <vector>

namespace drill {

class Screens;
struct AppState;

// frmChooser, the practice topic chooser: the 40 topics in exam order,
// twelve to a page, each beside its order position. Beside the topics it
// marks what the child's own records recommend practising today (おすすめ),
// with the reason in a word, and the button おすすめ starts the first of them;
// both are shown only when there is a recommendation.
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
    // The recommendation's star before the number and its reason after the
    // topic, row by row.
    forms::ControlArray<forms::Label> lblMark;
    forms::ControlArray<forms::Label> lblReason;
    forms::Button &cmdOsusume;

    const std::vector<Recommendation> &recommendations() const { return m_recommendations; }

private:
    void readRecommendations();
    void fillPage();
    void choose(int i);
    void start(int topic);
    void back();

    Screens &m_screens;
    AppState &m_state;
    int m_page = 1;
    std::vector<Recommendation> m_recommendations;
};

} // namespace drill
