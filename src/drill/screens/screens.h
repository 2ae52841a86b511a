#pragma once

namespace forms {
class Application;
}

#include <string>

namespace drill {

struct AppState;
class FrmMondai1;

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
    // One player's history: the records of currentPlayer.
    void showHistory();
    // The chart of currentPlayer's records, opened from the history.
    void showGraph();
    void showSettings();
    // The island map (before an exam or after a passed one, by mapVisit).
    void showMap();
    // The rocket finale after a completed lap.
    void showFinale();
    // The problem screen of the current topic: the fraction screen for the
    // fraction topics, the main problem screen for all others.
    void showProblemScreen();
    // Grading of the drill just ended.
    void showGrading();
    // The scratch papers: whether they are there to be offered, and opening
    // the one of the topic with the expression typed on the problem screen.
    bool scratchPapersAvailable() const;
    void showScratchPaper(FrmMondai1 &problem, int topic, const std::string &op,
                          const std::string &first, const std::string &second);

    // The quiet mode on or off (Ctrl+M on any screen, or the speaker on the
    // main menu): kept in the profile file, shown on the menu.
    void toggleQuietMode();

    forms::Application &app() const { return m_app; }
    AppState &state() const { return m_state; }

private:
    forms::Application &m_app;
    AppState &m_state;
};

} // namespace drill
