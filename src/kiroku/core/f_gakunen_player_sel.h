#pragma once

#include "forms/control_array.h"
#include "forms/form.h"
#include "kiroku/core/file_error.h"
#include "kiroku/core/player_files.h"
#include "kiroku/core/products.h"

#include <optional>
#include <string>
#include <vector>

namespace kiroku {

class ToolScreens;
struct ToolState;

// F_Gakunen_Player_Sel, the tool's first screen: what the tool is for, then
// one button per installed product, then the chosen product's players in a
// grid. Clicking a player who has records opens F_Souhu. It writes nothing.
class FGakunenPlayerSel : public forms::Form
{
public:
    FGakunenPlayerSel(forms::Application &app, ToolScreens &screens);

    void onLoad() override;
    // The screen has no close box; should the system close it anyway, that
    // is 中止 with its question.
    bool onCloseRequest() override;

    // The message of the record test for a player, or nothing when the
    // player's records may be sent.
    static std::optional<std::string> recordTestMessage(const Product &product,
                                                        const ProductPlayer &player);

    const std::vector<CityName> &cityTable() const { return m_cities; }
    const std::vector<ProductPlayer> &playerTable() const { return m_players; }
    int listedPlayers() const { return static_cast<int>(m_players.size()); }

    forms::ControlArray<forms::Label> lblSetsumei;
    forms::Button &cmdJikkou;
    forms::Button &cmdVelta;
    forms::Button &cmdCancel;
    forms::ControlArray<forms::Button> cmdGakunen;
    forms::ControlArray<forms::Button> cmdSgakunen;
    forms::Label &label1;
    forms::Label &label2;
    forms::Grid &grdPlayer;

private:
    void proceed();
    void chooseProduct(int code);
    void fillGrid(const Product &product);
    std::string progressText(const Product &product, const ProductPlayer &player);
    void choosePlayer();
    void cancel();
    void reportReaderError(const FileError &error);

    ToolScreens &m_screens;
    ToolState &m_state;
    std::vector<CityName> m_cities;
    std::vector<ProductPlayer> m_players;
};

} // namespace kiroku
