/*
 * Implements the window zoom in fixed steps: it reads a zoom from text, steps between zooms,
 * scales lengths with rounding, picks a zoom that fits the screen, maps Ctrl key presses and keeps
 * the chosen zoom in the profile file. At startup, choose() takes the command line first, then the
 * stored value, then automatic() for the available size. of() finds a widget's zoom by asking its
 * FormWindow first and then the application style. ZoomStyle carries the zoom for everything
 * outside those windows, and applyTo() swaps the application style to match it. follow() combines
 * of(), font() and scaled() to grow dialogs by the same factor.
 */
#include "qtforms/zoom.h"

#include "platform/file_ops.h"
#include "platform/profile_file.h"
#include "qtforms/form_window.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QStyleFactory>

#include <array>
#include <cmath>
#include <filesystem>

namespace qtforms {

namespace zoom {

namespace {

// Kept in ascending order: larger() returns the first step above, and smaller() and automatic()
// keep the last step that qualifies.
constexpr std::array<int, 3> steps {100, 150, 200};

// The design's window in pixels at 100 %.
constexpr int designWidth = 9720 / 15;
// At 15 twips a pixel, the 9720 × 7320 twip design is 648 × 488 pixels.
constexpr int designHeight = 7320 / 15;

// The share of the available height a window may take when the zoom is
// chosen for the person.
constexpr double heightShare = 0.8;

} // namespace

// A font sized in pixels is scaled with rounding. A font sized in points is scaled exactly, so 9
// pt at 150 % becomes 13.5 pt. pixelSize() is -1 for a point-sized font, which is why the sign is
// tested.
QFont font(int percent)
{
    QFont f = QApplication::font();
    if (f.pixelSize() > 0) {
        f.setPixelSize(scaled(f.pixelSize(), percent));
    } else {
        f.setPointSizeF(f.pointSizeF() * percent / 100.0);
    }
    return f;
}

// A null widget skips straight to the style check.
int of(const QWidget *widget)
{
    if (const auto *window
        = qobject_cast<const FormWindow *>(widget ? widget->window() : nullptr)) {
        return window->zoom();
    }
    if (const auto *style = qobject_cast<const ZoomStyle *>(QApplication::style())) {
        return style->percent();
    }
    return smallest;
}

// At 100 % the dialog is left as it is, including a native file dialog.
void follow(QDialog &dialog, const QWidget *opener)
{
    const int percent = of(opener);
    if (percent == smallest) {
        return;
    }
    if (auto *files = qobject_cast<QFileDialog *>(&dialog)) {
        files->setOption(QFileDialog::DontUseNativeDialog, true);
    }
    // The size hint is taken before the font grows, then scaled. expandedTo keeps the hint of the
    // larger font whenever that needs more room, so 400 × 300 at 150 % opens at 600 × 450 or
    // larger.
    const QSize plain = dialog.sizeHint();
    dialog.setFont(font(percent));
    dialog.resize(QSize(scaled(plain.width(), percent), scaled(plain.height(), percent))
                      .expandedTo(dialog.sizeHint()));
}

// Only an exact match counts: "0150" or " 150" gives nothing here.
std::optional<int> parse(std::string_view text)
{
    for (int step : steps) {
        if (text == std::to_string(step)) {
            return step;
        }
    }
    return std::nullopt;
}

// A value between steps moves to the next step, so 120 gives 150. 200 or more gives 200.
int larger(int percent)
{
    for (int step : steps) {
        if (step > percent) {
            return step;
        }
    }
    return largest;
}

// 150 gives 100, and 100 or less stays at 100.
int smaller(int percent)
{
    int result = smallest;
    for (int step : steps) {
        if (step < percent) {
            result = step;
        }
    }
    return result;
}

// lround rounds halves away from zero: 9 pixels at 150 % is 13.5, which gives 14.
int scaled(int pixels, int percent)
{
    return static_cast<int>(std::lround(pixels * percent / 100.0));
}

// Every step is tried, and each one that fits overwrites the last, so the largest fitting step
// wins. When even 100 % does not fit, the result is still 100. For example, 1920 × 1040 allows 832
// pixels of height: 150 % needs 732 × 972 and fits, while 200 % needs 976 and does not, so the
// result is 150.
int automatic(QSize available)
{
    int chosen = smallest;
    for (int step : steps) {
        if (scaled(designHeight, step) <= available.height() * heightShare
            && scaled(designWidth, step) <= available.width()) {
            chosen = step;
        }
    }
    return chosen;
}

namespace {

// The zoom as choose() gives it when it does not depend on the screen (given
// on the command line or kept), else nothing.
std::optional<int> knownBeforeScreen(std::optional<int> commandLine, const std::string &stored)
{
    // A zoom given on the command line is returned as given, without a check against the steps.
    if (commandLine) {
        return commandLine;
    }
    // A hand-edited value keeps its spaces out of the way.
    std::string_view value = stored;
    // Only spaces are trimmed; a tab left in the value makes parse() fail, and the zoom then falls
    // to automatic().
    while (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
    }
    while (!value.empty() && value.back() == ' ') {
        value.remove_suffix(1);
    }
    return parse(value);
}

} // namespace

int choose(std::optional<int> commandLine, const std::string &stored, QSize available)
{
    if (std::optional<int> known = knownBeforeScreen(commandLine, stored)) {
        return *known;
    }
    return automatic(available);
}

Key keyOf(const QKeyEvent &event)
{
    // Shift is needed for "+" on most keyboards; the keypad is the same key.
    const Qt::KeyboardModifiers others
        = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // Ctrl must be held, and Alt or Meta held with it turns the press into no zoom key.
    if (others != Qt::ControlModifier) {
        return Key::None;
    }
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return Key::In;
    case Qt::Key_Minus:
        return Key::Out;
    case Qt::Key_0:
        return Key::Reset;
    default:
        return Key::None;
    }
}

std::string readStored(const std::string &settingsDir)
{
    // An empty result reads as nothing stored, so choose() falls back to automatic().
    if (settingsDir.empty()) {
        return {};
    }
    const platform::ProfileFile profile(platform::joinPath(settingsDir, profileFile));
    return profile.read(profileSection, profileKey, "");
}

bool store(const std::string &settingsDir, int percent)
{
    if (settingsDir.empty()) {
        return false;
    }
    // A failure to create the directory is not reported here; it shows as write() returning false.
    std::error_code ignored;
    std::filesystem::create_directories(settingsDir, ignored);
    platform::ProfileFile profile(platform::joinPath(settingsDir, profileFile));
    return profile.write(profileSection, profileKey, std::to_string(percent));
}

} // namespace zoom

