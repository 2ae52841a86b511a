/*
 * Implements the control hierarchy. Its shared base keeps geometry, look and state, and reports
 * every real change through touch to the owning form and application. Each control gets a
 * process-wide id and registers with the application while it exists; timers also register as
 * timers. The kinds add their own data: list items with item data and a selection, grid cells
 * stored row-major with per-column widths and per-row heights, option-button grouping by
 * container, and timer re-arming.
 */
#include "forms/control.h"

#include "forms/application.h"
#include "forms/form.h"

#include <algorithm>
#include <atomic>

namespace forms {

namespace {

// The counter is incremented before it is returned, so ids start at 1 and 0 is never handed out.
// Being atomic, it gives distinct ids even when controls are made on several threads.
std::uint64_t nextId()
{
    static std::atomic<std::uint64_t> counter {0};
    return ++counter;
}

// Out-of-range reads return a reference to this shared empty string, so callers always get a valid
// reference.
const std::string &emptyText()
{
    static const std::string empty;
    return empty;
}

} // namespace

const char *kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
        return "label";
    case ControlKind::Button:
        return "button";
    case ControlKind::Option:
        return "option";
    case ControlKind::Frame:
        return "frame";
    case ControlKind::TextBox:
        return "textbox";
    case ControlKind::ListBox:
        return "listbox";
    case ControlKind::ComboBox:
        return "combobox";
    case ControlKind::Image:
        return "image";
    case ControlKind::Line:
        return "line";
    case ControlKind::Shape:
        return "shape";
    case ControlKind::Grid:
        return "grid";
    case ControlKind::Timer:
        return "timer";
    }
    return "control";
}

Control::Control(Form &form, ControlKind kind, std::string name, int index)
    : m_form(form)
    , m_kind(kind)
    , m_name(std::move(name))
    , m_index(index)
    , m_id(nextId())
{
    // Registration happens in the base constructor and is undone in the destructor, so the
    // application can look up a control by id for exactly as long as the control exists.
    m_form.app().registerControl(*this);
}

Control::~Control()
{
    m_form.app().unregisterControl(*this);
}

std::string Control::displayName() const
{
    if (m_index < 0) {
        return m_name;
    }
    return m_name + "(" + std::to_string(m_index) + ")";
}

void Control::touch()
{
    // Each change bumps the control's revision, marks the form and notifies the application, in
    // that order.
    ++m_revision;
    m_form.touch();
    m_form.app().notifyChanged();
}

void Control::setLeft(int v)
{
    assign(m_left, v);
}
void Control::setTop(int v)
{
    assign(m_top, v);
}
void Control::setWidth(int v)
{
    // Negative sizes are clamped to 0.
    assign(m_width, std::max(0, v));
}
void Control::setHeight(int v)
{
    assign(m_height, std::max(0, v));
}

void Control::move(int left, int top)
{
    setLeft(left);
    setTop(top);
}

void Control::move(int left, int top, int width, int height)
{
    move(left, top);
    setWidth(width);
    setHeight(height);
}

void Control::setVisible(bool v)
{
    assign(m_visible, v);
}

void Control::setEnabled(bool v)
{
    // Written out instead of using assign because a real change must also call enabledChanged
    // after touch.
    if (m_enabled != v) {
        m_enabled = v;
        touch();
        enabledChanged();
    }
}

bool Control::isShown() const
{
    // A control counts as shown only if it and every container above it are visible. One hidden
    // frame hides everything inside it.
    for (const Control *c = this; c; c = c->m_container) {
        if (!c->m_visible) {
            return false;
        }
    }
    return true;
}

bool Control::isUsable() const
{
    // Like isShown, but a disabled container also makes every control inside it unusable.
    for (const Control *c = this; c; c = c->m_container) {
        if (!c->m_visible || !c->m_enabled) {
            return false;
        }
    }
    return true;
}

void Control::setCaption(std::string_view text)
{
    if (m_caption != text) {
        m_caption = std::string(text);
        touch();
    }
}

void Control::setAccessibleName(std::string_view name)
{
    if (m_accessibleName != name) {
        m_accessibleName = std::string(name);
        touch();
    }
}

void Control::setAccessiblePrefix(std::string_view prefix)
{
    if (m_accessiblePrefix != prefix) {
        m_accessiblePrefix = std::string(prefix);
        touch();
    }
}

