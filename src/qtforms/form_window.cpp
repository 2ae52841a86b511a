#include "qtforms/form_window.h"

#include "forms/application.h"
#include "qtforms/qt_host.h"
#include "qtforms/widgets.h"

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
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cmath>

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
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, toQColor(c.foreColor()));
    pal.setColor(QPalette::Text, toQColor(c.foreColor()));
    pal.setColor(QPalette::ButtonText, toQColor(c.foreColor()));
    if (fillBackground) {
        pal.setColor(QPalette::Window, toQColor(c.backColor()));
    }
    w->setPalette(pal);
    w->setAutoFillBackground(fillBackground);
}

} // namespace

int FormWindow::px(int twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

FormWindow::FormWindow(Application &app, Form &form)
    : QWidget(nullptr)
    , m_app(app)
    , m_formId(form.id())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QString::fromStdString(form.name()));
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] {
        if (Form *f = m_app.findForm(m_formId)) {
            m_app.key(*f, Key::F1);
        }
    });
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (Form *f = m_app.findForm(m_formId)) {
            m_app.key(*f, Key::Escape);
        }
    });
}

FormWindow::~FormWindow() = default;

QWidget *FormWindow::widgetOf(const Control &control) const
{
    auto it = m_entries.find(control.id());
    return it == m_entries.end() ? nullptr : it->second.widget;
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
    case ControlKind::Image:
        w = new QLabel(this);
        break;
    case ControlKind::Button: {
        auto *b = new QPushButton(this);
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case ControlKind::Option: {
        auto *r = new QRadioButton(this);
        r->setAutoExclusive(false);
        w = r;
        break;
    }
    case ControlKind::Frame:
        w = new QGroupBox(this);
        break;
    case ControlKind::TextBox:
        if (static_cast<TextBox &>(control).multiLine()) {
            w = new QPlainTextEdit(this);
        } else {
            w = new QLineEdit(this);
        }
        break;
    case ControlKind::ListBox:
        w = new QListWidget(this);
        break;
    case ControlKind::ComboBox:
        w = new QComboBox(this);
        break;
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
        w = t;
        break;
    }
    case ControlKind::Timer:
        return nullptr;
    }
    w->setObjectName(QString::fromStdString(control.displayName()));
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
    case ControlKind::Option:
        connect(static_cast<QRadioButton *>(w), &QRadioButton::clicked, this, [lookup, &app, w] {
            if (Control *c = lookup()) {
                app.click(*c);
            }
            // Qt toggled the button itself; the runtime's value stands.
            if (Control *c = lookup()) {
                QSignalBlocker block(w);
                static_cast<QRadioButton *>(w)->setChecked(static_cast<OptionButton *>(c)->value());
            }
        });
        break;
    case ControlKind::TextBox:
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            connect(line, &QLineEdit::textEdited, this, [lookup, &app](const QString &text) {
                if (Control *c = lookup()) {
                    app.typeText(*c, text.toStdString());
                }
            });
        } else if (auto *edit = qobject_cast<QPlainTextEdit *>(w)) {
            connect(edit, &QPlainTextEdit::textChanged, this, [lookup, &app, edit] {
                if (Control *c = lookup()) {
                    QString text = edit->toPlainText();
                    text.replace("\n", "\r\n");
                    if (c->text() != text.toStdString()) {
                        app.typeText(*c, text.toStdString());
                    }
                }
            });
        }
        break;
    case ControlKind::ListBox:
        connect(static_cast<QListWidget *>(w), &QListWidget::itemClicked, this,
                [lookup, &app, w](QListWidgetItem *item) {
                    if (Control *c = lookup()) {
                        app.selectItem(*c, static_cast<QListWidget *>(w)->row(item));
                    }
                });
        break;
    case ControlKind::ComboBox: {
        auto *combo = static_cast<QComboBox *>(w);
        connect(combo, &QComboBox::activated, this, [lookup, &app](int index) {
            if (Control *c = lookup()) {
                app.selectItem(*c, index);
            }
        });
        connect(combo, &QComboBox::editTextChanged, this, [lookup, &app](const QString &text) {
            if (Control *c = lookup(); c && c->text() != text.toStdString()) {
                app.typeText(*c, text.toStdString());
            }
        });
        break;
    }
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