ZoomStyle::ZoomStyle(QStyle *base, int percent)
    : QProxyStyle(base)
    , m_percent(percent)
{ }

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                           const QWidget *widget) const
{
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_RadioButtonLabelSpacing:
    case PM_CheckBoxLabelSpacing:
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin:
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
        // Values of zero or below are passed on unscaled, so they keep their special meaning to
        // the style.
        return value > 0 ? zoom::scaled(value, m_percent) : value;
    default:
        return value;
    }
}

QRect ZoomStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                SubControl part, const QWidget *widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    // The arrow grows to the left by the same number of pixels that the edit field loses on its
    // right, so the two never overlap. For example, a 20-pixel arrow at 150 % becomes 30, and the
    // field gives up 10.
    if (control == CC_ComboBox && (part == SC_ComboBoxArrow || part == SC_ComboBoxEditField)) {
        const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
        const int extra = zoom::scaled(arrow.width(), m_percent) - arrow.width();
        if (part == SC_ComboBoxArrow) {
            rect.setLeft(rect.left() - extra);
        } else {
            rect.setRight(rect.right() - extra);
        }
    }
    return rect;
}

void ZoomStyle::applyTo(int percent)
{
    auto *current = qobject_cast<ZoomStyle *>(QApplication::style());
    const int now = current ? current->percent() : zoom::smallest;
    if (now == percent) {
        return;
    }
    // The name is taken from the wrapped style, so ZoomStyles never nest. A fresh base is created
    // because the old proxy's base goes away with the old style.
    const QString base = current ? current->baseStyle()->name() : QApplication::style()->name();
    QStyle *plain = QStyleFactory::create(base);
    if (!plain) {
        // When the platform's style cannot be created by name, Fusion is used instead.
        plain = QStyleFactory::create(QStringLiteral("Fusion"));
    }
    if (percent == zoom::smallest) {
        QApplication::setStyle(plain);
    } else {
        QApplication::setStyle(new ZoomStyle(plain, percent));
    }
}

} // namespace qtforms