void Control::setAccessibleDescription(std::string_view description)
{
    if (m_accessibleDescription != description) {
        m_accessibleDescription = std::string(description);
        touch();
    }
}

void Control::setFont(const Font &font)
{
    assign(m_font, font);
}

void Control::setFontName(std::string_view name)
{
    if (m_font.name != name) {
        m_font.name = std::string(name);
        touch();
    }
}

void Control::setFontSize(double size)
{
    assign(m_font.size, size);
}
void Control::setFontBold(bool bold)
{
    assign(m_font.bold, bold);
}
void Control::setForeColor(Color c)
{
    assign(m_foreColor, c);
}
void Control::setBackColor(Color c)
{
    assign(m_backColor, c);
}
void Control::setBackStyle(BackStyle s)
{
    assign(m_backStyle, s);
}
void Control::setAlignment(Alignment a)
{
    assign(m_alignment, a);
}
void Control::setBorderStyle(BorderStyle s)
{
    assign(m_borderStyle, s);
}

void Control::setTag(std::string_view tag)
{
    if (m_tag != tag) {
        m_tag = std::string(tag);
        touch();
    }
}

void Control::setPicture(const Picture &picture)
{
    assign(m_picture, picture);
}

void Control::setContainer(Control *frame)
{
    assign(m_container, frame);
}

void Control::setFocus()
{
    m_form.setActiveControl(this);
}

// Name, index and visibility are not copied. The help context id is copied directly without a
// touch.
void Control::copyLookFrom(const Control &other)
{
    move(other.m_left, other.m_top, other.m_width, other.m_height);
    setCaption(other.m_caption);
    setFont(other.m_font);
    setForeColor(other.m_foreColor);
    setBackColor(other.m_backColor);
    setBackStyle(other.m_backStyle);
    setAlignment(other.m_alignment);
    setBorderStyle(other.m_borderStyle);
    setTag(other.m_tag);
    setPicture(other.m_picture);
    setAccessibleRole(other.m_accessibleRole);
    setContainer(other.m_container);
    setEnabled(other.m_enabled);
    m_helpContextId = other.m_helpContextId;
}

// --- kinds ---------------------------------------------------------------------

Label::Label(Form &form, std::string name, int index)
    : Control(form, ControlKind::Label, std::move(name), index)
{
    setBackStyle(BackStyle::Transparent);
}

Button::Button(Form &form, std::string name, int index)
    : Control(form, ControlKind::Button, std::move(name), index)
{ }

OptionButton::OptionButton(Form &form, std::string name, int index)
    : Control(form, ControlKind::Option, std::move(name), index)
{
    setBackStyle(BackStyle::Transparent);
}

void OptionButton::setValue(bool v)
{
    // Turning one option on clears every other option with the same container, so at most one per
    // container is set. Turning one off leaves the others alone.
    if (v) {
        for (const auto &other : form().controls()) {
            if (other.get() != this && other->kind() == ControlKind::Option
                && other->container() == container()) {
                static_cast<OptionButton &>(*other).setValue(false);
            }
        }
    }
    assign(m_value, v);
}

Frame::Frame(Form &form, std::string name, int index)
    : Control(form, ControlKind::Frame, std::move(name), index)
{
    setBackStyle(BackStyle::Transparent);
}

TextBox::TextBox(Form &form, std::string name, int index)
    : Control(form, ControlKind::TextBox, std::move(name), index)
{
    setBackColor(colors::white);
}

ListBox::ListBox(Form &form, std::string name, int index)
    : ListBox(form, ControlKind::ListBox, std::move(name), index)
{ }

ListBox::ListBox(Form &form, ControlKind kind, std::string name, int index)
    : Control(form, kind, std::move(name), index)
{
    setBackColor(colors::white);
}

void ListBox::addItem(std::string_view text, long itemData)
{
    m_items.emplace_back(text);
    m_itemData.push_back(itemData);
    touch();
}

void ListBox::removeItem(int i)
{
    // Out-of-range indexes are ignored. The selection follows the removed item: removing item 1
    // when item 3 is selected moves the selection to 2, and removing the selected item clears it
    // to -1.
    if (i < 0 || i >= listCount()) {
        return;
    }
    m_items.erase(m_items.begin() + i);
    m_itemData.erase(m_itemData.begin() + i);
    if (m_listIndex == i) {
        m_listIndex = -1;
    } else if (m_listIndex > i) {
        --m_listIndex;
    }
    touch();
}

