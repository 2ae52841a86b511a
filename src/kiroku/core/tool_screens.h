#pragma once

namespace forms {
class Application;
}

namespace kiroku {

struct ToolState;

// Opens the tool's two screens, each made afresh when shown; the screens
// reach each other only through this class.
class ToolScreens
{
public:
    ToolScreens(forms::Application &app, ToolState &state);

    // F_Gakunen_Player_Sel, at its explanation.
    void showSelection();
    // F_Souhu for the player chosen on the selection screen.
    void showDetails();

    forms::Application &app() const { return m_app; }
    ToolState &state() const { return m_state; }

private:
    forms::Application &m_app;
    ToolState &m_state;
};

} // namespace kiroku
