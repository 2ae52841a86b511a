#pragma once

#include "forms/control_array.h"
#include "forms/form.h"
#include "forms/pad_keys.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace drill {

struct AppState;

// How a paper hands its work back to the screen that opened it (the problem
// screen, hidden while the paper is open), without knowing that screen: its
// answer boxes by number, what happens once an answer is copied, and how it
// is shown again.
struct PaperReturn
{
    // The opener's form id: the problem screen's clock runs on while it is
    // hidden, and once it has gone to grading the paper reaches it no more.
    std::uint64_t openerId = 0;
    std::function<std::string(int box)> answer;
    std::function<void(int box, const std::string &text)> setAnswer;
    std::function<void()> answerCopied;
    std::function<void()> show;
};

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
    ScratchPaper(forms::Application &app, AppState &state, PaperReturn opener, std::string name);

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
    virtual void copyInto(const PaperReturn &problem) = 0;

private:
    void digitKey(int i);
    void copyAnswer();
    void cancel();
    void returnToProblem();
    bool problemStillOpen() const;

    AppState &m_state;
    PaperReturn m_opener;
    std::optional<Keys> m_keys;
    forms::PadKeys m_padKeys;
};

} // namespace drill
