#pragma once

#include "forms/control_array.h"
#include "forms/form.h"

#include <functional>
#include <string>

namespace drill {

class Screens;

// frmPrint, the worksheets of the adults' settings: a topic, the number of
// problems and whether the answer pages come with them, then printed or
// saved as a PDF. It is opened from the settings screen over it and leaves
// back to it; each press makes a new sheet.
class FrmPrint : public forms::Form
{
public:
    // The problem counts offered, in the order of their option buttons.
    static constexpr int counts[] = {10, 20, 30};
    static constexpr int helpTopic = 324;

    // onBack shows the screen the prints were opened from.
    FrmPrint(forms::Application &app, Screens &screens, std::function<void()> onBack);

    void onLoad() override;
    bool onCloseRequest() override;

    // The choice as it stands: a topic 1 to 40 (0 while none is chosen), a
    // count of counts, and the answer pages.
    int chosenTopic() const;
    int chosenCount() const;
    bool answersChosen() const;

    forms::Label &lblTitle;
    forms::Label &lblSubtitle;
    forms::Label &lblTopic;
    forms::ListBox &lstTopic;
    forms::Frame &fraCount;
    forms::ControlArray<forms::OptionButton> optCount;
    forms::Frame &fraAnswers;
    forms::ControlArray<forms::OptionButton> optAnswers;
    forms::Button &cmdPrint;
    forms::Button &cmdSave;
    forms::Button &cmdBack;
    forms::Button &cmdHelp;

private:
    using Offer = std::function<std::string(int topic, int count, bool answers)>;
    void make(const Offer &offer);
    void back();

    Screens &m_screens;
    std::function<void()> m_back;
};

} // namespace drill
