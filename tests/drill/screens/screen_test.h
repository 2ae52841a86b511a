#pragma once

#include "support/harness.h"

#include "drill/core/app_state.h"
#include "drill/core/data_files.h"
#include "drill/screens/screens.h"

#include <initializer_list>
#include <string>
#include <tuple>

namespace testsupport {

// A harness with the drill program's state and screens, its program
// directory being the harness's temporary one.
class DrillHarness : public Harness
{
public:
    DrillHarness()
        : screens(app(), state)
    {
        state.programDir = programDir().path();
        state.windowsDir = windowsDir().path();
        app().setMessageTitle("ヌマロになれるかな!?");
        app().setHelpFile(programDir().file("NUMARO3.HLP"));
    }

    // A registered player, name as typed (stored filled to 12 bytes).
    void addPlayer(const std::string &asciiName)
    {
        drill::PlayerRecord p;
        p.Name = asciiName + std::string(12 - asciiName.size(), ' ');
        state.players[static_cast<std::size_t>(++state.playerCount)] = p;
    }

    // The record file of a slot holding a practice of each topic on each
    // day ("yyyymmdd"), passed or failed.
    void writePractice(int slot, std::initializer_list<std::tuple<int, const char *, bool>> drills)
    {
        std::string bytes;
        for (const auto &[topic, day, passed] : drills) {
            drill::StudyRecord r;
            r.Kind = 2;
            r.Topic = static_cast<std::int16_t>(topic);
            r.Stamp = std::string(day) + " 101500 ";
            r.ProblemCount = 10;
            r.AnsweredCount = 10;
            r.RightCount = passed ? 9 : 2;
            r.ElapsedSeconds = 300;
            r.Passed = passed ? -1 : 0;
            bytes += r.encode();
        }
        programDir().write(drill::recordFileName(slot), bytes);
    }

    drill::AppState state;
    drill::Screens screens;
};

} // namespace testsupport
