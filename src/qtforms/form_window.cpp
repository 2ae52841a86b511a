#include "qtforms/form_window.h"

#include "forms/application.h"
#include "qtforms/accessibility.h"
#include "qtforms/qt_host.h"
#include "qtforms/widgets.h"
#include "qtforms/zoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cmath>
#include <unordered_set>

using namespace forms;

namespace qtforms {

namespace {

bool isLightweight(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
    case ControlKind::Image:
    case ControlKind::Line:
    case ControlKind::Shape:
        return true;
    default:
        return false;
    }
}

Qt::Alignment toQtAlignment(Alignment a)
{
    switch (a) {
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Center:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

void applyColors(QWidget *w, const Control &c, bool fillBackground)
{
    // Text is left alone: styles paint the dot of an option button in it,
    // on its white circle, and white lettering would hide the dot.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, toQColor(c.foreColor()));
    pal.setColor(QPalette::ButtonText, toQColor(c.foreColor()));
    if (fillBackground) {
        pal.setColor(QPalette::Window, toQColor(c.backColor()));
    }
    w->setPalette(pal);
    w->setAutoFillBackground(fillBackground);
}

// Text boxes, lists and combo boxes: the back colour is the ground the text
// is typed on.
void applyInputColors(QWidget *w, const Control &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, toQColor(c.foreColor()));
    pal.setColor(QPalette::Base, toQColor(c.backColor()));
    w->setPalette(pal);
}

// Puts the runtime's text back into an editor after a person's typing that
// the runtime cut short or refused, keeping the cursor where it was.
template<class Editor> void restoreText(Editor *editor, const QString &text)
{
    QSignalBlocker block(editor);
    if constexpr (std::is_same_v<Editor, QPlainTextEdit>) {
        const int position = editor->textCursor().position();
        editor->setPlainText(text);
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(std::min<int>(position, static_cast<int>(text.size())));
        editor->setTextCursor(cursor);
    } else {
        const int position = editor->cursorPosition();
        editor->setText(text);
        editor->setCursorPosition(std::min<int>(position, static_cast<int>(text.size())));
    }
}

const char *const controlIdProperty = "formsControlId";

// Rows or columns that fill their grid in the design: each is rounded to
// pixels on its own, and what that adds up to past the grid's own pixels is
// taken off the last ones, or a scroll bar would come up.
void fitWithin(std::vector<int> &pixels, int limit)
{
    int total = 0;
    for (int p : pixels) {
        total += p;
    }
    for (auto it = pixels.rbegin(); total > limit && it != pixels.rend(); ++it) {
        if (*it > 1) {
            --*it;
            --total;
        }
    }
}

} // namespace

int FormWindow::px(int twips) const
{
    // 15 twips a pixel at 100 %.
    return static_cast<int>(std::lround(twips * m_zoom / 1500.0));
}

FormWindow::FormWindow(Application &app, Form &form, int zoomPercent)
    : QWidget(nullptr)
    , m_app(app)
    , m_formId(form.id())
    , m_zoom(zoomPercent)
{
    installAccessibility();
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QString::fromStdString(form.name()));
    // Key presses reach the form through the host's KeyInput.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
                                [this](QWidget *, QWidget *now) { focusChanged(now); });
}

FormWindow::~FormWindow()
{
    // The widgets go after this destructor, in QWidget's, and the focus
    // moves as they go: this window must not hear of it any more.
    disconnect(m_focusConnection);
}

void FormWindow::setZoom(int percent, Form &form)
{
    if (percent == m_zoom) {
        return;
    }
    const QPoint centre = geometry().center();
    m_zoom = percent;
    // Everything is applied anew at the next sync.
    m_revision = 0;
    for (auto &[id, entry] : m_entries) {
        entry.revision = 0;
    }
    sync(form);
    if (m_placed) {
        QRect placed = geometry();
        placed.moveCenter(centre);
        move(placed.topLeft());
        keepOnScreen();
    }
}

