// The fraction drills on the real numaro3: the fractions read off the screen
// as a child reads them (the text, and the digits drawn into its blanks),
// answered cell by cell on the pad, graded, reviewed and recorded; and the
// exam of topic 19 taken from the island map.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <numeric>
#include <set>
#include <thread>

namespace {

using namespace e2e;

constexpr const char *mondai2 = "frmMondai2";

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int int16At(const std::string &bytes, std::size_t offset)
{
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[offset])
                                     | (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

std::string int16Bytes(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// The shown controls of the fraction screen and their captions.
std::map<std::string, std::string> shownControls(ProgramDriver &app)
{
    std::map<std::string, std::string> shown;
    for (const std::string &line : app.send(std::string("controls ") + mondai2)) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (int k = 0; k < 4; ++k) {
            const std::size_t tab = line.find('\t', from);
            if (tab == std::string::npos) {
                break;
            }
            fields.push_back(line.substr(from, tab - from));
            from = tab + 1;
        }
        if (fields.size() == 4 && fields[2] == "1") {
            shown[fields[0]] = line.substr(from);
        }
    }
    return shown;
}

void pressKey(ProgramDriver &app, const std::string &key)
{
    ASSERT_EQ(app.ask(std::string("click ") + mondai2 + " " + key), "ok") << key;
}
void pressDigit(ProgramDriver &app, long digit)
{
    pressKey(app, "cmdNum(" + std::to_string(digit) + ")");
}

std::string fraction(long p, long q)
{
    return std::to_string(p) + "/" + std::to_string(q);
}

// A problem as read off the screen, and its answer.
struct Problem
{
    int kind = 0;
    long d = 0;
    long a = 0; // the numerator of topic 19, the first numerator of 20 and 21
    long b = 0;
    long s = 0;
    std::string answer; // as drawn
    std::string lowest; // in lowest terms
};

// Topic 19: the denominator is the number of pieces, the numerator the
// pieces eaten, or the one piece.
Problem readNaming(ProgramDriver &app)
{
    Problem p;
    const std::string text
        = captionOf(app.send(std::string("controls ") + mondai2), "lbl_setsumei");
    const auto numbers = fullWidthNumbers(text);
    EXPECT_EQ(numbers.size(), 3u) << text;
    if (numbers.size() < 3) {
        return p;
    }
    p.kind = text.find("食べました") != std::string::npos ? 1 : 2;
    p.d = numbers[1];
    p.a = numbers[2];
    const long g = std::gcd(p.a, p.d);
    p.answer = fraction(p.a, p.d);
    p.lowest = fraction(p.a / g, p.d / g);
    return p;
}

// Topics 20 and 21: the two fractions drawn into the text, the first one
// leftmost: labels (0, 1) or, for the pot and the bottle, (10, 11).
Problem readFormula(ProgramDriver &app, int topic)
{
    Problem p;
    const auto shown = shownControls(app);
    auto digit = [&](int k) -> long {
        const auto it = shown.find("lbl_bun(" + std::to_string(k) + ")");
        if (it == shown.end()) {
            return -1;
        }
        const auto numbers = fullWidthNumbers(it->second);
        return numbers.size() == 1 ? numbers[0] : -1;
    };
    int first = 0;
    int second = -1;
    if (digit(10) >= 0) {
        first = 10;
        second = 8;
    } else {
        for (int k : {2, 4, 6}) {
            if (digit(k) >= 0) {
                second = k;
            }
        }
    }
    EXPECT_GE(second, 0) << "no second fraction on the screen";
    if (second < 0) {
        return p;
    }
    p.kind = (second == 2 || second == 6) ? 1 : 2;
    p.d = digit(first);
    p.a = digit(first + 1);
    EXPECT_EQ(digit(second), p.d) << "two denominators";
    p.b = digit(second + 1);
    p.s = topic == 20 ? p.a + p.b : p.a - p.b;
    const long g = std::gcd(p.s, p.d);
    const std::string lhs
        = fraction(p.a, p.d) + (topic == 20 ? "+" : "-") + fraction(p.b, p.d) + "=";
    p.answer = lhs + fraction(p.s, p.d);
    p.lowest = lhs + fraction(p.s / g, p.d / g);
    return p;
}

// Types the answer as the child does: topic 19 denominator first, then the
// numerator; a formula cell by cell from the left. lowest: the result in
// lowest terms.
void typeAnswer(ProgramDriver &app, int topic, const Problem &p, bool lowest, long offBy = 0)
{
    if (topic == 19) {
        const long g = lowest ? std::gcd(p.a, p.d) : 1;
        pressDigit(app, p.d / g);
        pressDigit(app, p.a / g + offBy);
        return;
    }
    const long g = lowest ? std::gcd(p.s, p.d) : 1;
    pressDigit(app, p.d);
    pressDigit(app, p.a);
    pressKey(app, topic == 20 ? "cmdPlus" : "cmdMinus");
    pressDigit(app, p.d);
    pressDigit(app, p.b);
    pressKey(app, "cmdEqual");
    pressDigit(app, p.d / g);
    pressDigit(app, p.s / g + offBy);
}

Problem readProblem(ProgramDriver &app, int topic)
{
    return topic == 19 ? readNaming(app) : readFormula(app, topic);
}

class FractionEndToEnd : public ::testing::Test
{
protected:
    FractionEndToEnd() { shipInto(programDir); }

    // Answers the ten problems of a started drill; the ones listed wrongly.
    // Each kind's first problem is photographed with its answer typed.
    void answerTen(ProgramDriver &app, int topic, std::set<int> wrong = {})
    {
        std::set<int> kindsShot;
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(n);
            ASSERT_EQ(captionOf(app.send(std::string("controls ") + mondai2), "lblmondaisu"),
                      std::to_string(n));
            const Problem p = readProblem(app, topic);
            ASSERT_FALSE(p.answer.empty());
            // Every other problem is answered in lowest terms: either form
            // is right.
            typeAnswer(app, topic, p, n % 2 == 0, wrong.count(n) ? 1 : 0);
            if (kindsShot.insert(p.kind).second) {
                const std::string name
                    = "fraction_" + std::to_string(topic) + "_kind" + std::to_string(p.kind);
                EXPECT_EQ(app.ask(std::string("screenshot ") + mondai2 + " "
                                  + screenshotPath(name.c_str())),
                          "ok");
            }
            ASSERT_EQ(app.ask(std::string("click ") + mondai2 + " cmdNextMondai"), "ok");
        }
    }
    void grade(ProgramDriver &app, const std::vector<std::string> &messages)
    {
        EXPECT_EQ(answerBox(app), "もんだいは終わりました。\\nさあ、さい点をしましょう。");
        ASSERT_EQ(app.waitFor("controls frmSaiten1"), "ok");
        ASSERT_EQ(app.ask("click frmSaiten1 cmdSaiten"), "ok");
        for (const std::string &message : messages) {
            EXPECT_EQ(answerBox(app), message);
        }
    }

    void practice(int topic)
    {
        writeNewPlayer(programDir);
        auto app = startPractice(programDir, windowsDir, topic, mondai2);
        answerTen(*app, topic);
        grade(*app, {"やった！　ぜんもんせいかいだ！"});
        ASSERT_EQ(app->waitFor("controls frmMenu"), "ok");
        // One practice record: Kind 2, the topic, ten answered, ten right,
        // passed.
        const std::string r = programDir.read("Kiroku30.dat");
        ASSERT_EQ(r.size(), 30u);
        EXPECT_EQ(int16At(r, 0), 2);
        EXPECT_EQ(int16At(r, 2), topic);
        EXPECT_EQ(int16At(r, 22), 10);
        EXPECT_EQ(int16At(r, 24), 10);
        EXPECT_EQ(int16At(r, 28), -1);
        EXPECT_EQ(app->ask("close frmMenu"), "ok");
        EXPECT_EQ(app->waitForExit(), 0);
    }

    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

TEST_F(FractionEndToEnd, PracticeOfTopic19ScoresFullMarks)
{
    practice(19);
}

TEST_F(FractionEndToEnd, PracticeOfTopic20ScoresFullMarks)
{
    practice(20);
}

TEST_F(FractionEndToEnd, PracticeOfTopic21ScoresFullMarks)
{
    practice(21);
}

TEST_F(FractionEndToEnd, TheExamOfTopic19FromTheIslandMapWithAReview)
{
    // A player who has passed topics 1 to 18.
    std::string records;
    for (int topic = 1; topic <= 18; ++topic) {
        records += int16Bytes(1) + int16Bytes(topic) + "20261201 100000 " + int16Bytes(10)
            + int16Bytes(10) + int16Bytes(10) + int16Bytes(300) + int16Bytes(-1);
    }
    programDir.write("Kiroku30.dat", records);
    programDir.write("Player3.dat",
                     int16Bytes(0) + int16Bytes(0) + int16Bytes(18) + int16Bytes(12)
                         + "hanako      " + std::string(8, '\0'));

    ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
    ASSERT_EQ(app.waitFor("controls frmMenu"), "ok");
    ASSERT_EQ(app.ask("click frmMenu cmdStudy"), "ok");
    ASSERT_EQ(app.waitFor("controls frmSelect"), "ok");
    ASSERT_EQ(app.ask("click frmSelect optPlayer(0)"), "ok");
    ASSERT_EQ(app.ask("click frmSelect \"しけん\""), "ok");
    ASSERT_EQ(app.waitFor("controls frmMap"), "ok");
    sleepMs(1700);
    ASSERT_EQ(app.waitFor("click frmMap cmdReturn"), "ok");
    ASSERT_EQ(app.waitFor(std::string("controls ") + mondai2), "ok");
    ASSERT_EQ(app.ask(std::string("click ") + mondai2 + " cmdNextMondai"), "ok");

    // Problem 3 is answered wrongly; the pass is recorded after its review.
    answerTen(app, 19, {3});
    grade(app, {"おめでとう！　ごうかくです。", "さあ、ふくしゅうをしましょう。"});
    ASSERT_EQ(app.waitFor(std::string("controls ") + mondai2), "ok");
    EXPECT_EQ(captionOf(app.send(std::string("controls ") + mondai2), "lblmondaisu"), "3");
    EXPECT_EQ(programDir.read("Kiroku30.dat").size(), 18u * 30);
    const Problem p = readNaming(app);
    typeAnswer(app, 19, p, false, 1);
    EXPECT_EQ(
        app.ask(std::string("screenshot ") + mondai2 + " " + screenshotPath("fraction_review")),
        "ok");
    ASSERT_EQ(app.ask(std::string("click ") + mondai2 + " cmdAwase"), "ok");
    EXPECT_EQ(answerBox(app), "まちがいです。\\nもう一度やりなおしてください。");
    typeAnswer(app, 19, p, true);
    ASSERT_EQ(app.ask(std::string("click ") + mondai2 + " cmdAwase"), "ok");
    EXPECT_EQ(answerBox(app), "ふくしゅうは終わりです。");

    // The marker walks to station 19; the map's button leads to the menu.
    ASSERT_EQ(app.waitFor("controls frmMap"), "ok");
    sleepMs(1700);
    EXPECT_EQ(app.ask("screenshot frmMap " + screenshotPath("map_after_topic_19")), "ok");
    ASSERT_EQ(app.waitFor("click frmMap cmdReturn", 10000), "ok");
    ASSERT_EQ(app.waitFor("controls frmMenu"), "ok");
    ASSERT_EQ(app.ask("click frmMenu \"終わり\""), "ok");
    ASSERT_EQ(app.waitForExit(), 0);

    const std::string after = programDir.read("Kiroku30.dat");
    ASSERT_EQ(after.size(), 19u * 30);
    const std::string last = after.substr(18 * 30);
    EXPECT_EQ(int16At(last, 0), 1);
    EXPECT_EQ(int16At(last, 2), 19);
    EXPECT_EQ(int16At(last, 22), 10);
    EXPECT_EQ(int16At(last, 24), 9);
    EXPECT_EQ(int16At(last, 28), -1);
    const std::string player = programDir.read("Player3.dat");
    ASSERT_EQ(player.size(), 28u);
    EXPECT_EQ(int16At(player, 2), 0); // laps
    EXPECT_EQ(int16At(player, 4), 19); // progress
    EXPECT_EQ(int16At(player, 24), 19); // exams
    EXPECT_EQ(int16At(player, 26), 19); // exams passed
}

} // namespace
