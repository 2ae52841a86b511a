#pragma once

namespace forms {
class Application;
}

namespace drill {

struct AppState;

// Opens the screens of the drill program. Every screen is made afresh each
// time it is shown; screens reach each other only through this class, so no
// screen needs the headers of another.
class Screens
{
public:
    Screens(forms::Application &app, AppState &state);

    void showMenu();
    void showPlayerSelect();
    void showChooser();
    void showScores();
    void showSettings();
    // The island map (before an exam or after a passed one, by mapVisit).
    void showMap();
    // The problem screen of the current topic: the fraction screen for the
    // fraction topics, the main problem screen for all others.
    void showProblemScreen();

    forms::Application &app() const { return m_app; }
    AppState &state() const { return m_state; }

private:
    forms::Application &m_app;
    AppState &m_state;
};

} // namespace drill
