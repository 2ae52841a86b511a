// The keyboard's focus on an option button can be seen on the screens' blue:
// a light frame around the focused option, none around the others.

#include "qt_test_support.h"

#include "qtforms/widgets.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace forms;

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines
// define them.
double luminance(QColor c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Focus, TheFocusedOptionHasALightFrameOnTheBlue)
{
    qttest::Rig rig;
    Form &form = rig.app.create<qttest::TestForm>("frmFocus");
    form.setBackColor(colors::screenBlue);
    auto &first = form.add<OptionButton>("optA");
    auto &second = form.add<OptionButton>("optB");
    int top = 480;
    for (OptionButton *o : {&first, &second}) {
        o->move(960, top, 3000, 375);
        o->setCaption("はなこ");
        o->setForeColor(colors::white);
        o->setBackStyle(BackStyle::Transparent);
        top += 600;
    }
    qtforms::FormWindow &window = rig.show(form);
    second.setFocus();
    ASSERT_TRUE(qttest::waitFor([&] { return window.widgetOf(second)->hasFocus(); }));

    auto edgeColour = [&](const Control &c) {
        const QWidget *w = window.widgetOf(c);
        const QImage image = window.grab(w->geometry()).toImage();
        // The middle of the top edge, inside the widget.
        return image.pixelColor(image.width() / 2, 0);
    };
    const QColor blue = qtforms::toQColor(colors::screenBlue);
    const QColor focused = edgeColour(second);
    EXPECT_EQ(focused, qtforms::OptionWidget::focusFrameColor());
    EXPECT_GE(contrast(focused, blue), 3.0) << focused.name().toStdString();
    EXPECT_EQ(edgeColour(first), blue);
}

} // namespace
