#pragma once

#include "forms/control.h"
#include "forms/types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class Application;

// A screen. Each screen class derives from Form, creates its controls in its
// constructor (the design state) and overrides the handlers it needs. The
// application creates a form, loads it when it is first shown and destroys it
// after it has been unloaded, once no handler of any form is running.
class Form
{
public:
    Form(Application &app, std::string name);
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    Application &app() const { return m_app; }
    const std::string &name() const { return m_name; }
    std::uint64_t id() const { return m_id; }

    // --- design -----------------------------------------------------------
    template<class T> T &add(std::string name, int index = -1)
    {
        auto control = std::make_unique<T>(*this, std::move(name), index);
        T &ref = *control;
        adopt(std::move(control));
        return ref;
    }
    // Removes a control created at run time (an element of a control array).
    void destroyControl(Control &control);

    // In the order of creation, which is the order layoutScreen walks and the
    // order in which later controls lie above earlier ones.
    const std::vector<std::unique_ptr<Control>> &controls() const { return m_controls; }
    // By display name ("cmdNum(7)", "lblTitle").
    Control *findControl(std::string_view displayName) const;
    // The first shown control whose caption equals the text.
    Control *findByCaption(std::string_view caption) const;

    // --- properties ---------------------------------------------------------
    const std::string &caption() const { return m_caption; }
    void setCaption(std::string_view caption);
    Color backColor() const { return m_backColor; }
    void setBackColor(Color c);
    // The window's close box (control box); without it the window can only be
    // left through the screen's own buttons.
    bool closeBox() const { return m_closeBox; }
    void setCloseBox(bool v);
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void move(int left, int top, int width, int height);
    int helpContextId() const { return m_helpContextId; }
    void setHelpContextId(int topic) { m_helpContextId = topic; }

    bool visible() const { return m_visible; }
    bool isLoaded() const { return m_state == State::Loaded; }
    bool isUnloading() const { return m_state == State::Unloaded; }

    Control *activeControl() const;
    void setActiveControl(Control *control);

    // Incremented on every change of the form or any of its controls.
    std::uint64_t revision() const { return m_revision; }
    void touch() { ++m_revision; }

    // Cleared by the triangle screen's tear-down: the form's own drawing
    // surface. Nothing is drawn on it directly, so this only counts.
    void cls() { touch(); }

    // --- handlers -----------------------------------------------------------
    virtual void onLoad() { }
    virtual void onActivate() { }
    // The close box or the system asks the window to close (a window without
    // a close box can still be closed by the desktop). Return true to let the
    // form be unloaded. A screen whose close box acts as one of its buttons
    // runs that button here and returns false; a screen that has no such
    // button keeps the default, which refuses.
    virtual bool onCloseRequest() { return false; }
    virtual void onUnload() { }
    // Return true when the key was handled; otherwise F1 opens help and Esc
    // presses the cancel button.
    virtual bool onKey(Key) { return false; }

    // --- screen manager and utilities for the screen's code -------------------
    void show();
    void hide();
    void unload();

    // Size 9720 x 7320 twips, centred, and the lettering of every control with
    // the layout tag "1" scaled to the screen's twips per pixel.
    void layoutScreen();
    // 0.15 s without handling events.
    void shortPause();
    // (n + 1) x 0.15 s, handling pending events after each 0.15 s. When the
    // form is unloaded meanwhile (or the program ends) the handler that
    // paused is abandoned at this point.
    void pause(int n);
    // Handles pending events; abandons the handler like pause when the form
    // has gone meanwhile.
    void doEvents();
    MsgAnswer msgBox(std::string_view text, MsgButtons buttons = MsgButtons::Ok,
                     std::optional<std::string_view> title = std::nullopt);
    void playSound(std::string_view fileName, bool defaultSoundFallback = false);
    // As if the key had been pressed on this form.
    void sendKey(Key key);

private:
    friend class Application;
    enum class State { Created, Loaded, Unloaded };
    void adopt(std::unique_ptr<Control> control);
    void setVisibleFlag(bool v);

    Application &m_app;
    std::string m_name;
    std::uint64_t m_id;
    std::uint64_t m_revision = 1;
    std::vector<std::unique_ptr<Control>> m_controls;
    std::string m_caption;
    Color m_backColor = colors::screenBlue;
    bool m_closeBox = true;
    int m_left = 0;
    int m_top = 0;
    int m_width = screenWidthTwips;
    int m_height = screenHeightTwips;
    int m_helpContextId = 0;
    bool m_visible = false;
    State m_state = State::Created;
    std::uint64_t m_activeControlId = 0;
};

} // namespace forms
