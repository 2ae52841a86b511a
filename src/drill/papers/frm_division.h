#pragma once

#include "drill/papers/cell_cursor.h"
#include "drill/papers/scratch_paper.h"

#include <array>
#include <string>

namespace drill {

// frmDivision, the long-division paper: the divisor before the bracket, the
// dividend under the bar, the quotient above it with the remainder beside
// it, and eight working rows below for the products and differences. The
// cursor is the white cell the next digit goes to. The quotient and the
// remainder are copied back into the problem screen's two answer boxes.
class FrmDivision : public ScratchPaper
{
public:
    FrmDivision(forms::Application &app, AppState &state, PaperReturn opener);

    void onLoad() override;

    // Writes the expression typed on the problem screen into the paper's
    // number rows: the dividend from the left, the divisor from the right.
    void handOver(const std::string &op, const std::string &first, const std::string &second);

    // Cells of the quotient, the dividend and each working row.
    static constexpr int cellCount = 4;
    static constexpr int workRows = 8;
    // Cursor rows: 1 is the quotient (and the remainder), n + 1 working row n.
    static constexpr int lastRow = workRows + 1;
    // The cursor column of the remainder cell, right of the quotient's ones.
    static constexpr int remainderColumn = -1;

    int cursorRow() const { return m_cursor.row(); }
    int cursorColumn() const { return m_cursor.column(); }

    forms::Shape &shpNote;
    forms::Image &imgSquare;
    forms::ControlArray<forms::Label> lblNote;
    forms::Label &lblAmariTitle;
    forms::Label &lblDots;
    forms::Shape &shpQuotientFrame;
    forms::Shape &shpRemainderFrame;
    forms::ControlArray<forms::Label> lblkotae;
    forms::Label &lblamari;
    forms::ControlArray<forms::Label> lblmondai2;
    forms::Label &lblBracket;
    forms::Line &linBar;
    forms::ControlArray<forms::Label> lblmondai1;
    forms::ControlArray<forms::Label> lblwk1;
    forms::ControlArray<forms::Label> lblwk2;
    forms::ControlArray<forms::Label> lblwk3;
    forms::ControlArray<forms::Label> lblwk4;
    forms::ControlArray<forms::Label> lblwk5;
    forms::ControlArray<forms::Label> lblwk6;
    forms::ControlArray<forms::Label> lblwk7;
    forms::ControlArray<forms::Label> lblwk8;
    // The rules under working rows 1, 3, 5 and 7, by that row's number.
    forms::ControlArray<forms::Line> linRule;
    forms::ControlArray<forms::Button> cmdNum;
    forms::Button &cmdClear;
    forms::Button &cmdCopy;
    forms::Button &cmdCancel;
    forms::Button &cmdHelp;
    forms::Button &cmdForward;
    forms::Button &cmdBack;
    forms::Button &cmdUp;
    forms::Button &cmdDown;

private:
    // Working row n (1 to 8).
    forms::ControlArray<forms::Label> &workRow(int n) const;
    forms::Label &cell(int row, int column) const;
    void writeDigit(const std::string &digit) override;
    void afterDigit() override;
    void clearWork() override;
    void forward() override;
    void back() override;
    bool mayLoseWork() const override;
    void copyInto(const PaperReturn &problem) override;

    std::array<forms::ControlArray<forms::Label> *, workRows + 1> m_workRows {};
    CellCursor m_cursor {
        [this](int row, int column) -> forms::Label & { return cell(row, column); }, 1,
        cellCount - 1};
};

} // namespace drill
