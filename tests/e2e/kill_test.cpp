// The real numaro3 killed (SIGKILL) at random moments: during the settings
// (adding and removing players, the defaults, the exam order), during a drill,
// while grading and at the end button; and the real submission tool killed
// while it writes its pair of submission files (its checks are told there). After every kill the
// data files must be whole and every player's records still theirs, and the next start must come up
// and leave no temporary file behind.
//
// Every round starts from the same files: three players, aki, ben and chika,
// each with study records of their own. A record's ElapsedSeconds tells whose
// it is (1000 + 100 × owner + n); records of real drills take far less time.
//
// The rounds draw from a random source with a fixed seed, printed with every
// failure; NUMARO_KILL_SEED=S replays a run, NUMARO_KILL_ROUNDS=N sets the
// number of rounds of each test.
//
// Each failure names its check: [whole] a data file cut short or grown by
// part of a record, [owner] a player's records lost, changed or handed to
// another player, [start] the program not coming up, [stray] a temporary file
// of an interrupted replacement left in the folder after the next start. The
// [owner] check needs the player file written after every change of the
// players, and the [stray] check needs start-up to clear such leftovers.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

namespace {

using namespace e2e;
namespace fs = std::filesystem;

constexpr std::size_t playerLength = 28;
constexpr std::size_t studyLength = 30;
const char *const initialNames[] = {"aki", "ben", "chika"};
constexpr int tagBase = 1000;

std::string int16(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::string playerRecord(const std::string &name)
{
    std::string r = int16(0) + int16(0) + int16(0) + int16(static_cast<int>(name.size())) + name;
    r.resize(playerLength, '\0');
    return r;
}

// Practice of topic 1, passed, tagged with its owner.
std::string studyRecord(int owner, int n)
{
    return int16(2) + int16(1) + "20260401 093000 " + int16(10) + int16(10) + int16(10)
        + int16(tagBase + 100 * owner + n) + int16(-1);
}

std::string initialRecords(int owner)
{
    std::string r;
    for (int n = 0; n < 2 + owner; ++n) {
        r += studyRecord(owner, n);
    }
    return r;
}

int field16(const std::string &bytes, std::size_t offset)
{
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[offset])
                                     | static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

// The owner of a tagged record, or -1 for a record of a real drill.
int ownerOf(const std::string &record)
{
    const int elapsed = field16(record, 26);
    return elapsed >= tagBase && elapsed < tagBase + 300 ? (elapsed - tagBase) / 100 : -1;
}

// The names of a player file, without their filling spaces.
std::vector<std::string> playerNames(const std::string &players)
{
    std::vector<std::string> names;
    for (std::size_t at = 0; at + playerLength <= players.size(); at += playerLength) {
        const std::size_t length = std::min<std::size_t>(field16(players, at + 6), 12);
        std::string name = players.substr(at + 8, length);
        name.erase(name.find_last_not_of(' ') + 1);
        names.push_back(name);
    }
    return names;
}

std::string recordFile(int slot)
{
    return "Kiroku3" + std::to_string(slot - 1) + ".dat";
}

unsigned envNumber(const char *name, unsigned fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : fallback;
}

class KillTest : public ::testing::Test
{
protected:
    KillTest()
        : seed(envNumber("NUMARO_KILL_SEED", 20261213))
        , random(seed)
    {
        shipInto(programDir);
    }

    // The data files every round starts from.
    void resetFiles()
    {
        std::vector<fs::path> leftovers;
        for (const auto &entry : fs::directory_iterator(programDir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Player3.dat", 0) == 0 || name.rfind("Kiroku3", 0) == 0
                || name.rfind(".numaro-probe", 0) == 0 || name.rfind(".Player3.dat.", 0) == 0
                || name.rfind(".Order3.dat.", 0) == 0) {
                leftovers.push_back(entry.path());
            }
        }
        for (const auto &entry : fs::directory_iterator(windowsDir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("NUMARO.DAT", 0) == 0 || name.rfind(".NUMARO.DAT.", 0) == 0) {
                leftovers.push_back(entry.path());
            }
        }
        for (const fs::path &path : leftovers) {
            fs::remove(path);
        }
        std::string players;
        for (int owner = 0; owner < 3; ++owner) {
            players += playerRecord(initialNames[owner]);
            programDir.write(recordFile(owner + 1), initialRecords(owner));
        }
        programDir.write("Player3.dat", players);
        if (order.empty()) {
            order = programDir.read("Order3.dat");
        }
        programDir.write("Order3.dat", order);
        windowsDir.write("NUMARO.DAT", "[Numaro3]\r\nLimitTime3=20\r\nPassMark3=60\r\n");
    }

    // Runs steps 1 .. stop (all of them when stop is past the end), waits
    // delayMs and kills the program.
    void runAndKill(ProgramDriver &app, const std::vector<std::function<void()>> &steps,
                    std::size_t stop, int delayMs)
    {
        for (std::size_t k = 0; k < steps.size() && k < stop; ++k) {
            steps[k]();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        if (app.running()) {
            ::kill(app.pid(), SIGKILL);
        }
        app.waitForExit(10000);
    }

    // What a kill may never leave behind; each failure names its check.
    // drilled is the owner who took a drill in the round (-1: nobody): that
    // player's file alone may hold one record more than the round began
    // with, every other record must be where it began.
    std::vector<std::string> checkFiles(int drilled = -1)
    {
        std::vector<std::string> failures;
        const std::string players = programDir.read("Player3.dat");
        if (players.size() % playerLength != 0 || players.size() > 5 * playerLength) {
            failures.push_back("[whole] Player3.dat is " + std::to_string(players.size())
                               + " bytes long");
            return failures;
        }
        const std::size_t count = players.size() / playerLength;
        for (int slot = 1; slot <= 5; ++slot) {
            const std::string name = recordFile(slot);
            if (!programDir.exists(name)) {
                continue;
            }
            const std::string records = programDir.read(name);
            if (records.size() % studyLength != 0) {
                failures.push_back("[whole] " + name + " is " + std::to_string(records.size())
                                   + " bytes long");
                continue;
            }
            if (static_cast<std::size_t>(slot) > count) {
                continue;
            }
            const std::string player = playerNames(players)[static_cast<std::size_t>(slot - 1)];
            int owner = -1;
            for (int k = 0; k < 3; ++k) {
                if (player == initialNames[k]) {
                    owner = k;
                }
            }
            if (owner >= 0 && records.rfind(initialRecords(owner), 0) != 0) {
                failures.push_back("[owner] " + name + " of " + player
                                   + " no longer starts with that player's records");
            }
            // Every record counts, also those of the round's own drill: a
            // record of a real drill belongs to the player who took it.
            int drills = 0;
            for (std::size_t at = 0; at < records.size(); at += studyLength) {
                const int tag = ownerOf(records.substr(at, studyLength));
                if (tag >= 0 && tag != owner) {
                    failures.push_back("[owner] " + name + " of " + player + " holds a record of "
                                       + initialNames[tag]);
                    break;
                }
                if (tag < 0 && (owner < 0 || owner != drilled || ++drills > 1)) {
                    failures.push_back("[owner] " + name + " of " + player
                                       + " holds a drill record that is not this player's");
                    break;
                }
            }
        }
        for (int slot = static_cast<int>(count) + 1; slot <= 5; ++slot) {
            // A file beyond the last player would be taken over by the next
            // player added.
            if (programDir.exists(recordFile(slot)) && !programDir.read(recordFile(slot)).empty()) {
                failures.push_back("[owner] " + recordFile(slot)
                                   + " holds records but belongs to no player");
            }
        }
        if (programDir.read("Order3.dat").size() != order.size()) {
            failures.push_back("[whole] Order3.dat is "
                               + std::to_string(programDir.read("Order3.dat").size())
                               + " bytes long");
        }
        if (windowsDir.read("NUMARO.DAT").rfind("[Numaro3]", 0) != 0) {
            failures.push_back("[whole] NUMARO.DAT lost its section");
        }
        return failures;
    }

    // The next start comes up and cleans up after the killed run.
    std::vector<std::string> checkNextStart()
    {
        std::vector<std::string> failures;
        {
            ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
            if (app.waitFor("controls frmMenu", 15000) != "ok") {
                failures.push_back("[start] the program did not start after the kill");
                return failures;
            }
        }
        for (const auto *dir : {&programDir, &windowsDir}) {
            for (const auto &entry : fs::directory_iterator(dir->path())) {
                const std::string name = entry.path().filename().string();
                for (const char *prefix : {".Player3.dat.tmp-", ".Order3.dat.tmp-",
                                           ".NUMARO.DAT.tmp-", ".numaro-probe-"}) {
                    if (name.rfind(prefix, 0) == 0) {
                        failures.push_back("[stray] " + name + " is left after the next start");
                    }
                }
            }
        }
        return failures;
    }

    void report(unsigned round, const std::string &where, const std::vector<std::string> &failures)
    {
        if (failures.empty()) {
            return;
        }
        std::ostringstream text;
        text << "NUMARO_KILL_SEED=" << seed << " round " << round << " (" << where << "):";
        for (const std::string &f : failures) {
            text << "\n  " << f;
        }
        ADD_FAILURE() << text.str();
    }

    unsigned rounds(unsigned normal)
    {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer build is several times slower; fewer rounds there.
        normal = (normal + 2) / 3;
#endif
        return envNumber("NUMARO_KILL_ROUNDS", normal);
    }

    int draw(int below)
    {
        return std::uniform_int_distribution<int>(0, below - 1)(random);
    }

    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
    std::string order;
    unsigned seed;
    std::mt19937 random;
};

// Sends a command; a refusal while the program still runs is shown, as it
// means the steps have gone astray.
void send(ProgramDriver &app, const std::string &command)
{
    const std::string reply = app.ask(command);
    if (reply.rfind("ok", 0) != 0 && app.running()) {
        std::fprintf(stderr, "%s: %s\n", command.c_str(), reply.c_str());
    }
}

// The settings screen's steps: add a player, remove two, change the time
// limit and the exam order, and end through the menu.
std::vector<std::function<void()>> settingsSteps(ProgramDriver &app)
{
    auto ask
        = [&app](const std::string &command) { return [&app, command] { send(app, command); }; };
    // Waits for the message box the last click opens and answers it.
    auto answer = [&app](const char *button) {
        return [&app, button] {
            for (int tries = 0; tries < 100 && app.ask("msgbox") == "ok none"; ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            send(app, std::string("answer ") + button);
        };
    };
    return {
        [&app] { app.waitFor("controls frmMenu", 15000); },
        ask("click frmMenu \"設定を変える\""),
        [&app] { app.waitFor("controls frmSettings"); },
        ask("click frmSettings optAction(0)"),
        ask("type frmSettings txtName dan"),
        ask("click frmSettings cmdApply(0)"),
        ask("select frmSettings lstNames 1"),
        ask("click frmSettings optAction(2)"),
        ask("click frmSettings cmdApply(0)"),
        answer("yes"),
        ask("select frmSettings lstNames 0"),
        ask("click frmSettings optAction(2)"),
        ask("click frmSettings cmdApply(0)"),
        answer("yes"),
        ask("click frmSettings optPage(1)"),
        ask("click frmSettings cmdLimitUp"),
        ask("click frmSettings cmdApply(1)"),
        answer("ok"),
        ask("click frmSettings optPage(2)"),
        ask("select frmSettings lstOrder 5"),
        ask("click frmSettings cmdUp"),
        ask("click frmSettings cmdApply(2)"),
        answer("ok"),
        ask("click frmSettings cmdCancel"),
        [&app] { app.waitFor("controls frmMenu"); },
        ask("click frmMenu \"終わり\""),
    };
}

TEST_F(KillTest, KilledDuringTheSettingsNoPlayerLosesOrSwapsRecords)
{
    // Round 0 is not killed: it shows that the steps do what they say.
    resetFiles();
    {
        ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
        const auto steps = settingsSteps(app);
        for (const auto &step : steps) {
            step();
        }
        EXPECT_EQ(app.waitForExit(10000), 0);
    }
    ASSERT_EQ(playerNames(programDir.read("Player3.dat")),
              (std::vector<std::string> {"chika", "dan"}));
    ASSERT_EQ(programDir.read("Kiroku30.dat"), initialRecords(2));
    ASSERT_TRUE(checkFiles().empty());

    const unsigned total = rounds(30);
    for (unsigned round = 1; round <= total; ++round) {
        resetFiles();
        std::size_t stop = 0;
        int delay = 0;
        {
            ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
            const auto steps = settingsSteps(app);
            stop = 1 + static_cast<std::size_t>(draw(static_cast<int>(steps.size())));
            delay = draw(40);
            runAndKill(app, steps, stop, delay);
        }
        const std::string where = "settings, killed " + std::to_string(delay) + " ms after step "
            + std::to_string(stop);
        report(round, where, checkFiles());
        report(round, where, checkNextStart());
    }
}

// A practice drill of topic 1 for one player: the ten problems answered
// right, grading, and the end through the menu. Gives the step after which
// grading runs.
std::vector<std::function<void()>> drillSteps(ProgramDriver &app, int player,
                                              std::size_t &gradingStep)
{
    std::vector<std::function<void()>> steps = {
        [&app] { app.waitFor("controls frmMenu", 15000); },
        [&app] { app.ask("click frmMenu cmdStudy"); },
        [&app] { app.waitFor("controls frmSelect"); },
        [&app, player] { app.ask("click frmSelect optPlayer(" + std::to_string(player) + ")"); },
        [&app] { app.ask("click frmSelect \"れんしゅう\""); },
        [&app] { app.waitFor("controls frmChooser"); },
        [&app] { app.ask("click frmChooser cmdMondai(0)"); },
        [&app] { app.waitFor("controls frmMondai1"); },
        [&app] { app.ask("click frmMondai1 cmdNextMondai"); },
    };
    for (int n = 1; n <= 10; ++n) {
        steps.push_back([&app] {
            answerProduct(app);
            app.ask("click frmMondai1 cmdNextMondai");
        });
    }
    steps.push_back([&app] { answerBox(app); });
    steps.push_back([&app] { app.waitFor("controls frmSaiten1"); });
    steps.push_back([&app] { app.ask("click frmSaiten1 cmdSaiten"); });
    gradingStep = steps.size();
    steps.push_back([&app] { answerBox(app); });
    steps.push_back([&app] { app.waitFor("controls frmMenu"); });
    steps.push_back([&app] { app.ask("click frmMenu \"終わり\""); });
    return steps;
}

TEST_F(KillTest, KilledDuringADrillGradingOrTheEndEveryFileStaysWhole)
{
    // Round 0 is not killed: the drill adds one record after ben's own.
    resetFiles();
    {
        ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
        std::size_t grading = 0;
        for (const auto &step : drillSteps(app, 1, grading)) {
            step();
        }
        EXPECT_EQ(app.waitForExit(10000), 0);
    }
    const std::string ben = programDir.read("Kiroku31.dat");
    ASSERT_EQ(ben.size(), initialRecords(1).size() + studyLength);
    ASSERT_EQ(ben.rfind(initialRecords(1), 0), 0u);
    ASSERT_TRUE(checkFiles(1).empty());
    // The check sees a drill record in the wrong player's file.
    programDir.write("Kiroku32.dat",
                     programDir.read("Kiroku32.dat") + ben.substr(ben.size() - studyLength));
    ASSERT_EQ(checkFiles(1).size(), 1u);

    const unsigned total = rounds(6);
    for (unsigned round = 1; round <= total; ++round) {
        resetFiles();
        std::size_t stop = 0;
        int delay = 0;
        const int player = draw(3);
        {
            ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
            std::size_t grading = 0;
            const auto steps = drillSteps(app, player, grading);
            // Most kills fall into grading, where the record is written, or
            // around the end button, where the player file is.
            switch (draw(3)) {
            case 0:
                stop = 1 + static_cast<std::size_t>(draw(static_cast<int>(grading)));
                delay = draw(40);
                break;
            case 1:
                stop = grading;
                delay = draw(7000);
                break;
            default:
                stop = steps.size();
                delay = draw(300);
                break;
            }
            runAndKill(app, steps, stop, delay);
        }
        const std::string where = "drill of player " + std::to_string(player + 1) + ", killed "
            + std::to_string(delay) + " ms after step " + std::to_string(stop);
        report(round, where, checkFiles(player));
        report(round, where, checkNextStart());
    }
}

#ifdef KIROKU_PATH
// The submission tool killed while it is driven to write the pair of
// submission files for one of the three players, most kills falling into
// the writing. The files of the last round stay, and each round chooses a
// player other than the one of the pair on disk, so that an old and a new
// pair always differ. After every kill a pair on disk must be one run's:
// Souhu952.dat byte for byte the study-record file of the player named in
// Souhu951.dat ([pair]); a Souhu952.dat alone is what a kill between the
// two renames leaves, and the next start must say so and remove it
// ([start]); that start must also leave no temporary file ([stray]).
class KirokuKillTest : public KillTest
{
protected:
    // Three players who have practised, each with study records of their
    // own, and the drill program's file, by which the tool finds the
    // product.
    void setUpFolder()
    {
        std::string players;
        for (int owner = 0; owner < 3; ++owner) {
            const std::string name = initialNames[owner];
            std::string record = int16(0) + int16(0) + int16(1)
                + int16(static_cast<int>(name.size())) + name + int16(1) + int16(1) + int16(0)
                + int16(0);
            record.resize(playerLength, '\0');
            players += record;
            programDir.write(recordFile(owner + 1), initialRecords(owner));
        }
        programDir.write("Player3.dat", players);
        programDir.write("numaro3", "");
    }

    // The owner whose pair is on disk (-1: none, or a Souhu952.dat alone);
    // a pair of mixed runs or a Souhu951.dat alone is a failure.
    int checkPair(std::vector<std::string> &failures)
    {
        const bool details = programDir.exists("Souhu951.dat");
        const bool copy = programDir.exists("Souhu952.dat");
        if (!details) {
            return -1;
        }
        if (!copy) {
            failures.push_back("[pair] Souhu951.dat without Souhu952.dat");
            return -1;
        }
        const std::string record = programDir.read("Souhu951.dat");
        if (record.size() != 532) {
            failures.push_back("[pair] Souhu951.dat is " + std::to_string(record.size())
                               + " bytes long");
            return -1;
        }
        std::string name = record.substr(2, 10);
        name.erase(name.find_last_not_of(' ') + 1);
        for (int owner = 0; owner < 3; ++owner) {
            if (name == initialNames[owner]) {
                if (programDir.read("Souhu952.dat") != initialRecords(owner)) {
                    failures.push_back("[pair] Souhu952.dat is not the records of " + name
                                       + ", the player of Souhu951.dat");
                }
                return owner;
            }
        }
        failures.push_back("[pair] Souhu951.dat names no player: " + name);
        return -1;
    }

    // The steps that write the pair for the player in row (1 to 3), and
    // end the tool; write is the step that writes.
    std::vector<std::function<void()>> steps(ProgramDriver &tool, int row, std::size_t &write)
    {
        auto ask = [&tool](const std::string &command) {
            return [&tool, command] { send(tool, command); };
        };
        std::vector<std::function<void()>> list = {
            [&tool] { tool.waitFor("controls F_Gakunen_Player_Sel", 15000); },
            ask("click F_Gakunen_Player_Sel \"続ける\""),
            ask("click F_Gakunen_Player_Sel \"ヌマロ（小３）\""),
            ask("select F_Gakunen_Player_Sel Grd_Player " + std::to_string(row)),
            [&tool] { tool.waitFor("controls F_Souhu"); },
            ask("type F_Souhu Txt_Name ぬまろ"),
            ask("type F_Souhu Txt_Jyuusho 東京都"),
            ask("click F_Souhu cmd_File_write"),
        };
        write = list.size();
        list.push_back([&tool] { answerBox(tool); });
        list.push_back([&tool] { answerBox(tool, "no"); });
        list.push_back(ask("click F_Souhu Cmd_End"));
        list.push_back([&tool] { answerBox(tool); });
        return list;
    }

    // The next start: a Souhu952.dat alone is said and removed, anything
    // else is not touched, the selection screen comes up and no temporary
    // file is left.
    std::vector<std::string> checkKirokuStart(bool loneCopy)
    {
        std::vector<std::string> failures;
        {
            ProgramDriver tool(KIROKU_PATH, programDir.path(), windowsDir.path());
            if (loneCopy) {
                const std::string box = answerBox(tool, "ok", 15000);
                if (box.find("Souhu952.dat だけが残っていました") == std::string::npos) {
                    failures.push_back("[start] a Souhu952.dat alone was not said: " + box);
                }
            }
            if (tool.waitFor("controls F_Gakunen_Player_Sel", 15000) != "ok") {
                failures.push_back("[start] the tool did not start after the kill");
                return failures;
            }
            if (!loneCopy && tool.ask("msgbox") != "ok none") {
                failures.push_back("[start] a message came without a file alone");
            }
        }
        if (loneCopy && programDir.exists("Souhu952.dat")) {
            failures.push_back("[start] the Souhu952.dat alone is left");
        }
        for (const auto &entry : fs::directory_iterator(programDir.path())) {
            const std::string name = entry.path().filename().string();
            for (const char *prefix : {".Souhu951.dat.tmp-", ".Souhu952.dat.tmp-"}) {
                if (name.rfind(prefix, 0) == 0) {
                    failures.push_back("[stray] " + name + " is left after the next start");
                }
            }
        }
        return failures;
    }
};

TEST_F(KirokuKillTest, KilledWhileWritingTheSubmissionFilesLeavesOneRunsPairOrNone)
{
    // Round 0 is not killed: the pair of the second player. It also times
    // the writing, from the click to the first message box, so that the
    // kills fall into it on a slow machine as well.
    setUpFolder();
    int writeMicroseconds = 0;
    {
        ProgramDriver tool(KIROKU_PATH, programDir.path(), windowsDir.path());
        std::size_t write = 0;
        const auto list = steps(tool, 2, write);
        for (std::size_t k = 0; k < list.size(); ++k) {
            list[k]();
            if (k + 1 == write) {
                const auto start = std::chrono::steady_clock::now();
                while (tool.ask("msgbox") == "ok none" && tool.running()
                       && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
                }
                const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - start);
                writeMicroseconds = std::clamp(static_cast<int>(took.count()), 1000, 500000);
            }
        }
        EXPECT_EQ(tool.waitForExit(10000), 0);
    }
    std::vector<std::string> failures;
    ASSERT_EQ(checkPair(failures), 1);
    ASSERT_TRUE(failures.empty());

    const unsigned total = rounds(30);
    for (unsigned round = 1; round <= total; ++round) {
        failures.clear();
        const int before = checkPair(failures);
        // Another player than the one of the pair on disk.
        const int owner = (std::max(before, 0) + 1 + draw(2)) % 3;
        std::size_t stop = 0;
        int delay = 0;
        {
            ProgramDriver tool(KIROKU_PATH, programDir.path(), windowsDir.path());
            std::size_t write = 0;
            const auto list = steps(tool, owner + 1, write);
            // Most kills fall into the few milliseconds of the writing, at
            // a moment counted in microseconds after the click on
            // 送付用ファイル作成.
            if (draw(4) == 0) {
                stop = 1 + static_cast<std::size_t>(draw(static_cast<int>(list.size())));
                delay = 1000 * draw(40);
            } else {
                stop = write;
                delay = draw(writeMicroseconds);
            }
            for (std::size_t k = 0; k < stop; ++k) {
                list[k]();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            if (tool.running()) {
                ::kill(tool.pid(), SIGKILL);
            }
            tool.waitForExit(10000);
        }
        const std::string where = "submission files of player " + std::to_string(owner + 1)
            + ", killed " + std::to_string(delay) + " µs after step " + std::to_string(stop)
            + " (the writing took at most " + std::to_string(writeMicroseconds) + " µs)";
        const int after = checkPair(failures);
        if (after >= 0 && after != owner && after != before) {
            failures.push_back("[pair] the pair is of a player of no run");
        }
        const bool loneCopy
            = !programDir.exists("Souhu951.dat") && programDir.exists("Souhu952.dat");
        report(round, where, failures);
        report(round, where, checkKirokuStart(loneCopy));
        std::vector<std::string> afterStart;
        checkPair(afterStart);
        report(round, where + ", after the next start", afterStart);
    }
}
#endif

} // namespace
