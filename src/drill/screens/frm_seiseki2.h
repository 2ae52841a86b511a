#pragma once

#include "drill/core/records.h"
#include "forms/control_array.h"
#include "forms/form.h"

#include <array>
#include <functional>
#include <string>

namespace drill {

class Screens;
struct AppState;

// frmSeiseki2, one player's history: the study records of currentPlayer ten
// to a page, oldest first.
class FrmSeiseki2 : public forms::Form
{
public:
    FrmSeiseki2(forms::Application &app, Screens &screens);

    void onLoad() override;
    // The close box acts as "もどる".
    bool onCloseRequest() override;

    static constexpr int perPage = 10;
    static constexpr int gridRows = perPage + 1;
    static constexpr int gridCols = 8;

    int pageNumber() const { return m_pageNumber; }

    forms::Label &lblTitle;
    forms::Label &lblName;
    forms::Grid &msgSeiseki;
    forms::Button &cmdPrev;
    forms::Button &cmdNext;
    forms::Button &cmdBack;
    // Opens the chart of the same records.
    forms::Button &cmdGraph;
    // Save the player's report, and the certificates of the completed laps,
    // as PDF (shown when the program offers saving; the certificates when
    // the player has completed a lap).
    forms::Button &cmdSaveReport;
    forms::Button &cmdSaveCertificates;
    // おすすめ under the grid: a heading and a line for each of the
    // recommended topics, with its reason and the day it came from.
    forms::ControlArray<forms::Label> lblOsusume;

private:
    void layoutGrid();
    void readPage();
    void fillPage();
    void nextPage();
    void previousPage();
    void back();
    void showRecommendations();
    void save(const std::function<std::string(int, const std::string &)> &offer);

    Screens &m_screens;
    AppState &m_state;
    int m_pageNumber = 1;
    // Number of the last record of the file that the current page read.
    int m_recordsRead = 0;
    // The current page's reading ran past the file's last record.
    bool m_endOfRecords = false;
    std::array<StudyRecord, perPage + 1> m_pageRecords {}; // element 0 unused
};

} // namespace drill
