#pragma once

#include "forms/application.h"
#include "forms/clock.h"
#include "forms/form.h"
#include "forms/random.h"
#include "qtforms/form_window.h"
#include "qtforms/qt_host.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>
#include <ostream>
#include <string>

class QWidget;

// Readable failure messages for the Qt values the tests compare.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QSize &s, std::ostream *os)
{
    *os << s.width() << "x" << s.height();
}
inline void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << "(" << p.x() << "," << p.y() << ")";
}
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
}
inline void PrintTo(const QColor &c, std::ostream *os)
{
    *os << c.name().toStdString();
}

namespace qttest {

// Handles Qt events until done() holds or timeoutMs has passed; true when it
// holds. The timeout is only a guard against a hang: no test passes or fails
// on how long something took.
bool waitFor(const std::function<bool()> &done, int timeoutMs = 10000);

// The real backend over a runtime on the real clock, as the programs wire it.
struct Rig
{
    Rig();
    ~Rig();

    qtforms::QtHost host;
    forms::SystemClock clock;
    forms::MersenneRandom random {1};
    forms::Application app {host, clock, random};

    // Shows the form and waits until its window is up and active.
    qtforms::FormWindow &show(forms::Form &form);
    template<class T> T *widget(const forms::Control &control) const
    {
        qtforms::FormWindow *window = host.windowOf(control.form());
        return window ? qobject_cast<T *>(window->widgetOf(control)) : nullptr;
    }
};

// A form whose controls the test adds itself.
class TestForm : public forms::Form
{
public:
    TestForm(forms::Application &app, std::string name)
        : Form(app, std::move(name))
    { }
};

// Where screenshots go for review: the build tree's screenshots folder.
std::string screenshotPath(const std::string &fileName);

// Small fixtures written by the tests themselves.
void writePng(const std::string &path, int size);
// 16-bit PCM mono at 22 050 Hz: a short tone.
void writeWav(const std::string &path, double seconds);

} // namespace qttest
