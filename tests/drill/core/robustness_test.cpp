// Damaged data files of every kind, made from seeded random bytes: loading
// them must never crash, never index outside a table, and never lose what
// the files hold. Run under the sanitizer build this is the readers' fuzz
// test.

#include "support/temp_dir.h"

#include "drill/core/data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

std::string randomBytes(std::mt19937 &rng, std::size_t maxLength)
{
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(length(rng), '\0');
    for (char &c : bytes) {
        c = static_cast<char>(byte(rng));
    }
    return bytes;
}

TEST(DataFileRobustness, RandomBytesInEveryDataFileLoadWithinBounds)
{
    std::mt19937 rng(20261212);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        testsupport::TempDir dir;
        dir.write("place3.dat", randomBytes(rng, 300));
        dir.write("Order3.dat", randomBytes(rng, 200));
        const std::string players = randomBytes(rng, 200);
        dir.write("Player3.dat", players);
        for (int slot = 1; slot <= 5; ++slot) {
            dir.write(drill::recordFileName(slot), randomBytes(rng, 400));
        }
        drill::AppState state;
        state.programDir = dir.path();
        drill::loadDataFiles(state);

        ASSERT_GE(state.playerCount, 0);
        ASSERT_LE(state.playerCount, 5);
        // More than five records, or a record without a name, is a damaged
        // player file: said, never written, and shown only as far as the
        // first nameless record.
        const int records = static_cast<int>(players.size() / 28);
        EXPECT_EQ(drill::writesRefused(state),
                  state.playerCount < std::min(records, 5) || records > 5);
        EXPECT_LE(state.playerCount, std::min(records, 5));
        for (int s = 1; s <= state.playerCount; ++s) {
            const auto &p = state.players[static_cast<std::size_t>(s)];
            EXPECT_GE(p.Progress, 0);
            EXPECT_LE(p.Progress, 39);
            EXPECT_LE(p.Name.size(), 12u);
            EXPECT_NE(p.Name.find_first_not_of(std::string(" \0", 2)), std::string::npos);
            EXPECT_GE(p.ExamCount, p.ExamPassed);
            EXPECT_GE(p.PracticeCount, p.PracticePassed);
        }
        // Nothing of what the files held was changed by reading them.
        EXPECT_EQ(dir.read("Player3.dat"), players);
        if (drill::writesRefused(state)) {
            EXPECT_FALSE(drill::savePlayers(state));
            EXPECT_EQ(dir.read("Player3.dat"), players);
            continue;
        }
        // Saving writes back exactly the records that were loaded.
        ASSERT_TRUE(drill::savePlayers(state));
        EXPECT_EQ(dir.read("Player3.dat").size(), static_cast<std::size_t>(state.playerCount) * 28);
    }
}

} // namespace
