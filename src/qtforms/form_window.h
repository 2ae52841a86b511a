#pragma once

#include <QWidget>

#include <cstdint>
#include <map>

namespace forms {
class Application;
class Control;
class Form;
} // namespace forms

namespace qtforms {

// A fixed-size top-level window showing one form: one child widget per
// control, brought in line with the controls by sync(). Clicks, typing and
// keys go back into the runtime.
class FormWindow : public QWidget
{
    Q_OBJECT
public:
    FormWindow(forms::Application &app, forms::Form &form, int zoomPercent = 100);
    ~FormWindow() override;

    std::uint64_t formId() const { return m_formId; }
    void sync(forms::Form &form);
    // The widget of a control, for tests and screenshots.
    QWidget *widgetOf(const forms::Control &control) const;
    // A click asked for by a screen reader (the press action of a picture
    // that is a button), as a person's click.
    void clickFor(QWidget *w);
    // Lets the next close event through (the runtime unloaded the form).
    void allowClose() { m_closing = true; }

    // Draws the window at another zoom (per cent): every widget is laid
    // out anew, and a window already placed keeps its centre.
    void setZoom(int percent, forms::Form &form);
    int zoom() const { return m_zoom; }
    // Pixels of the window for twips of the design, at the window's zoom.
    int px(int twips) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Clicks on labels, images and frames, which Qt gives no signal for.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QWidget *widget = nullptr;
        std::uint64_t revision = 0;
        std::uint64_t container = 0;
    };
    QWidget *createWidget(forms::Control &control);
    void apply(forms::Control &control, QWidget *widget);
    // One per kind of control: brings the widget in line with the control.
    void applyLabel(forms::Control &c, QWidget *w, const QString &caption, const QRect &geometry);
    void applyImage(forms::Control &c, QWidget *w, const QString &caption, const QRect &geometry);
    void applyButton(forms::Control &c, QWidget *w, const QString &caption, const QRect &geometry);
    void applyOption(forms::Control &c, QWidget *w, const QString &caption, const QRect &geometry);
    void applyFrame(forms::Control &c, QWidget *w, const QString &caption, const QRect &geometry);
    void applyTextBox(forms::Control &c, QWidget *w, const QString &caption, const QRect &geometry);
    void applyListBox(forms::Control &c, QWidget *w, const QString &caption, const QRect &geometry);
    void applyComboBox(forms::Control &c, QWidget *w, const QString &caption,
                       const QRect &geometry);
    void applyLine(forms::Control &c, QWidget *w, const QString &caption, const QRect &geometry);
    void applyShape(forms::Control &c, QWidget *w, const QString &caption, const QRect &geometry);
    void applyGrid(forms::Control &c, QWidget *w, const QString &caption, const QRect &geometry);
    void restack(forms::Form &form);
    void wire(forms::Control &control, QWidget *widget);
    void wireComboEdit(forms::Control &control, QWidget *widget);
    void focusChanged(QWidget *now);
    // The control a widget (or a part of it, such as a combo box's editor)
    // shows, or 0.
    std::uint64_t controlIdOf(const QWidget *widget) const;

    // Moves the window so that its frame lies on the screen where it can.
    void keepOnScreen();

    forms::Application &m_app;
    std::uint64_t m_formId;
    int m_zoom = 100;
    std::uint64_t m_revision = 0;
    std::map<std::uint64_t, Entry> m_entries;
    std::size_t m_stackedCount = 0;
    // The control that last had the focus here, by the runtime's word or the
    // person's: the runtime's choice is carried out only when it changes, so
    // that Tab and clicks are not undone at the next sync.
    std::uint64_t m_focusId = 0;
    // What was last given to setWindowFlags: setting flags again re-creates
    // the native window, which flickers.
    Qt::WindowFlags m_flags;
    bool m_flagsSet = false;
    QMetaObject::Connection m_focusConnection;
    bool m_placed = false;
    bool m_closing = false;
};

} // namespace qtforms
