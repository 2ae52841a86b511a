#pragma once

#include "forms/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class Form;

enum class ControlKind {
    Label,
    Button,
    Option,
    Frame,
    TextBox,
    ListBox,
    ComboBox,
    Image,
    Line,
    Shape,
    Grid,
    Timer
};

// The name of a kind as the automation channel lists it ("label", "button" …).
const char *kindName(ControlKind kind);

// What a screen reader is told a control is. Automatic: what its kind and
// its state say (a picture that takes clicks is a button, a label or a
// picture with nothing to say is decoration). Hidden: decoration, not read
// out.
enum class AccessibleRole { Automatic, Button, Picture, Text, Hidden };

// One control of a screen, with the properties the screens use. Positions and
// sizes are twips in the form's client coordinates. Every change raises the
// control's revision so that a backend redraws only what changed.
class Control
{
public:
    Control(Form &form, ControlKind kind, std::string name, int index);
    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    Form &form() const { return m_form; }
    ControlKind kind() const { return m_kind; }
    const std::string &name() const { return m_name; }
    // Index within a control array, -1 for a single control.
    int index() const { return m_index; }
    // "cmdNum(7)" for array elements, the bare name otherwise.
    std::string displayName() const;
    // Unique for the whole run, never reused: backends and the automation
    // channel hold this instead of a pointer.
    std::uint64_t id() const { return m_id; }
    std::uint64_t revision() const { return m_revision; }

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void move(int left, int top);
    void move(int left, int top, int width, int height);

    bool visible() const { return m_visible; }
    void setVisible(bool v);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool v);
    // Visible (enabled) itself and inside a visible (enabled) frame.
    bool isShown() const;
    bool isUsable() const;

    // Caption of labels, buttons, option buttons and frames; text of text
    // boxes and combo boxes.
    const std::string &caption() const { return m_caption; }
    void setCaption(std::string_view text);
    const std::string &text() const { return m_caption; }
    void setText(std::string_view text) { setCaption(text); }

    const Font &font() const { return m_font; }
    void setFont(const Font &font);
    void setFontName(std::string_view name);
    void setFontSize(double size);
    void setFontBold(bool bold);

    Color foreColor() const { return m_foreColor; }
    void setForeColor(Color c);
    Color backColor() const { return m_backColor; }
    void setBackColor(Color c);
    BackStyle backStyle() const { return m_backStyle; }
    void setBackStyle(BackStyle s);
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment a);
    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle s);

    // The layout tag: "1" marks lettering that layoutScreen scales.
    const std::string &tag() const { return m_tag; }
    void setTag(std::string_view tag);

    const Picture &picture() const { return m_picture; }
    void setPicture(const Picture &picture);

    // For screen readers: the name read out when it is not the caption (a
    // picture, an answer box with what it holds), a description read after
    // it, and the role.
    const std::string &accessibleName() const { return m_accessibleName; }
    void setAccessibleName(std::string_view name);
    // Read before the caption when there is no name of its own: "答え 1: "
    // makes an answer box read "答え 1: 56".
    const std::string &accessiblePrefix() const { return m_accessiblePrefix; }
    void setAccessiblePrefix(std::string_view prefix);
    const std::string &accessibleDescription() const { return m_accessibleDescription; }
    void setAccessibleDescription(std::string_view description);
    AccessibleRole accessibleRole() const { return m_accessibleRole; }
    void setAccessibleRole(AccessibleRole role) { assign(m_accessibleRole, role); }

    int helpContextId() const { return m_helpContextId; }
    void setHelpContextId(int id) { m_helpContextId = id; }

    // The frame that holds this control, or none (the form itself).
    Control *container() const { return m_container; }
    void setContainer(Control *frame);

    // Gives this control the keyboard focus on its form.
    void setFocus();

    // Handlers, wired by the screen that owns the control.
    std::function<void()> onClick;
    std::function<void()> onChange;

    // Copies position, size, caption, lettering, colours, tag and picture:
    // what an element of a control array made at run time takes over from
    // the lowest element.
    virtual void copyLookFrom(const Control &other);

    // What a person's click does to the control's own state before the
    // handler runs (an option button becomes selected, for example).
    virtual void clickEffect() { }

protected:
    void touch();
    virtual void enabledChanged() { }
    template<class T> void assign(T &field, const T &value)
    {
        if (!(field == value)) {
            field = value;
            touch();
        }
    }

