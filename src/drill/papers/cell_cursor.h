#pragma once

#include "forms/control.h"

#include <functional>
#include <utility>

namespace drill {

// The cursor of the papers that move it by row as well as by column: the one
// cell drawn white, where the next digit goes. Every move remembers where the
// cursor was, so that showing it can take the white away from that cell:
// exactly one cell is white at any time.
class CellCursor
{
public:
    using CellAt = std::function<forms::Label &(int row, int column)>;

    CellCursor(CellAt cellAt, int row, int column)
        : m_cellAt(std::move(cellAt))
        , m_row(row)
        , m_column(column)
        , m_previousRow(row)
        , m_previousColumn(column)
    { }

    int row() const { return m_row; }
    int column() const { return m_column; }
    forms::Label &cell() const { return m_cellAt(m_row, m_column); }

    void moveTo(int row, int column)
    {
        m_previousRow = m_row;
        m_previousColumn = m_column;
        m_row = row;
        m_column = column;
        show();
    }

    void toRow(int row) { moveTo(row, m_column); }
    void toColumn(int column) { moveTo(m_row, column); }

    // Back to where the paper starts. The earlier cell is forgotten rather
    // than cleared: the paper does this when it loads, and after clearing
    // every cell itself.
    void reset(int row, int column)
    {
        m_row = m_previousRow = row;
        m_column = m_previousColumn = column;
        show();
    }

    // One column to the left, towards the higher places; in the highest of
    // the row's cells the cursor stays.
    void forward(int cells) { toColumn(m_column < cells - 1 ? m_column + 1 : m_column); }

private:
    void show()
    {
        cell().setBackStyle(forms::BackStyle::Opaque);
        if (m_previousRow != m_row || m_previousColumn != m_column) {
            m_cellAt(m_previousRow, m_previousColumn).setBackStyle(forms::BackStyle::Transparent);
        }
    }

    CellAt m_cellAt;
    int m_row;
    int m_column;
    int m_previousRow;
    int m_previousColumn;
};

} // namespace drill