void FormWindow::keepOnScreen()
{
    QScreen *on = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!on) {
        return;
    }
    // The title bar above all: a window larger than the screen hangs off
    // its right and bottom edges, never off the top or the left.
    const QRect available = on->availableGeometry();
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    const QSize outer = size() + frameExtra;
    const int left = std::max(available.left(),
                              std::min(x(), available.left() + available.width() - outer.width()));
    const int top = std::max(available.top(),
                             std::min(y(), available.top() + available.height() - outer.height()));
    if (left != x() || top != y()) {
        move(left, top);
    }
}

QWidget *FormWindow::widgetOf(const Control &control) const
{
    auto it = m_entries.find(control.id());
    return it == m_entries.end() ? nullptr : it->second.widget;
}

std::uint64_t FormWindow::controlIdOf(const QWidget *widget) const
{
    for (const QWidget *w = widget; w && w != this; w = w->parentWidget()) {
        const QVariant id = w->property(controlIdProperty);
        if (id.isValid()) {
            return id.toULongLong();
        }
    }
    return 0;
}

void FormWindow::focusChanged(QWidget *now)
{
    if (!now || now->window() != this) {
        return;
    }
    const std::uint64_t id = controlIdOf(now);
    Form *form = m_app.findForm(m_formId);
    Control *control = id ? m_app.findControl(id) : nullptr;
    if (!control || !form || !form->isLoaded()) {
        return;
    }
    // The person moved the focus (a click, Tab): the runtime's active
    // control follows, as F1 and Enter go by it.
    m_focusId = id;
    if (form->activeControl() != control) {
        form->setActiveControl(control);
    }
}

void FormWindow::clickFor(QWidget *w)
{
    if (Control *c = m_app.findControl(controlIdOf(w)); c && c->isUsable()) {
        m_app.click(*c);
    }
}