private:
    Form &m_form;
    ControlKind m_kind;
    std::string m_name;
    int m_index;
    std::uint64_t m_id;
    std::uint64_t m_revision = 1;

    int m_left = 0;
    int m_top = 0;
    int m_width = 1215;
    int m_height = 495;
    bool m_visible = true;
    bool m_enabled = true;
    std::string m_caption;
    Font m_font;
    Color m_foreColor = colors::black;
    Color m_backColor = colors::buttonFace;
    BackStyle m_backStyle = BackStyle::Opaque;
    Alignment m_alignment = Alignment::Left;
    BorderStyle m_borderStyle = BorderStyle::None;
    std::string m_tag;
    Picture m_picture;
    std::string m_accessibleName;
    std::string m_accessiblePrefix;
    std::string m_accessibleDescription;
    AccessibleRole m_accessibleRole = AccessibleRole::Automatic;
    int m_helpContextId = 0;
    Control *m_container = nullptr;
};

class Label : public Control
{
public:
    Label(Form &form, std::string name, int index = -1);
    // Grows (or shrinks) to fit its caption; with wordWrap it keeps its width
    // and grows downwards.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool v) { assign(m_autoSize, v); }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v) { assign(m_wordWrap, v); }
    // An autosized label with no caption keeps the size it was laid out at
    // (an answer box waiting for its first digit); without this it shrinks
    // to nothing and is not drawn at all, border and all (a box the problem
    // does not use).
    bool keepsSizeWhenEmpty() const { return m_keepsSizeWhenEmpty; }
    void setKeepsSizeWhenEmpty(bool v) { assign(m_keepsSizeWhenEmpty, v); }
    // Not drawn: autosized, empty and not keeping its size.
    bool collapsed() const { return m_autoSize && caption().empty() && !m_keepsSizeWhenEmpty; }

private:
    bool m_autoSize = false;
    bool m_wordWrap = false;
    bool m_keepsSizeWhenEmpty = true;
};

class Button : public Control
{
public:
    Button(Form &form, std::string name, int index = -1);
    // The Enter key presses the default button, Esc the cancel button.
    bool isDefault() const { return m_default; }
    void setDefault(bool v) { assign(m_default, v); }
    bool isCancel() const { return m_cancel; }
    void setCancel(bool v) { assign(m_cancel, v); }

private:
    bool m_default = false;
    bool m_cancel = false;
};

class OptionButton : public Control
{
public:
    OptionButton(Form &form, std::string name, int index = -1);
    bool value() const { return m_value; }
    // Selecting one option clears the others of the same frame (or form).
    void setValue(bool v);
    void clickEffect() override { setValue(true); }

private:
    bool m_value = false;
};

class Frame : public Control
{
public:
    Frame(Form &form, std::string name, int index = -1);
};

class TextBox : public Control
{
public:
    TextBox(Form &form, std::string name, int index = -1);
    // 0: no limit. The limit counts characters.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int v) { assign(m_maxLength, v); }
    bool multiLine() const { return m_multiLine; }
    void setMultiLine(bool v) { assign(m_multiLine, v); }
    bool verticalScrollBar() const { return m_vScroll; }
    void setVerticalScrollBar(bool v) { assign(m_vScroll, v); }

private:
    int m_maxLength = 0;
    bool m_multiLine = false;
    bool m_vScroll = false;
};

class ListBox : public Control
{
public:
    ListBox(Form &form, std::string name, int index = -1);

    void addItem(std::string_view text, long itemData = 0);
    void removeItem(int i);
    void clear();
    int listCount() const { return static_cast<int>(m_items.size()); }
    const std::string &list(int i) const;
    void setList(int i, std::string_view text);
    long itemData(int i) const;
    void setItemData(int i, long data);
    // -1: nothing selected.
    int listIndex() const { return m_listIndex; }
    void setListIndex(int i);
    const std::vector<std::string> &items() const { return m_items; }

protected:
    ListBox(Form &form, ControlKind kind, std::string name, int index);
    std::vector<std::string> m_items;
    std::vector<long> m_itemData;
    int m_listIndex = -1;
};