void ListBox::clear()
{
    m_items.clear();
    m_itemData.clear();
    m_listIndex = -1;
    touch();
}

const std::string &ListBox::list(int i) const
{
    if (i < 0 || i >= listCount()) {
        return emptyText();
    }
    return m_items[static_cast<std::size_t>(i)];
}

void ListBox::setList(int i, std::string_view text)
{
    if (i >= 0 && i < listCount()) {
        m_items[static_cast<std::size_t>(i)] = std::string(text);
        touch();
    }
}

long ListBox::itemData(int i) const
{
    if (i < 0 || i >= listCount()) {
        return 0;
    }
    return m_itemData[static_cast<std::size_t>(i)];
}

void ListBox::setItemData(int i, long data)
{
    if (i >= 0 && i < listCount()) {
        m_itemData[static_cast<std::size_t>(i)] = data;
        touch();
    }
}

void ListBox::setListIndex(int i)
{
    // Any index outside -1 to count-1 becomes -1, meaning no selection.
    if (i < -1 || i >= listCount()) {
        i = -1;
    }
    assign(m_listIndex, i);
}

ComboBox::ComboBox(Form &form, std::string name, int index)
    : ListBox(form, ControlKind::ComboBox, std::move(name), index)
{ }

void ComboBox::selectItem(int i)
{
    // Goes through setListIndex, so an out-of-range index clears the selection and leaves the text
    // as it was.
    setListIndex(i);
    if (listIndex() >= 0) {
        setText(list(listIndex()));
    }
}

Image::Image(Form &form, std::string name, int index)
    : Control(form, ControlKind::Image, std::move(name), index)
{
    setBackStyle(BackStyle::Transparent);
    // A new image starts 480 by 480.
    setWidth(480);
    setHeight(480);
}

Line::Line(Form &form, std::string name, int index)
    : Control(form, ControlKind::Line, std::move(name), index)
{
    setBackStyle(BackStyle::Transparent);
}

void Line::setPoints(int x1, int y1, int x2, int y2)
{
    assign(m_x1, x1);
    assign(m_y1, y1);
    assign(m_x2, x2);
    assign(m_y2, y2);
}

Shape::Shape(Form &form, std::string name, int index)
    : Control(form, ControlKind::Shape, std::move(name), index)
{
    setBackStyle(BackStyle::Transparent);
}

Grid::Grid(Form &form, std::string name, int index)
    : Control(form, ControlKind::Grid, std::move(name), index)
{
    setBackColor(colors::white);
    resize();
}

void Grid::resize()
{
    // Builds new storage for m_rows by m_cols and copies over the block that old and new sizes
    // share, in row-major order. The old column count comes from m_colWidths, and is 0 when there
    // are no cells yet, as on the call from the constructor, so nothing is copied then.
    std::vector<std::string> cells(static_cast<std::size_t>(m_rows * m_cols));
    std::vector<Alignment> alignments(cells.size(), Alignment::Left);
    const int oldCols = m_cells.empty() ? 0 : static_cast<int>(m_colWidths.size());
    const int oldRows = oldCols == 0 ? 0 : static_cast<int>(m_cells.size()) / oldCols;
    for (int r = 0; r < std::min(m_rows, oldRows); ++r) {
        for (int c = 0; c < std::min(m_cols, oldCols); ++c) {
            cells[static_cast<std::size_t>(r * m_cols + c)]
                = m_cells[static_cast<std::size_t>(r * oldCols + c)];
            alignments[static_cast<std::size_t>(r * m_cols + c)]
                = m_alignments[static_cast<std::size_t>(r * oldCols + c)];
        }
    }
    m_cells = std::move(cells);
    m_alignments = std::move(alignments);
    // New columns default to 960 and new rows to 240, in the same unit that setColWidth and
    // setRowHeight take as twips.
    m_colWidths.resize(static_cast<std::size_t>(m_cols), 960);
    m_rowHeights.resize(static_cast<std::size_t>(m_rows), 240);
    // The current cell is pulled back inside the grid when it shrinks.
    m_row = std::min(m_row, m_rows - 1);
    m_col = std::min(m_col, m_cols - 1);
    touch();
}

void Grid::setRows(int rows)
{
    // Counts below 1 are ignored.
    if (rows >= 1 && rows != m_rows) {
        m_rows = rows;
        resize();
    }
}