bool FormWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *w = static_cast<QWidget *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && w->rect().contains(mouse->position().toPoint())) {
            if (Control *c = m_app.findControl(controlIdOf(w))) {
                m_app.click(*c);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    // The form decides: it may ask a question, act as its back button or
    // refuse. The runtime hides the window when the form goes.
    event->ignore();
    const std::uint64_t id = m_formId;
    Application &app = m_app;
    QMetaObject::invokeMethod(
        this,
        [&app, id] {
            if (Form *f = app.findForm(id); f && f->isLoaded()) {
                app.requestClose(*f);
            }
        },
        Qt::QueuedConnection);
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter that a text box left alone presses the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (Form *f = m_app.findForm(m_formId)) {
            m_app.key(*f, Key::Enter);
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget *FormWindow::createWidget(Control &control)
{
    QWidget *w = nullptr;
    switch (control.kind()) {
    case ControlKind::Label:
    case ControlKind::Image: {
        auto *l = new TextLabel(this);
        l->setIndent(0);
        l->installEventFilter(this);
        w = l;
        break;
    }
    case ControlKind::Button: {
        auto *b = new QPushButton(this);
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case ControlKind::Option: {
        w = new OptionWidget(this);
        break;
    }
    case ControlKind::Frame:
        w = new FrameBox(this);
        w->installEventFilter(this);
        break;
    case ControlKind::TextBox:
        if (static_cast<TextBox &>(control).multiLine()) {
            w = new QPlainTextEdit(this);
        } else {
            w = new QLineEdit(this);
        }
        break;
    case ControlKind::ListBox: {
        w = new ListWidget(this);
        break;
    }
    case ControlKind::ComboBox: {
        auto *box = new QComboBox(this);
        // The runtime owns the list: Enter must not add the typed text to it.
        box->setInsertPolicy(QComboBox::NoInsert);
        w = box;
        break;
    }
    case ControlKind::Line:
        w = new LineWidget(this);
        break;
    case ControlKind::Shape:
        w = new ShapeWidget(this);
        break;
    case ControlKind::Grid: {
        auto *t = new QTableWidget(this);
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionMode(QAbstractItemView::NoSelection);
        t->setFocusPolicy(Qt::NoFocus);
        t->setWordWrap(true);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Cell texts are broken, made smaller or squeezed to fit their
        // cells, never elided.
        t->setTextElideMode(Qt::ElideNone);
        t->setItemDelegate(new GridDelegate(t));
        // The rows are laid out to fill the grid's height exactly; a frame
        // would take two pixels from it and bring up a scroll bar that
        // covers the last column.
        t->setFrameShape(QFrame::NoFrame);
        // Grey grid lines whatever the ground.
        t->setStyleSheet(QStringLiteral("QTableView::item { padding: 0px 2px; }"));
        w = t;
        break;
    }
    case ControlKind::Timer:
        return nullptr;
    }
    markAccessible(w, control.kind());
    w->setObjectName(QString::fromStdString(control.displayName()));
    w->setProperty(controlIdProperty, QVariant::fromValue<qulonglong>(control.id()));
    wire(control, w);
    return w;
}

void FormWindow::wire(Control &control, QWidget *w)
{
    const std::uint64_t id = control.id();
    Application &app = m_app;
    auto lookup = [&app, id]() { return app.findControl(id); };
    switch (control.kind()) {
    case ControlKind::Button:
        connect(static_cast<QPushButton *>(w), &QPushButton::clicked, this, [lookup, &app] {
            if (Control *c = lookup()) {
                app.click(*c);
            }
        });
        break;
    case ControlKind::Option: {
        auto *radio = static_cast<QRadioButton *>(w);
        connect(radio, &QRadioButton::clicked, this, [lookup, &app, radio] {
            if (Control *c = lookup()) {
                app.click(*c);
            }
            // Qt toggled the button itself; the runtime's value stands (a
            // second click leaves a selected option selected).
            if (Control *c = lookup()) {
                QSignalBlocker block(radio);
                radio->setChecked(static_cast<OptionButton *>(c)->value());
            }
        });
        break;
    }
    case ControlKind::TextBox:
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            connect(line, &QLineEdit::textEdited, this, [lookup, &app, line](const QString &text) {
                if (Control *c = lookup()) {
                    app.typeText(*c, text.toStdString());
                }
                if (Control *c = lookup(); c && QtHost::toQt(c->text()) != line->text()) {
                    restoreText(line, QtHost::toQt(c->text()));
                }
            });
        } else if (auto *edit = qobject_cast<QPlainTextEdit *>(w)) {
            connect(edit, &QPlainTextEdit::textChanged, this, [lookup, &app, edit] {
                Control *c = lookup();
                if (!c) {
                    return;
                }
                QString text = edit->toPlainText();
                text.replace("\n", "\r\n");
                if (c->text() != text.toStdString()) {
                    app.typeText(*c, text.toStdString());
                }
                // The runtime cuts the text at the box's maximum length.
                if (Control *still = lookup();
                    still && QtHost::toQt(still->text()) != edit->toPlainText()) {
                    restoreText(edit, QtHost::toQt(still->text()));
                }
            });
        }
        break;
    case ControlKind::ListBox: {
        auto *list = static_cast<QListWidget *>(w);
        // A click on a list fires when the selection moves, by mouse or keys.
        connect(list, &QListWidget::currentRowChanged, this, [lookup, &app, list](int row) {
            if (Control *c = lookup(); c && row >= 0) {
                app.selectItem(*c, row);
            }
            if (Control *c = lookup();
                c && static_cast<ListBox *>(c)->listIndex() != list->currentRow()) {
                QSignalBlocker block(list);
                list->setCurrentRow(static_cast<ListBox *>(c)->listIndex());
            }
        });
        break;
    }
    case ControlKind::ComboBox:
        connect(static_cast<QComboBox *>(w), &QComboBox::activated, this,
                [lookup, &app](int index) {
                    if (Control *c = lookup()) {
                        app.selectItem(*c, index);
                    }
                });
        break;
    case ControlKind::Grid:
        connect(static_cast<QTableWidget *>(w), &QTableWidget::cellClicked, this,
                [lookup, &app](int row, int col) {
                    if (Control *c = lookup()) {
                        app.clickGridCell(static_cast<Grid &>(*c), row, col);
                    }
                });
        break;
    default:
        break;
    }
}

void FormWindow::wireComboEdit(Control &control, QWidget *w)
{
    auto *box = static_cast<QComboBox *>(w);
    QLineEdit *edit = box->lineEdit();
    if (!edit || edit->property(controlIdProperty).isValid()) {
        return;
    }
    edit->setProperty(controlIdProperty, QVariant::fromValue<qulonglong>(control.id()));
    // Only what a person types is a change: Qt's own changes of the edit
    // text (choosing an item, the runtime's text being shown) are not, and
    // must not come back into the runtime as typing. No completion either:
    // the box shows what was typed.
    box->setCompleter(nullptr);
    const std::uint64_t id = control.id();
    Application &app = m_app;
    connect(edit, &QLineEdit::textEdited, this, [&app, id, edit](const QString &text) {
        if (Control *c = app.findControl(id)) {
            app.typeText(*c, text.toStdString());
        }
        if (Control *c = app.findControl(id); c && QtHost::toQt(c->text()) != edit->text()) {
            restoreText(edit, QtHost::toQt(c->text()));
        }
    });
}

namespace {

// Gives a list or combo box the items of its control, only when they differ
// (a list a person scrolls must not jump back at every update); true when
// they were replaced.
template<class Box, class TextAt>
bool replaceItems(Box *box, const std::vector<std::string> &items, TextAt textAt)
{
    QStringList texts;
    for (const auto &item : items) {
        texts << QtHost::toQt(item);
    }
    bool same = box->count() == texts.size();
    for (int i = 0; same && i < texts.size(); ++i) {
        same = textAt(i) == texts[i];
    }
    if (!same) {
        box->clear();
        box->addItems(texts);
    }
    return !same;
}

} // namespace

void FormWindow::apply(Control &c, QWidget *w)
{
    const QString caption = QtHost::toQt(c.caption());
    const QRect geometry(px(c.left()), px(c.top()), px(c.width()), px(c.height()));
    w->setFont(toQFont(c.font(), m_zoom));
    w->setEnabled(c.enabled());

    using Apply = void (FormWindow::*)(Control &, QWidget *, const QString &, const QRect &);
    Apply kindApply = nullptr;
    switch (c.kind()) {
    case ControlKind::Label:
        kindApply = &FormWindow::applyLabel;
        break;
    case ControlKind::Image:
        kindApply = &FormWindow::applyImage;
        break;
    case ControlKind::Button:
        kindApply = &FormWindow::applyButton;
        break;
    case ControlKind::Option:
        kindApply = &FormWindow::applyOption;
        break;
    case ControlKind::Frame:
        kindApply = &FormWindow::applyFrame;
        break;
    case ControlKind::TextBox:
        kindApply = &FormWindow::applyTextBox;
        break;
    case ControlKind::ListBox:
        kindApply = &FormWindow::applyListBox;
        break;
    case ControlKind::ComboBox:
        kindApply = &FormWindow::applyComboBox;
        break;
    case ControlKind::Line:
        kindApply = &FormWindow::applyLine;
        break;
    case ControlKind::Shape:
        kindApply = &FormWindow::applyShape;
        break;
    case ControlKind::Grid:
        kindApply = &FormWindow::applyGrid;
        break;
    case ControlKind::Timer:
        break;
    }
    if (kindApply) {
        (this->*kindApply)(c, w, caption, geometry);
    }
    applyAccessibility(c, w);
    const bool collapsed
        = c.kind() == ControlKind::Label && static_cast<const Label &>(c).collapsed();
    w->setVisible(c.visible() && !collapsed);
}

void FormWindow::applyLabel(Control &c, QWidget *w, const QString &caption, const QRect &geometry)
{
    auto &label = static_cast<Label &>(c);
    auto *l = static_cast<TextLabel *>(w);
    l->setZoom(m_zoom);
    l->setText(caption);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(toQtAlignment(c.alignment()) | Qt::AlignTop);
    l->setWordWrap(!label.autoSize() || label.wordWrap());
    const bool border = c.borderStyle() == BorderStyle::Single;
    l->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
    // Lettering does not touch the border.
    l->setMargin(border ? zoom::scaled(2, m_zoom) : 0);
    applyColors(l, c, c.backStyle() == BackStyle::Opaque);
    l->setGeometry(geometry);
    // An empty label keeps the size it was laid out at: an answer box waiting
    // for its first digit stays one character wide instead of shrinking to
    // its border.
    if (label.autoSize() && !caption.isEmpty()) {
        if (label.wordWrap()) {
            l->resize(geometry.width(),
                      std::max(geometry.height(), l->textHeightForWidth(geometry.width())));
        } else {
            l->adjustSize();
        }
    }
}

void FormWindow::applyImage(Control &c, QWidget *w, const QString & /*caption*/,
                            const QRect &geometry)
{
    auto &image = static_cast<Image &>(c);
    auto *l = static_cast<QLabel *>(w);
    l->setAutoFillBackground(false);
    l->setGeometry(geometry);
    if (c.picture().empty()) {
        l->clear();
    } else {
        // A stretched picture is scaled once, from its best source, and
        // not at all when it already has the size of its place (the
        // island picture): a label that scales its contents keeps two
        // more copies of the picture.
        const qreal ratio = devicePixelRatioF();
        const QSize target = image.stretch() ? (QSizeF(geometry.size()) * ratio).toSize() : QSize();
        const QPixmap pixmap = loadPicture(c.picture().path, m_zoom, ratio, target);
        l->setScaledContents(false);
        l->setPixmap(pixmap);
        if (!image.stretch() && !pixmap.isNull()) {
            l->resize(pixmap.deviceIndependentSize().toSize());
        }
    }
}

void FormWindow::applyButton(Control &c, QWidget *w, const QString &caption, const QRect &geometry)
{
    auto *b = static_cast<QPushButton *>(w);
    b->setText(caption);
    if (c.picture().empty()) {
        b->setIcon(QIcon());
    } else {
        const QPixmap pixmap = loadPicture(c.picture().path, m_zoom, devicePixelRatioF());
        const int edge = zoom::scaled(6, m_zoom);
        b->setIcon(QIcon(pixmap));
        b->setIconSize(
            pixmap.deviceIndependentSize().toSize().boundedTo(geometry.size() - QSize(edge, edge)));
    }
    b->setGeometry(geometry);
}

void FormWindow::applyOption(Control &c, QWidget *w, const QString &caption, const QRect &geometry)
{
    auto *r = static_cast<QRadioButton *>(w);
    QSignalBlocker block(r);
    r->setText(caption);
    r->setChecked(static_cast<OptionButton &>(c).value());
    applyColors(r, c, c.backStyle() == BackStyle::Opaque);
    r->setGeometry(geometry);
}

void FormWindow::applyFrame(Control &c, QWidget *w, const QString &caption, const QRect &geometry)
{
    auto *g = static_cast<FrameBox *>(w);
    g->setZoom(m_zoom);
    g->setTitle(caption);
    applyColors(g, c, c.backStyle() == BackStyle::Opaque);
    g->setGeometry(geometry);
}

void FormWindow::applyTextBox(Control &c, QWidget *w, const QString &caption, const QRect &geometry)
{
    auto &box = static_cast<TextBox &>(c);
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        QSignalBlocker block(line);
        if (line->text() != caption) {
            line->setText(caption);
        }
        line->setMaxLength(box.maxLength() > 0 ? box.maxLength() : 32767);
        line->setAlignment(toQtAlignment(c.alignment()) | Qt::AlignVCenter);
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(w)) {
        QSignalBlocker block(edit);
        if (edit->toPlainText() != caption) {
            edit->setPlainText(caption);
            edit->moveCursor(QTextCursor::End);
        }
        edit->setVerticalScrollBarPolicy(box.verticalScrollBar() ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAsNeeded);
    }
    applyInputColors(w, c);
    w->setGeometry(geometry);
}

void FormWindow::applyListBox(Control &c, QWidget *w, const QString & /*caption*/,
                              const QRect &geometry)
{
    auto &list = static_cast<ListBox &>(c);
    auto *l = static_cast<ListWidget *>(w);
    QSignalBlocker block(l);
    if (replaceItems(l, list.items(), [l](int i) { return l->item(i)->text(); })) {
        l->fitRows();
    }
    if (l->currentRow() != list.listIndex()) {
        l->setCurrentRow(list.listIndex());
    }
    applyInputColors(l, c);
    l->setGeometry(geometry);
}

void FormWindow::applyComboBox(Control &c, QWidget *w, const QString &caption,
                               const QRect &geometry)
{
    auto &combo = static_cast<ComboBox &>(c);
    auto *box = static_cast<QComboBox *>(w);
    QSignalBlocker block(box);
    box->setEditable(combo.typingAllowed());
    wireComboEdit(c, box);
    replaceItems(box, combo.items(), [box](int i) { return box->itemText(i); });
    // Setting the index of an editable box rewrites (or clears) its
    // text: the cursor of a person typing in the middle of the text is
    // taken before and put back after.
    QLineEdit *edit = box->lineEdit();
    const int cursor = edit ? edit->cursorPosition() : 0;
    if (box->currentIndex() != combo.listIndex()) {
        box->setCurrentIndex(combo.listIndex());
    }
    if (edit && edit->text() != caption) {
        QSignalBlocker blockEdit(edit);
        edit->setText(caption);
        edit->setCursorPosition(std::min<int>(cursor, static_cast<int>(caption.size())));
    }
    applyInputColors(box, c);
    box->setGeometry(geometry);
}

void FormWindow::applyLine(Control &c, QWidget *w, const QString & /*caption*/,
                           const QRect & /*geometry*/)
{
    auto &line = static_cast<Line &>(c);
    static_cast<LineWidget *>(w)->setLine(
        QPoint(px(line.x1()), px(line.y1())), QPoint(px(line.x2()), px(line.y2())),
        zoom::scaled(std::max(1, line.borderWidth()), m_zoom), toQColor(line.borderColor()));
}

void FormWindow::applyShape(Control &c, QWidget *w, const QString & /*caption*/,
                            const QRect &geometry)
{
    auto &shape = static_cast<Shape &>(c);
    static_cast<ShapeWidget *>(w)->setShape(
        shape.shape(), shape.filled(), toQColor(shape.fillColor()),
        zoom::scaled(shape.borderWidth(), m_zoom), toQColor(shape.borderColor()),
        c.backStyle() == BackStyle::Opaque, toQColor(c.backColor()));
    w->setGeometry(geometry);
}

void FormWindow::applyGrid(Control &c, QWidget *w, const QString & /*caption*/,
                           const QRect &geometry)
{
    auto &grid = static_cast<Grid &>(c);
    auto *t = static_cast<QTableWidget *>(w);
    t->setUpdatesEnabled(false);
    t->setRowCount(grid.rows());
    t->setColumnCount(grid.cols());
    static_cast<GridDelegate *>(t->itemDelegate())->setZoom(m_zoom);
    std::vector<int> widths;
    int widthTwips = 0;
    for (int col = 0; col < grid.cols(); ++col) {
        widths.push_back(px(grid.colWidth(col)));
        widthTwips += grid.colWidth(col);
    }
    if (widthTwips <= c.width()) {
        fitWithin(widths, geometry.width());
    }
    for (int col = 0; col < grid.cols(); ++col) {
        t->setColumnWidth(col, widths[static_cast<std::size_t>(col)]);
    }
    std::vector<int> heights;
    int heightTwips = 0;
    for (int r = 0; r < grid.rows(); ++r) {
        heights.push_back(px(grid.rowHeight(r)));
        heightTwips += grid.rowHeight(r);
    }
    if (heightTwips <= c.height()) {
        fitWithin(heights, geometry.height());
    }
    const QColor fixed(0xD4, 0xD0, 0xC8);
    for (int r = 0; r < grid.rows(); ++r) {
        t->setRowHeight(r, heights[static_cast<std::size_t>(r)]);
        for (int col = 0; col < grid.cols(); ++col) {
            QTableWidgetItem *item = t->item(r, col);
            if (!item) {
                item = new QTableWidgetItem;
                t->setItem(r, col, item);
            }
            item->setText(QtHost::toQt(grid.textMatrix(r, col)));
            item->setTextAlignment(toQtAlignment(grid.cellAlignment(r, col))
                                   | (grid.cellVCenter() ? Qt::AlignVCenter : Qt::AlignTop));
            const bool isFixed = r < grid.fixedRows() || col < grid.fixedCols();
            item->setBackground(isFixed ? QBrush(fixed) : QBrush(toQColor(c.backColor())));
            item->setForeground(QBrush(toQColor(c.foreColor())));
        }
    }
    t->setFont(toQFont(c.font(), m_zoom));
    t->setGeometry(geometry);
    t->setUpdatesEnabled(grid.redraw());
}

void FormWindow::restack(Form &form)
{
    // Lightweight controls (labels, images, lines, shapes) lie below windowed
    // ones; within each group a later control lies above an earlier one.
    for (bool lightweight : {true, false}) {
        for (const auto &c : form.controls()) {
            if (isLightweight(c->kind()) != lightweight) {
                continue;
            }
            auto it = m_entries.find(c->id());
            if (it != m_entries.end() && it->second.widget) {
                it->second.widget->raise();
            }
        }
    }
}

void FormWindow::sync(Form &form)
{
    if (form.revision() != m_revision) {
        m_revision = form.revision();
        setWindowTitle(QString::fromStdString(form.caption()));
        QPalette pal = palette();
        pal.setColor(QPalette::Window, toQColor(form.backColor()));
        setPalette(pal);
        setAutoFillBackground(true);

        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::MSWindowsFixedSizeDialogHint;
        if (form.closeBox()) {
            flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint
                | Qt::WindowMinimizeButtonHint;
        }
        // Compared with what was set last, not with windowFlags(): Qt may
        // add hints of its own, and each setWindowFlags hides the window
        // and makes its native window anew.
        if (!m_flagsSet || flags != m_flags) {
            m_flagsSet = true;
            m_flags = flags;
            const bool wasVisible = isVisible();
            setWindowFlags(flags);
            if (wasVisible) {
                show();
            }
        }
        setFixedSize(px(form.width()), px(form.height()));

        // Widgets of controls that are gone.
        bool setChanged = false;
        std::unordered_set<std::uint64_t> alive;
        for (const auto &c : form.controls()) {
            alive.insert(c->id());
        }
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (!alive.count(it->first)) {
                if (it->second.widget) {
                    it->second.widget->hide();
                    it->second.widget->deleteLater();
                }
                it = m_entries.erase(it);
                setChanged = true;
            } else {
                ++it;
            }
        }
        // New widgets first, so that frames exist before what they hold.
        for (const auto &c : form.controls()) {
            if (!m_entries.count(c->id())) {
                m_entries[c->id()] = Entry {createWidget(*c), 0, 0};
                setChanged = true;
            }
        }
        for (const auto &c : form.controls()) {
            Entry &entry = m_entries[c->id()];
            if (!entry.widget) {
                continue;
            }
            const std::uint64_t container = c->container() ? c->container()->id() : 0;
            if (container != entry.container || entry.revision == 0) {
                QWidget *parent = this;
                if (container) {
                    if (auto found = m_entries.find(container);
                        found != m_entries.end() && found->second.widget) {
                        parent = found->second.widget;
                    }
                }
                if (entry.widget->parentWidget() != parent) {
                    entry.widget->setParent(parent);
                    setChanged = true;
                }
                entry.container = container;
            }
            if (entry.revision != c->revision()) {
                entry.revision = c->revision();
                apply(*c, entry.widget);
            }
        }
        if (setChanged || m_stackedCount != m_entries.size()) {
            restack(form);
            m_stackedCount = m_entries.size();
        }
    }

    if (form.visible() && form.isLoaded()) {
        if (!m_placed) {
            m_placed = true;
            move(px(form.left()), px(form.top()));
            keepOnScreen();
        }
        if (!isVisible()) {
            show();
        }
        if (isMinimized()) {
            showNormal();
        }
    } else if (isVisible()) {
        hide();
    }

    // The runtime moved the focus (setFocus in a screen's code). A control
    // that cannot take it yet (hidden, disabled) gets it once it can.
    Control *active = form.activeControl();
    if (active && active->id() != m_focusId) {
        QWidget *w = widgetOf(*active);
        if (w && w->isVisibleTo(this) && w->isEnabledTo(this)) {
            m_focusId = active->id();
            w->setFocus(Qt::OtherFocusReason);
        }
    }
}

} // namespace qtforms
