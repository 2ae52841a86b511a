/*
 * ProblemHarness is a DrillHarness preset for one problem topic, with player 1 selected, a chosen
 * drill mode, a pass mark of 60 and a time limit of 20. open only shows the problem screen, while
 * start also presses cmdNextMondai to begin. press turns a UTF-8 string into key clicks, and box
 * and screen read the results back.
 */
#pragma once

#include "screen_test.h"

#include "drill/problem/frm_mondai1.h"

#include <string>

namespace testsupport {

// A drill harness with the problem screen of one topic, ready to start.
class ProblemHarness : public DrillHarness
{
public:
    explicit ProblemHarness(int topic, drill::DrillMode mode = drill::DrillMode::Practice)
    {
        addPlayer("hanako");
        state.currentPlayer = 1;
        state.currentPlayerName = "hanako      ";
        state.currentTopic = topic;
        state.drillMode = mode;
        state.drillPassMark = 60;
        state.drillTimeLimit = 20;
    }

    void open() { screens.showProblemScreen(); }
    // Opens the screen and presses "はじめ".
    void start()
    {
        open();
        click("frmMondai1", "cmdNextMondai");
    }
    drill::FrmMondai1 &screen() { return static_cast<drill::FrmMondai1 &>(form("frmMondai1")); }
    std::string box(int i) { return caption("frmMondai1", "lblkotae(" + std::to_string(i) + ")"); }

    // Presses pad keys by caption: "12×3=" presses 1, 2, ×, 3, =.
    void press(const std::string &keys)
    {
        std::size_t i = 0;
        while (i < keys.size()) {
            std::size_t len = 1;
            const auto c = static_cast<unsigned char>(keys[i]);
            // The lead byte gives the UTF-8 character length. For example, "×" starts with 0xC3
            // and takes two bytes, while ASCII takes one.
            if (c >= 0xF0) {
                len = 4;
            } else if (c >= 0xE0) {
                len = 3;
            } else if (c >= 0xC0) {
                len = 2;
            }
            const std::string key = keys.substr(i, len);
            i += len;
            // A single ASCII digit clicks cmdNum(d). Any other character clicks the key whose
            // caption is that character, quoted, such as "\"+\"".
            if (key >= "0" && key <= "9" && key.size() == 1) {
                click("frmMondai1", "cmdNum(" + key + ")");
            } else {
                click("frmMondai1", "\"" + key + "\"");
            }
        }
    }
};

} // namespace testsupport
