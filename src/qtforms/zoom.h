#pragma once

#include <QFont>
#include <QProxyStyle>
#include <QSize>

#include <optional>
#include <string>
#include <string_view>

class QDialog;
class QKeyEvent;
class QWidget;

namespace qtforms {

// How large the backend draws every window: 100, 150 or 200 per cent of the
// design's 15 twips a pixel. Places, sizes, lettering, pictures and lines
// all grow together; the runtime's twips stay as they are.
namespace zoom {

inline constexpr int smallest = 100;
inline constexpr int largest = 200;

// The zoom a text names ("100", "150" or "200"), or none.
std::optional<int> parse(std::string_view text);
// The next step up or down, or the same zoom at either end.
int larger(int percent);
int smaller(int percent);

// Pixels of a length of the 100 % drawing at a zoom, rounded.
int scaled(int pixels, int percent);

// The zoom chosen when none is stored: the largest whose window (the
// 9720 × 7320 twip design) takes at most about 80 % of the available height
// and fits the available width.
int automatic(QSize available);

// The zoom to start with: the command line's, else a stored one, else the
// automatic choice (also when what is stored is not a zoom).
int choose(std::optional<int> commandLine, const std::string &stored, QSize available);

// What a key press does to the zoom.
enum class Key { None, In, Out, Reset };
// Ctrl with "+" (also "=", and "+" of the keypad), "-" or "0".
Key keyOf(const QKeyEvent &event);

// The lettering of the program's boxes and dialogs at a zoom: the
// application's own font, grown with the zoom as the windows' lettering is.
QFont font(int percent);

// The zoom of the window a widget lies in: a screen's window's own, else
// the zoom the application's style is at (the help window's), else 100.
int of(const QWidget *widget);

// Makes a dialog (the file, folder and print dialogs) follow the zoom of
// the window it opens over, as the message boxes do: its lettering that of
// the boxes, and it opens as much larger. Above 100 % Qt's own dialog is
// used, since the desktop's would keep the desktop's size.
void follow(QDialog &dialog, const QWidget *opener);

// The key of the zoom in the shared settings file, NUMARO.DAT, section
// [Numaro3].
inline constexpr const char *profileFile = "NUMARO.DAT";
inline constexpr const char *profileSection = "Numaro3";
inline constexpr const char *profileKey = "WindowZoom";

// The stored value as it is written ("" when there is none).
std::string readStored(const std::string &settingsDir);
// Keeps the zoom; creates the directory and the file when missing. False
// when the file could not be written.
bool store(const std::string &settingsDir, int percent);

} // namespace zoom

// The application's style with its indicators (the circles of option
// buttons, check boxes), scroll bars, the buttons of combo boxes and layout
// margins scaled to the zoom,
// so that message boxes, lists and option buttons grow with the lettering.
class ZoomStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ZoomStyle(QStyle *base, int percent);
    int percent() const { return m_percent; }
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    // The drop-down button of combo boxes, as much wider.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget = nullptr) const override;

    // Makes the application's style match the zoom: a ZoomStyle over the
    // platform's style above 100 %, and at 100 % the style as it was.
    static void applyTo(int percent);

private:
    int m_percent;
};

} // namespace qtforms
