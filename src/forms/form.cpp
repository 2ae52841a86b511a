/*
 * Implements Form, which owns its controls in creation order and keeps its revision and the
 * application informed as properties change. Screen-manager calls such as show, hide, unload,
 * message boxes, sound and keys pass straight to the Application. doEvents and pause run the
 * application's event handling, then throw HandlerAbandoned if the form is no longer loaded or the
 * program has ended, which unwinds the calling handler. The active control is held by id, and
 * destroyControl clears that id and any container links to the control it frees.
 */
#include "forms/form.h"

#include "forms/application.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace forms {

namespace {
std::uint64_t nextFormId()
{
    // Pre-increment makes the first id 1; being atomic keeps ids distinct even if forms are
    // created concurrently.
    static std::atomic<std::uint64_t> counter {0};
    return ++counter;
}
} // namespace

Form::Form(Application &app, std::string name)
    : m_app(app)
    , m_name(std::move(name))
    , m_id(nextFormId())
{ }

Form::~Form()
{
    // Controls unregister themselves from the application as they go; free
    // them last-created first so that nothing points at a freed frame.
    while (!m_controls.empty()) {
        m_controls.pop_back();
    }
}

void Form::adopt(std::unique_ptr<Control> control)
{
    // New controls go to the end, so later controls lie above earlier ones and layoutScreen walks
    // them in creation order.
    m_controls.push_back(std::move(control));
    touch();
    m_app.notifyChanged();
}

void Form::destroyControl(Control &control)
{
    auto it = std::find_if(m_controls.begin(), m_controls.end(),
                           [&](const auto &c) { return c.get() == &control; });
    if (it == m_controls.end()) {
        return;
    }
    // Reset before erasing so the form no longer names the destroyed control as focused.
    if (m_activeControlId == control.id()) {
        m_activeControlId = 0;
    }
    // Controls inside a destroyed frame fall back to the form as container, so no container
    // pointer is left pointing at freed memory.
    for (const auto &other : m_controls) {
        if (other->container() == &control) {
            other->setContainer(nullptr);
        }
    }
    m_controls.erase(it);
    touch();
    m_app.notifyChanged();
}

Control *Form::findControl(std::string_view displayName) const
{
    for (const auto &c : m_controls) {
        if (c->displayName() == displayName) {
            return c.get();
        }
    }
    return nullptr;
}

Control *Form::findByCaption(std::string_view caption) const
{
    for (const auto &c : m_controls) {
        // Timers never match, nor do hidden controls or controls inside a hidden frame; the first
        // match in creation order wins.
        if (c->kind() != ControlKind::Timer && c->isShown() && c->caption() == caption) {
            return c.get();
        }
    }
    return nullptr;
}

void Form::setCaption(std::string_view caption)
{
    if (m_caption != caption) {
        m_caption = std::string(caption);
        touch();
        m_app.notifyChanged();
    }
}

void Form::setBackColor(Color c)
{
    if (!(m_backColor == c)) {
        m_backColor = c;
        touch();
        m_app.notifyChanged();
    }
}

void Form::setCloseBox(bool v)
{
    if (m_closeBox != v) {
        m_closeBox = v;
        touch();
        m_app.notifyChanged();
    }
}

void Form::move(int left, int top, int width, int height)
{
    // Unlike the other setters, move touches and notifies even when nothing changed.
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    touch();
    m_app.notifyChanged();
}

void Form::setVisibleFlag(bool v)
{
    if (m_visible != v) {
        m_visible = v;
        touch();
        m_app.notifyChanged();
    }
}

Control *Form::activeControl() const
{
    if (m_activeControlId == 0) {
        return nullptr;
    }
    // Looking up by id means a control destroyed elsewhere yields null here instead of a dangling
    // pointer.
    for (const auto &c : m_controls) {
        if (c->id() == m_activeControlId) {
            return c.get();
        }
    }
    return nullptr;
}

void Form::setActiveControl(Control *control)
{
    m_activeControlId = control ? control->id() : 0;
    touch();
    m_app.notifyChanged();
}

void Form::show()
{
    m_app.show(*this);
}
void Form::hide()
{
    m_app.hide(*this);
}
void Form::unload()
{
    m_app.unload(*this);
}

void Form::layoutScreen()
{
    const Host::ScreenMetrics metrics = m_app.host().screenMetrics();
    // Twips per pixel is rounded first, so 14.7 counts as 15.
    const int twipsPerPixel = static_cast<int>(std::lround(metrics.twipsPerPixel));
    // Centres the fixed screen: a 1920-pixel-wide screen at 15 twips per pixel is 28800 twips, so
    // left is (28800 - 9720) / 2 = 9540.
    const int left = (metrics.widthTwips - screenWidthTwips) / 2;
    const int top = (metrics.heightTwips - screenHeightTwips) / 2;
    move(left, top, screenWidthTwips, screenHeightTwips);
    for (const auto &c : m_controls) {
        // Only a tag of exactly "1" is rescaled; the 1e-9 keeps a product landing a hair under a
        // whole number from losing a point.
        if (c->tag() == "1") {
            c->setFontName(defaultFontName);
            // The whole part: 9.75 points become 9 at 15 twips per pixel.
            c->setFontSize(std::floor(c->font().size * twipsPerPixel / 15.0 + 1e-9));
        }
    }
}

void Form::shortPause()
{
    m_app.clock().sleepMs(150);
}

void Form::pause(int n)
{
    // Runs n + 1 times, so pause(0) still waits 0.15 s once and handles events once.
    for (int i = 0; i <= n; ++i) {
        shortPause();
        doEvents();
    }
}

void Form::doEvents()
{
    m_app.doEvents();
    // Checked after handling events, so an unload or end caused by those events is seen at once.
    if (m_state != State::Loaded || m_app.hasEnded()) {
        throw HandlerAbandoned {};
    }
}

MsgAnswer Form::msgBox(std::string_view text, MsgButtons buttons,
                       std::optional<std::string_view> title)
{
    return m_app.messageBox(text, buttons, title);
}

void Form::playSound(std::string_view fileName, bool defaultSoundFallback)
{
    m_app.playSound(fileName, defaultSoundFallback);
}

void Form::sendKey(Key key)
{
    m_app.key(*this, key);
}

} // namespace forms
