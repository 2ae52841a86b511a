#include "qtforms/accessibility.h"

#include "qtforms/form_window.h"
#include "qtforms/qt_host.h"
#include "qtforms/widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace qtforms {

namespace {

// The role a widget of the runtime is read as, kept on the widget itself so
// that an interface made before a change reads the change.
constexpr const char *roleProperty = "numaroAccessibleRole";
// Set on the widgets whose role the runtime gives, as soon as they are made
// (before Qt may ask for their interface).
constexpr const char *markProperty = "numaroAccessible";

forms::AccessibleRole roleOf(const QObject *object)
{
    const QVariant value = object->property(roleProperty);
    return value.isValid() ? static_cast<forms::AccessibleRole>(value.toInt())
                           : forms::AccessibleRole::Automatic;
}

// A painted control of the runtime: its role and name from what the screen
// set, pressable when it is a button, left out (invisible) when it is
// decoration.
class ControlAccessible : public QAccessibleWidget
{
public:
    ControlAccessible(QWidget *widget, QAccessible::Role fallback)
        : QAccessibleWidget(widget, fallback)
        , m_fallback(fallback)
    { }

    // A label showing a picture is a picture.
    QAccessible::Role fallback() const
    {
        if (const auto *label = qobject_cast<const QLabel *>(widget());
            label && !label->pixmap().isNull()) {
            return QAccessible::Graphic;
        }
        return m_fallback;
    }

    QAccessible::Role role() const override
    {
        switch (roleOf(object())) {
        case forms::AccessibleRole::Button:
            return QAccessible::Button;
        case forms::AccessibleRole::Picture:
            return QAccessible::Graphic;
        case forms::AccessibleRole::Text:
            return QAccessible::StaticText;
        case forms::AccessibleRole::Hidden:
        case forms::AccessibleRole::Automatic:
            break;
        }
        return fallback();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (roleOf(object()) == forms::AccessibleRole::Hidden) {
            s.invisible = true;
        }
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (!widget()->accessibleName().isEmpty()) {
                return widget()->accessibleName();
            }
            if (const auto *label = qobject_cast<const QLabel *>(widget())) {
                return label->text();
            }
        }
        if (t == QAccessible::Description) {
            return widget()->accessibleDescription();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return role() == QAccessible::Button ? QStringList {pressAction()}
                                             : QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() && role() == QAccessible::Button) {
            if (auto *window = qobject_cast<FormWindow *>(widget()->window())) {
                window->clickFor(widget());
            }
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    QAccessible::Role m_fallback;
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    auto *widget = static_cast<QWidget *>(object);
    // A screen's window is a window, named by its title.
    if (qobject_cast<FormWindow *>(object)) {
        return new ControlAccessible(widget, QAccessible::Window);
    }
    // The parts Qt puts inside a scrolled box (its viewport, the holders of
    // its scroll bars) say nothing of their own: the box itself is read.
    if (object->objectName().startsWith(QLatin1String("qt_scrollarea_"))) {
        widget->setProperty(roleProperty, static_cast<int>(forms::AccessibleRole::Hidden));
        return new ControlAccessible(widget, QAccessible::Pane);
    }
    const QVariant mark = object->property(markProperty);
    if (mark.isValid()) {
        return new ControlAccessible(widget, static_cast<QAccessible::Role>(mark.toInt()));
    }
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(factory);
        installed = true;
    }
}

void markAccessible(QWidget *widget, forms::ControlKind kind)
{
    using forms::ControlKind;
    switch (kind) {
    case ControlKind::Label:
        widget->setProperty(markProperty, static_cast<int>(QAccessible::StaticText));
        break;
    case ControlKind::Image:
    case ControlKind::Line:
    case ControlKind::Shape:
        widget->setProperty(markProperty, static_cast<int>(QAccessible::Graphic));
        break;
    default:
        break;
    }
}

forms::AccessibleRole effectiveRole(const forms::Control &control)
{
    using forms::AccessibleRole;
    using forms::ControlKind;
    if (control.accessibleRole() != AccessibleRole::Automatic) {
        return control.accessibleRole();
    }
    const bool named = !control.accessibleName().empty() || !control.accessiblePrefix().empty();
    switch (control.kind()) {
    case ControlKind::Image:
        if (control.onClick) {
            return AccessibleRole::Button;
        }
        return named ? AccessibleRole::Picture : AccessibleRole::Hidden;
    case ControlKind::Label:
        if (control.onClick && (named || !control.caption().empty())) {
            return AccessibleRole::Button;
        }
        return named || !control.caption().empty() ? AccessibleRole::Text : AccessibleRole::Hidden;
    case ControlKind::Line:
    case ControlKind::Shape:
        return named ? AccessibleRole::Picture : AccessibleRole::Hidden;
    default:
        return AccessibleRole::Automatic;
    }
}

void applyAccessibility(const forms::Control &control, QWidget *widget)
{
    QString name = QtHost::toQt(control.accessibleName());
    // A sign read by its name, as a child says it.
    if (name.isEmpty() && control.caption() == "□") {
        name = QStringLiteral("しかく");
    }
    if (name.isEmpty() && !control.accessiblePrefix().empty()) {
        name = QtHost::toQt(control.accessiblePrefix() + control.caption());
    }
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
    const QString description = QtHost::toQt(control.accessibleDescription());
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
    // The box a combo box may be typed into is read by the combo's name.
    if (auto *combo = qobject_cast<QComboBox *>(widget);
        combo && combo->lineEdit() && combo->lineEdit()->accessibleName() != name) {
        combo->lineEdit()->setAccessibleName(name);
    }
    const int role = static_cast<int>(effectiveRole(control));
    if (widget->property(roleProperty).toInt() != role
        || !widget->property(roleProperty).isValid()) {
        widget->setProperty(roleProperty, role);
    }
}

} // namespace qtforms
