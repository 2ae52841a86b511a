#pragma once

#include "drill/papers/cell_cursor.h"
#include "drill/papers/scratch_paper.h"

#include <string>

namespace drill {

// frmMultiple, the column paper for multiplication by a two-digit number:
// the two numbers, two rows for the partial products and the answer row in a
// red frame. The cursor is the white cell the next digit goes to; it moves
// by column and by row, or to a cell the child clicks. The answer row is
// copied back into the problem screen's first answer box.
class FrmMultiple : public ScratchPaper
{
public:
    FrmMultiple(forms::Application &app, AppState &state, PaperReturn opener);

    void onLoad() override;

    // Writes the expression typed on the problem screen into the paper's
    // number rows (and its sign).
    void handOver(const std::string &op, const std::string &first, const std::string &second);

    // Cells of each number row and of each working row; cell 0 is the ones.
    static constexpr int numberCells = 4;
    static constexpr int rowCells = 5;
    // The cursor rows: the two partial products, then the answer.
    static constexpr int firstRow = 1;
    static constexpr int answerRow = 3;

    int cursorRow() const { return m_cursor.row(); }
    int cursorColumn() const { return m_cursor.column(); }

    forms::ControlArray<forms::Label> lblmondai1;
    forms::ControlArray<forms::Label> lblmondai2;
    forms::Label &lblkigou;
    forms::ControlArray<forms::Line> linRule;
    forms::ControlArray<forms::Label> lblwk1;
    forms::ControlArray<forms::Label> lblwk2;
    forms::Shape &shpAnswerFrame;
    forms::ControlArray<forms::Label> lblkotae;
    forms::Label &lblNote;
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
    forms::Label &cell(int row, int column) const;
    void writeDigit(const std::string &digit) override;
    void afterDigit() override;
    void clearWork() override;
    void forward() override;
    void back() override;
    bool mayLoseWork() const override;
    void copyInto(const PaperReturn &problem) override;

    CellCursor m_cursor {
        [this](int row, int column) -> forms::Label & { return cell(row, column); }, firstRow, 0};
};

} // namespace drill
