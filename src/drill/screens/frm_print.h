#pragma once

#include "forms/control_array.h"
#include "forms/form.h"

#include <cstdint>
#include <functional>
#include <string>

namespace drill {

class Screens;
struct WorksheetRequest;

// frmPrint, the worksheets of the adults' settings: a topic, the number of
// problems and whether the answer pages come with them (or the answer pages
// alone), then printed or saved as a PDF. It is opened from the settings
// screen over it and leaves back to it. The sheet stays the same until the
// adult asks for a new one (新しい問題), so a sheet saved and then printed
// is one sheet; its number (topic, count and seed, as printed on every page)
// stands in a box, where the number of a sheet printed earlier can be typed
// to print or save it, or its answers, again.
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
    // count of counts, the answer pages (with the problems, or alone), and
    // the seed of the sheet.
    int chosenTopic() const;
    int chosenCount() const;
    bool answersChosen() const;
    bool answersOnlyChosen() const;
    std::uint64_t seed() const { return m_seed; }

    forms::Label &lblTitle;
    forms::Label &lblSubtitle;
    forms::Label &lblTopic;
    forms::ListBox &lstTopic;
    forms::Frame &fraCount;
    forms::ControlArray<forms::OptionButton> optCount;
    forms::Frame &fraAnswers;
    forms::ControlArray<forms::OptionButton> optAnswers;
    forms::Label &lblNumber;
    forms::TextBox &txtNumber;
    forms::Button &cmdNew;
    forms::Button &cmdClass;
    forms::Button &cmdPrint;
    forms::Button &cmdSave;
    forms::Button &cmdBack;
    forms::Button &cmdHelp;

private:
    using Offer = std::function<std::string(const WorksheetRequest &request)>;
    void make(const Offer &offer);
    void back();
    void newSheet();
    // The class sheet, offered to be opened once saved.
    void classSheet();
    // The number box written from the choice.
    void showNumber();
    // The choice taken from a number typed into the box, when it is one.
    void numberTyped();

    Screens &m_screens;
    std::function<void()> m_back;
    std::uint64_t m_seed = 1;
};

} // namespace drill
