#pragma once

#include "drill/problem/problem_navigation.h"

#include <functional>
#include <string>

namespace forms {
class Application;
class Form;
} // namespace forms

namespace drill {

struct AppState;
struct WorksheetRequest;

// Saving a player's prints from the history, beside the screens' own
// controls: each asks where to save and writes the PDF of the player in a
// slot, named name as the screen shows it (without filling spaces; the
// player is saved only when the files hold that name in that slot), and
// gives the words of a message for the adult, shown as they are: where the
// file was saved, or why it could not be (empty when given up, and when a
// print went to a printer). Unset, the history offers no saving.
struct PrintOffers
{
    std::function<std::string(int slot, const std::string &name)> report;
    // The certificates of all the player's completed laps, a page each.
    std::function<std::string(int slot, const std::string &name)> certificates;
    // The certificate of one lap, offered when the lap has just been
    // completed.
    std::function<std::string(int slot, const std::string &name, int lap)> lapCertificate;
    // A worksheet of the settings' prints (topic, count, seed, which pages):
    // printed through the printer dialog, or saved as a PDF where the adult
    // says.
    std::function<std::string(const WorksheetRequest &request)> printWorksheet;
    std::function<std::string(const WorksheetRequest &request)> saveWorksheet;
    // The class sheet for a teacher: a folder of records asked for, then
    // where to save. Gives the file written, or the words of a message, or
    // both empty when the adult gave up.
    struct Saved
    {
        std::string path;
        std::string error;
    };
    std::function<Saved()> classSheet;
    // Opens a saved file in the program the desktop has for it.
    std::function<void(const std::string &path)> openSaved;
};

// The navigation hub: opens the screens of the drill program. Every screen is
// made afresh each time it is shown; the screens of this folder reach each
// other only through this class, so no screen needs the headers of another.
// The problem screens below see it only as ProblemNavigation.
class Screens final : public ProblemNavigation
{
public:
    Screens(forms::Application &app, AppState &state);

    void showMenu() override;
    void showPlayerSelect();
    void showChooser();
    void showScores();
    // One player's history: the records of currentPlayer.
    void showHistory();
    // The chart of currentPlayer's records, opened from the history.
    void showGraph();
    void showSettings();
    // The worksheets of the settings, over the opener, which is hidden
    // until they are left.
    void showPrints(forms::Form &opener);
    // The island map (before an exam or after a passed one, by mapVisit).
    void showMap() override;
    // The rocket finale after a completed lap.
    void showFinale();
    // After the finale, over the main menu: the offer to save the
    // certificate of the lap the player of slot, the current player, has
    // just completed (when certificates can be saved).
    void offerLapCertificate(int slot);
    // The problem screen of the current topic: the fraction screen for the
    // fraction topics, the main problem screen for all others.
    void showProblemScreen();
    // Grading of the drill just ended.
    void showGrading() override;
    // Whether the scratch papers are there to be offered.
    bool scratchPapersAvailable() const override;

    // The quiet mode on or off (Ctrl+M on any screen, or the speaker on the
    // main menu): kept in the profile file, shown on the menu.
    void toggleQuietMode();

    void setPrintOffers(PrintOffers offers) { m_printOffers = std::move(offers); }
    const PrintOffers &printOffers() const { return m_printOffers; }

    forms::Application &app() const { return m_app; }
    AppState &state() const override { return m_state; }

private:
    forms::Application &m_app;
    AppState &m_state;
    PrintOffers m_printOffers;
};

} // namespace drill
