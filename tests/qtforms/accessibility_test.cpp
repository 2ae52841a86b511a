// What a screen reader is told of the runtime's controls on the real
// backend: names from captions or from what the screen says, roles from what
// a control does, decoration left out, and a picture that is a button
// pressable by the reader.

#include "qt_test_support.h"

#include "forms/control_array.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>

#include <gtest/gtest.h>

using namespace forms;

namespace {

struct Read
{
    QAccessible::Role role;
    QString name;
    QString description;
    bool invisible;
};

Read readOf(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    if (!i) {
        return {QAccessible::NoRole, {}, {}, true};
    }
    return {i->role(), i->text(QAccessible::Name), i->text(QAccessible::Description),
            static_cast<bool>(i->state().invisible)};
}

TEST(Accessibility, ControlsAreNamedAndGivenTheirRoles)
{
    qttest::Rig rig;
    Form &form = rig.app.create<qttest::TestForm>("frmA11y");
    form.setCaption("ヌマロ３");
    int soundClicks = 0;
    auto &sound = form.add<Image>("imgSound");
    sound.move(120, 120, 495, 375);
    sound.setAccessibleName("おと: あり");
    sound.onClick = [&] { ++soundClicks; };
    auto &island = form.add<Image>("imgIsland");
    island.move(720, 120, 495, 375);
    island.setAccessibleName("いま 5ばんめ: 岩");
    auto &figure = form.add<Image>("imgFigure");
    figure.move(1320, 120, 495, 375);
    auto &answer = form.add<Label>("lblkotae");
    answer.move(120, 720, 495, 615);
    answer.setAccessiblePrefix("答え 1: ");
    answer.setCaption("56");
    answer.setAccessibleDescription("入力中");
    auto &emptyBox = form.add<Label>("lblEmpty");
    emptyBox.move(720, 720, 495, 615);
    auto &text = form.add<Label>("lblText");
    text.move(1320, 720, 2400, 375);
    text.setCaption("式");
    auto &square = form.add<Button>("cmdPoint");
    square.move(120, 1440, 615, 615);
    square.setCaption("□");
    auto &line = form.add<Line>("Line1");
    line.setPoints(120, 2200, 1200, 2200);

    qtforms::FormWindow &window = rig.show(form);
    auto widget = [&](const Control &c) { return window.widgetOf(c); };

    const struct
    {
        const Control *control;
        QAccessible::Role role;
        const char *name;
        const char *description;
        bool invisible;
    } expected[] = {
        {&sound, QAccessible::Button, "おと: あり", "", false},
        {&island, QAccessible::Graphic, "いま 5ばんめ: 岩", "", false},
        {&figure, QAccessible::Graphic, "", "", true},
        {&answer, QAccessible::StaticText, "答え 1: 56", "入力中", false},
        {&emptyBox, QAccessible::StaticText, "", "", true},
        {&text, QAccessible::StaticText, "式", "", false},
        {&square, QAccessible::Button, "しかく", "", false},
        {&line, QAccessible::Graphic, "", "", true},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.control->name());
        const Read r = readOf(widget(*e.control));
        EXPECT_EQ(r.role, e.role);
        EXPECT_EQ(r.name, QString::fromUtf8(e.name));
        EXPECT_EQ(r.description, QString::fromUtf8(e.description));
        EXPECT_EQ(r.invisible, e.invisible);
    }
    // The window is a window, named by its title.
    EXPECT_EQ(readOf(&window).role, QAccessible::Window);
    EXPECT_EQ(readOf(&window).name, QStringLiteral("ヌマロ３"));

    // Names follow the screen: a new caption, a box that became empty.
    answer.setCaption("");
    answer.setAccessibleDescription("");
    text.setCaption("");
    EXPECT_TRUE(qttest::waitFor([&] { return readOf(widget(text)).invisible; }));
    EXPECT_EQ(readOf(widget(answer)).name, QStringLiteral("答え 1: "));
    EXPECT_FALSE(readOf(widget(answer)).invisible);
    EXPECT_TRUE(readOf(widget(text)).invisible);

    // A picture that is a button is pressed by the reader as by a click;
    // not while it is disabled.
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(widget(sound));
    ASSERT_NE(i->actionInterface(), nullptr);
    EXPECT_TRUE(
        i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(soundClicks, 1);
    sound.setEnabled(false);
    EXPECT_TRUE(qttest::waitFor([&] { return !widget(sound)->isEnabled(); }));
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(soundClicks, 1);
}

} // namespace