void FormWindow::apply(Control &c, QWidget *w)
{
    const QString caption = QtHost::toQt(c.caption());
    const QRect geometry(px(c.left()), px(c.top()), px(c.width()), px(c.height()));
    w->setFont(toQFont(c.font()));
    w->setEnabled(c.enabled());

    switch (c.kind()) {
    case ControlKind::Label: {
        auto &label = static_cast<Label &>(c);
        auto *l = static_cast<QLabel *>(w);
        l->setText(caption);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(toQtAlignment(c.alignment()) | Qt::AlignTop);
        l->setWordWrap(!label.autoSize() || label.wordWrap());
        l->setFrameShape(c.borderStyle() == BorderStyle::Single ? QFrame::Box : QFrame::NoFrame);
        applyColors(l, c, c.backStyle() == BackStyle::Opaque);
        l->setGeometry(geometry);
        if (label.autoSize()) {
            if (label.wordWrap()) {
                l->resize(geometry.width(), std::max(geometry.height(), l->heightForWidth(geometry.width())));
            } else {
                l->adjustSize();
            }
        }
        break;
    }
    case ControlKind::Image: {
        auto &image = static_cast<Image &>(c);
        auto *l = static_cast<QLabel *>(w);
        l->setAutoFillBackground(false);
        l->setGeometry(geometry);
        if (c.picture().empty()) {
            l->clear();
        } else {
            QPixmap pixmap = loadPicture(c.picture().path, devicePixelRatioF());
            l->setScaledContents(image.stretch());
            l->setPixmap(pixmap);
            if (!image.stretch() && !pixmap.isNull()) {
                l->resize(pixmap.deviceIndependentSize().toSize());
            }
        }
        break;
    }
    case ControlKind::Button: {
        auto *b = static_cast<QPushButton *>(w);
        b->setText(caption);
        if (c.picture().empty()) {
            b->setIcon(QIcon());
        } else {
            QPixmap pixmap = loadPicture(c.picture().path, devicePixelRatioF());
            b->setIcon(QIcon(pixmap));
            b->setIconSize(pixmap.deviceIndependentSize().toSize().boundedTo(geometry.size() - QSize(6, 6)));
        }
        b->setGeometry(geometry);
        break;
    }
    case ControlKind::Option: {
        auto *r = static_cast<QRadioButton *>(w);
        QSignalBlocker block(r);
        r->setText(caption);
        r->setChecked(static_cast<OptionButton &>(c).value());
        applyColors(r, c, c.backStyle() == BackStyle::Opaque);
        r->setGeometry(geometry);
        break;
    }
    case ControlKind::Frame: {
        auto *g = static_cast<QGroupBox *>(w);
        g->setTitle(caption);
        applyColors(g, c, c.backStyle() == BackStyle::Opaque);
        g->setGeometry(geometry);
        break;
    }
    case ControlKind::TextBox: {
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
            edit->setVerticalScrollBarPolicy(box.verticalScrollBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        }
        w->setGeometry(geometry);
        break;
    }
    case ControlKind::ListBox: {
        auto &list = static_cast<ListBox &>(c);
        auto *l = static_cast<QListWidget *>(w);
        QSignalBlocker block(l);
        QStringList items;
        for (const auto &item : list.items()) {
            items << QtHost::toQt(item);
        }
        bool same = l->count() == items.size();
        for (int i = 0; same && i < items.size(); ++i) {
            same = l->item(i)->text() == items[i];
        }
        if (!same) {
            l->clear();
            l->addItems(items);
        }
        l->setCurrentRow(list.listIndex());
        l->setGeometry(geometry);
        break;
    }
    case ControlKind::ComboBox: {
        auto &combo = static_cast<ComboBox &>(c);
        auto *box = static_cast<QComboBox *>(w);
        QSignalBlocker block(box);
        box->setEditable(combo.typingAllowed());
        QStringList items;
        for (const auto &item : combo.items()) {
            items << QtHost::toQt(item);
        }
        bool same = box->count() == items.size();
        for (int i = 0; same && i < items.size(); ++i) {
            same = box->itemText(i) == items[i];
        }
        if (!same) {
            box->clear();
            box->addItems(items);
        }
        box->setCurrentIndex(combo.listIndex());
        if (combo.typingAllowed() && box->currentText() != caption) {
            box->setEditText(caption);
        }
        box->setGeometry(geometry);
        break;
    }
    case ControlKind::Line: {
        auto &line = static_cast<Line &>(c);
        static_cast<LineWidget *>(w)->setLine(QPoint(px(line.x1()), px(line.y1())), QPoint(px(line.x2()), px(line.y2())),
                                             std::max(1, line.borderWidth()), toQColor(line.borderColor()));
        break;
    }
    case ControlKind::Shape: {
        auto &shape = static_cast<Shape &>(c);
        static_cast<ShapeWidget *>(w)->setShape(shape.shape(), shape.filled(), toQColor(shape.fillColor()),
                                               shape.borderWidth(), toQColor(shape.borderColor()),
                                               c.backStyle() == BackStyle::Opaque, toQColor(c.backColor()));
        w->setGeometry(geometry);
        break;
    }
    case ControlKind::Grid: {
        auto &grid = static_cast<Grid &>(c);
        auto *t = static_cast<QTableWidget *>(w);
        t->setUpdatesEnabled(false);
        t->setRowCount(grid.rows());
        t->setColumnCount(grid.cols());
        for (int col = 0; col < grid.cols(); ++col) {
            t->setColumnWidth(col, px(grid.colWidth(col)));
        }
        const QColor fixed(0xD4, 0xD0, 0xC8);
        for (int r = 0; r < grid.rows(); ++r) {
            t->setRowHeight(r, px(grid.rowHeight(r)));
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
        t->setFont(toQFont(c.font()));
        t->setGeometry(geometry);
        t->setUpdatesEnabled(grid.redraw());
        break;
    }
    case ControlKind::Timer:
        break;
    }
    w->setVisible(c.visible());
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
            flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
        }
        if (windowFlags() != flags) {
            const bool wasVisible = isVisible();
            setWindowFlags(flags);
            if (wasVisible) {
                show();
            }
        }
        setFixedSize(px(form.width()), px(form.height()));

        // Widgets of controls that are gone.
        bool setChanged = false;
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            bool alive = false;
            for (const auto &c : form.controls()) {
                if (c->id() == it->first) {
                    alive = true;
                    break;
                }
            }
            if (!alive) {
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
                    if (auto found = m_entries.find(container); found != m_entries.end() && found->second.widget) {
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

    Control *active = form.activeControl();
    const std::uint64_t focus = active ? active->id() : 0;
    if (focus != m_focusId) {
        m_focusId = focus;
        if (QWidget *w = active ? widgetOf(*active) : nullptr) {
            w->setFocus(Qt::OtherFocusReason);
        }
    }

    if (form.visible() && form.isLoaded()) {
        if (!m_placed) {
            m_placed = true;
            move(px(form.left()), px(form.top()));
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
}

} // namespace qtforms
