#pragma once

#include "drill/papers/scratch_paper.h"

#include <string>

namespace drill {

// frmCalc, the column paper for addition, subtraction and multiplication by
// a one-digit number: the two numbers of the expression in columns, one
// answer row the child fills from the ones column leftwards, and a mark under
// the column the next digit goes to. The answer is copied back into the
// problem screen's first answer box.
class FrmCalc : public ScratchPaper
{
public:
    FrmCalc(forms::Application &app, AppState &state, PaperReturn opener);

    void onLoad() override;

    // Writes the expression typed on the problem screen into the paper's
    // number rows (and its sign).
    void handOver(const std::string &op, const std::string &first, const std::string &second);

    // Every row has this many cells, cell 0 being the ones column.
    static constexpr int cellCount = 5;

    int cursorColumn() const { return m_cursorColumn; }

    forms::ControlArray<forms::Label> lblmondai1;
    forms::ControlArray<forms::Label> lblmondai2;
    forms::Label &lblkigou;
    forms::Line &linRule;
    forms::ControlArray<forms::Label> lblkotae;
    forms::ControlArray<forms::Image> imgMark;
    forms::ControlArray<forms::Button> cmdNum;
    forms::Button &cmdClear;
    forms::Button &cmdCopy;
    forms::Button &cmdCancel;
    forms::Button &cmdHelp;
    forms::Button &cmdForward;
    forms::Button &cmdBack;

private:
    void writeDigit(const std::string &digit) override;
    void afterDigit() override;
    void clearWork() override;
    void forward() override;
    void back() override;
    bool mayLoseWork() const override;
    void copyInto(const PaperReturn &problem) override;
    void moveCursor(int column);

    int m_cursorColumn = 0;
};

} // namespace drill