void Grid::setCols(int cols)
{
    if (cols >= 1 && cols != m_cols) {
        // Keep the cells: rebuild through the old column count.
        std::vector<std::string> oldCells = m_cells;
        std::vector<Alignment> oldAlign = m_alignments;
        const int oldCols = m_cols;
        m_cols = cols;
        m_cells.assign(static_cast<std::size_t>(m_rows * m_cols), std::string());
        m_alignments.assign(m_cells.size(), Alignment::Left);
        for (int r = 0; r < m_rows; ++r) {
            // Each kept cell moves from index r*oldCols+c to r*m_cols+c. With 4 columns reduced to
            // 3, cell (1,2) moves from index 6 to index 5; column 3 is dropped.
            for (int c = 0; c < std::min(oldCols, m_cols); ++c) {
                m_cells[static_cast<std::size_t>(r * m_cols + c)]
                    = oldCells[static_cast<std::size_t>(r * oldCols + c)];
                m_alignments[static_cast<std::size_t>(r * m_cols + c)]
                    = oldAlign[static_cast<std::size_t>(r * oldCols + c)];
            }
        }
        // Only the widths change; the row count and row heights are untouched.
        m_colWidths.resize(static_cast<std::size_t>(m_cols), 960);
        m_col = std::min(m_col, m_cols - 1);
        touch();
    }
}

int Grid::colWidth(int c) const
{
    return c >= 0 && c < m_cols ? m_colWidths[static_cast<std::size_t>(c)] : 0;
}

void Grid::setColWidth(int c, int twips)
{
    if (c >= 0 && c < m_cols) {
        assign(m_colWidths[static_cast<std::size_t>(c)], twips);
    }
}

int Grid::rowHeight(int r) const
{
    return r >= 0 && r < m_rows ? m_rowHeights[static_cast<std::size_t>(r)] : 0;
}

void Grid::setRowHeight(int r, int twips)
{
    if (r >= 0 && r < m_rows) {
        assign(m_rowHeights[static_cast<std::size_t>(r)], twips);
    }
}

const std::string &Grid::textMatrix(int r, int c) const
{
    if (r < 0 || r >= m_rows || c < 0 || c >= m_cols) {
        return emptyText();
    }
    // Cells are stored row-major, at index r*m_cols+c.
    return m_cells[static_cast<std::size_t>(r * m_cols + c)];
}

void Grid::setTextMatrix(int r, int c, std::string_view text)
{
    if (r < 0 || r >= m_rows || c < 0 || c >= m_cols) {
        return;
    }
    std::string &cell = m_cells[static_cast<std::size_t>(r * m_cols + c)];
    if (cell != text) {
        cell = std::string(text);
        touch();
    }
}

Alignment Grid::cellAlignment(int r, int c) const
{
    if (r < 0 || r >= m_rows || c < 0 || c >= m_cols) {
        return Alignment::Left;
    }
    return m_alignments[static_cast<std::size_t>(r * m_cols + c)];
}

void Grid::setCellAlignment(int r, int c, Alignment a)
{
    if (r >= 0 && r < m_rows && c >= 0 && c < m_cols) {
        assign(m_alignments[static_cast<std::size_t>(r * m_cols + c)], a);
    }
}

void Grid::setRow(int r)
{
    if (r >= 0 && r < m_rows) {
        assign(m_row, r);
    }
}

void Grid::setCol(int c)
{
    if (c >= 0 && c < m_cols) {
        assign(m_col, c);
    }
}

void Grid::setMouseCell(int r, int c)
{
    // Stored as given, without a touch, so the change is not reported to the form.
    m_mouseRow = r;
    m_mouseCol = c;
}

Timer::Timer(Form &form, std::string name, int index)
    : Control(form, ControlKind::Timer, std::move(name), index)
{
    // A timer is never visible and registers with the application for ticks until it is destroyed.
    setVisible(false);
    form.app().registerTimer(*this);
}

Timer::~Timer()
{
    form().app().unregisterTimer(*this);
}

void Timer::setInterval(int ms)
{
    // A negative interval is stored as 0. The timer is re-armed even when the value is unchanged.
    m_interval = std::max(0, ms);
    rearm();
}

void Timer::rearm()
{
    // The generation changes on every rearm before the application is told, so each arming carries
    // its own number.
    ++m_generation;
    form().app().timerChanged(*this);
}

} // namespace forms
