#pragma once

#include <array>
#include <string>

namespace kiroku {

// The caption of both screens and of the tool's own message boxes. A second
// copy of the tool finds the running one by it.
inline constexpr const char *toolCaption = "カズリン・ヌマロチャレンジ";
// The application title: boxes that name no caption of their own (the file
// error reports) carry it.
inline constexpr const char *applicationTitle = "カズリン記録送付";

// Years 1 to 6 of each series are indexed by the year itself.
inline constexpr int schoolYears = 6;

// The tool's one state module: what start-up finds and what the selection
// screen hands to the details screen. Screens come and go; this stays.
struct ToolState
{
    // Where the drill programs' files lie and the submission files go,
    // without a trailing "/".
    std::string programDir;
    // Stands in for the Windows directory: the first place the archiver
    // library is looked for.
    std::string windowsDir;
    // The help file chosen at start, or empty when there is none.
    std::string helpFile;
    std::array<bool, schoolYears + 1> installedKazrin {};
    std::array<bool, schoolYears + 1> installedNumaro {};

    // The product chosen on the selection screen: 1 to 6 or 11 to 16.
    int productCode = 0;
    // The chosen player's row in the grid, which is also the player's record
    // number in the product's player file.
    int selectedRow = 0;
    // The chosen player's name as the player file holds it: Shift-JIS bytes,
    // so that it goes into the submission file unchanged.
    std::string selectedPlayerName;
};

} // namespace kiroku