class ComboBox : public ListBox
{
public:
    ComboBox(Form &form, std::string name, int index = -1);
    // With typing allowed the text may be anything; selecting an item copies
    // it into the text.
    bool typingAllowed() const { return m_typingAllowed; }
    void setTypingAllowed(bool v) { assign(m_typingAllowed, v); }
    void selectItem(int i);

private:
    bool m_typingAllowed = true;
};

class Image : public Control
{
public:
    Image(Form &form, std::string name, int index = -1);
    bool stretch() const { return m_stretch; }
    void setStretch(bool v) { assign(m_stretch, v); }

private:
    bool m_stretch = false;
};

class Line : public Control
{
public:
    Line(Form &form, std::string name, int index = -1);
    int x1() const { return m_x1; }
    int y1() const { return m_y1; }
    int x2() const { return m_x2; }
    int y2() const { return m_y2; }
    void setPoints(int x1, int y1, int x2, int y2);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int w) { assign(m_borderWidth, w); }
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(Color c) { assign(m_borderColor, c); }

private:
    int m_x1 = 0;
    int m_y1 = 0;
    int m_x2 = 0;
    int m_y2 = 0;
    int m_borderWidth = 1;
    Color m_borderColor = colors::black;
};

enum class ShapeType { Rectangle, Square, Oval, Circle, RoundedRectangle };

class Shape : public Control
{
public:
    Shape(Form &form, std::string name, int index = -1);
    ShapeType shape() const { return m_shape; }
    void setShape(ShapeType s) { assign(m_shape, s); }
    bool filled() const { return m_filled; }
    void setFilled(bool v) { assign(m_filled, v); }
    Color fillColor() const { return m_fillColor; }
    void setFillColor(Color c) { assign(m_fillColor, c); }
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(Color c) { assign(m_borderColor, c); }
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int w) { assign(m_borderWidth, w); }
    // A border width of 0 draws no border.

private:
    ShapeType m_shape = ShapeType::Rectangle;
    bool m_filled = false;
    Color m_fillColor = colors::black;
    Color m_borderColor = colors::black;
    int m_borderWidth = 1;
};

// A grid of text cells with fixed (heading) rows and columns.
class Grid : public Control
{
public:
    Grid(Form &form, std::string name, int index = -1);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    void setRows(int rows);
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int n) { assign(m_fixedRows, n); }
    void setFixedCols(int n) { assign(m_fixedCols, n); }

    int colWidth(int c) const;
    void setColWidth(int c, int twips);
    int rowHeight(int r) const;
    void setRowHeight(int r, int twips);

    const std::string &textMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, std::string_view text);
    Alignment cellAlignment(int r, int c) const;
    void setCellAlignment(int r, int c, Alignment a);
    // Centred vertically in its cell (else top).
    bool cellVCenter() const { return m_vCenter; }
    void setCellVCenter(bool v) { assign(m_vCenter, v); }

    // The current cell, and the cell under the mouse at the last click.
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int r);
    void setCol(int c);
    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }
    void setMouseCell(int r, int c);

    // Text of the current cell.
    const std::string &cellText() const { return textMatrix(m_row, m_col); }
    void setCellText(std::string_view text) { setTextMatrix(m_row, m_col, text); }

    bool redraw() const { return m_redraw; }
    void setRedraw(bool v) { assign(m_redraw, v); }

private:
    void resize();
    int m_rows = 2;
    int m_cols = 2;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
    std::vector<std::string> m_cells;
    std::vector<Alignment> m_alignments;
    bool m_vCenter = true;
    int m_row = 1;
    int m_col = 1;
    int m_mouseRow = 0;
    int m_mouseCol = 0;
    bool m_redraw = true;
};

// A timer ticks every interval milliseconds while enabled (and the interval
// is above 0). Enabling it, or changing its interval, starts the count anew.
class Timer : public Control
{
public:
    Timer(Form &form, std::string name, int index = -1);
    ~Timer() override;

    int interval() const { return m_interval; }
    void setInterval(int ms);

    std::function<void()> onTimer;

    // Scheduling state, kept by the application.
    bool armed() const { return m_armed; }
    std::int64_t dueMs() const { return m_dueMs; }

protected:
    void enabledChanged() override { rearm(); }

private:
    friend class Application;
    void rearm();
    int m_interval = 0;
    bool m_armed = false;
    bool m_running = false;
    std::int64_t m_dueMs = 0;
    std::uint64_t m_generation = 0;
};

} // namespace forms
