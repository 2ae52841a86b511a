// A study-record file (Kiroku30.dat) as the drill program counts it at
// start-up and appends to it when a drill ends.

#include "fuzz_support.h"

#include "drill/core/data_files.h"
#include "forms/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::emptyScratch();
    const std::string_view input = fuzz::bytesOf(data, size);
    drill::AppState state;
    state.programDir = fuzz::scratchDir();
    drill::PlayerRecord player;
    player.Name = "hanako";
    fuzz::writeFile(fuzz::scratchFile(drill::playerFileName), player.encode());
    const std::string records = fuzz::scratchFile(drill::recordFileName(1));
    fuzz::writeFile(records, input);

    drill::loadDataFiles(state);
    FUZZ_CHECK(state.playerCount == 1);
    const drill::PlayerRecord &p = state.players[1];
    FUZZ_CHECK(p.Progress >= 0 && p.Progress < drill::topicCount);
    FUZZ_CHECK(p.Laps >= 0 && p.ExamPassed >= 0 && p.PracticePassed >= 0);
    FUZZ_CHECK(p.ExamPassed <= p.ExamCount && p.PracticePassed <= p.PracticeCount);

    // A drill that ends now goes after every whole record, and leaves each of
    // them as it was.
    state.currentPlayer = 1;
    state.currentPlayerName = drill::playerNameText(p);
    state.drillMode = size % 2 ? drill::DrillMode::Exam : drill::DrillMode::Practice;
    state.currentTopic = static_cast<int>(size % drill::topicCount) + 1;
    state.answeredCount = 10;
    state.rightCount = 7;
    state.elapsedSeconds = 300;
    FUZZ_CHECK(drill::appendStudyRecord(state, true, forms::LocalDateTime {2026, 4, 1, 9, 30, 0}));
    const std::string after = fuzz::readFile(records);
    const std::size_t kept = size / drill::StudyRecord::length * drill::StudyRecord::length;
    FUZZ_CHECK(after.size() == kept + drill::StudyRecord::length);
    FUZZ_CHECK(after.compare(0, kept, input.substr(0, kept)) == 0);

    // The counters kept in memory are those a new start counts.
    const drill::PlayerRecord counted = state.players[1];
    drill::loadDataFiles(state);
    FUZZ_CHECK(state.players[1] == counted);
    return 0;
}
