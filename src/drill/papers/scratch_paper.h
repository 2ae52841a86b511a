#pragma once

#include "forms/control_array.h"
#include "forms/form.h"
#include "forms/pad_keys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drill {

class FrmMondai1;
class Screens;
struct AppState;

// A label on a paper: the lettering of the screens, on the teal ground.
void placeOnPaper(forms::Label &l, int left, int top, int width, int height,
                  std::string_view caption, double size, forms::Color color);

// What the three scratch papers have in common: the dark teal ground, the
// title, the digit pad with "消す", "答えをコピー", "やめる" and "？", the
// arrows that move the cursor, and the way back to the problem screen that
// opened the paper. Each paper lays out its own rows and says where a digit
// goes, how the cursor moves and what is copied back.
class ScratchPaper : public forms::Form
{
public:
    bool onCloseRequest() override;
    bool onKey(forms::Key key) override;

    forms::Label &lblTitle;

protected:
    ScratchPaper(forms::Application &app, Screens &screens, FrmMondai1 &problem, std::string name);

    // The pad and its buttons, which every paper makes last (after its
    // rows), so they keep their place in its order of controls.
    struct Keys
    {
        forms::ControlArray<forms::Button> &cmdNum;
        forms::Button &cmdClear;
        forms::Button &cmdCopy;
        forms::Button &cmdCancel;
        forms::Button &cmdHelp;
        forms::Button &cmdForward;
        forms::Button &cmdBack;
        // The papers that move the cursor by row as well.
        forms::Button *cmdUp = nullptr;
        forms::Button *cmdDown = nullptr;
    };

    // Places the pad and its buttons and wires them to the hooks below.
    void setUpKeys(const Keys &keys);
    forms::Picture picture(const char *file) const;
    void placeArrow(forms::Button &arrow, int left, int top, int width, const char *file);

    // Writes a number typed on the problem screen into a row, from its ones
    // cell (cell 0) leftwards.
    static void writeNumber(forms::ControlArray<forms::Label> &row, const std::string &number,
                            int cells);
    // The digits of a row, highest place first.
    static std::string readNumber(const forms::ControlArray<forms::Label> &row, int cells);

    // Writes a digit into the cursor cell.
    virtual void writeDigit(const std::string &digit) = 0;
    // Moves on after a digit is written.
    virtual void afterDigit() = 0;
    // "消す": what the child wrote goes, the problem's numbers stay.
    virtual void clearWork() = 0;
    // The hands: the cursor one column left, towards the higher places, or
    // one column right.
    virtual void forward() = 0;
    virtual void back() = 0;
    // Whether the cursor stands where leaving could lose some work.
    virtual bool mayLoseWork() const = 0;
    // Writes the paper's answer into the problem screen's answer boxes.
    virtual void copyInto(FrmMondai1 &problem) = 0;

private:
    void digitKey(int i);
    void copyAnswer();
    void cancel();
    void returnToProblem();
    FrmMondai1 *problemScreen() const;

    AppState &m_state;
    FrmMondai1 *m_problem;
    std::uint64_t m_problemId;
    std::optional<Keys> m_keys;
    forms::PadKeys m_padKeys;
};

} // namespace drill
