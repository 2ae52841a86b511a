// おすすめ on the real numaro3: a folder whose records make one topic failed
// yesterday, one passed forty days ago and one passed today. The chooser
// marks the first two, おすすめ starts the failed one, and once it has been
// passed the one waiting for review comes first.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <QDate>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace e2e;

// One practice record as the program writes it, days from today.
std::string practice(int topic, int days, bool passed)
{
    std::string r;
    auto int16 = [&r](int v) {
        r += static_cast<char>(v & 0xff);
        r += static_cast<char>((v >> 8) & 0xff);
    };
    int16(2);
    int16(topic);
    r += QDate::currentDate().addDays(days).toString(QStringLiteral("yyyyMMdd")).toStdString()
        + " 101500 ";
    int16(10);
    int16(10);
    int16(passed ? 9 : 3);
    int16(300);
    int16(passed ? -1 : 0);
    return r;
}

// The reason beside each of the page's twelve topics, "" where there is no
// mark (and then no star either).
std::vector<std::string> marks(ProgramDriver &app)
{
    const std::vector<std::string> controls = app.send("controls frmChooser");
    std::vector<std::string> list;
    for (int i = 0; i < 12; ++i) {
        std::string reason;
        bool star = false;
        for (const std::string &line : controls) {
            // name, kind, shown, usable, caption, split at tabs.
            std::vector<std::string> f;
            std::size_t at = 0;
            for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1) {
                f.push_back(line.substr(at, tab - at));
            }
            f.push_back(line.substr(at));
            if (f.size() < 5 || f[2] != "1") {
                continue;
            }
            if (f[0] == "lblReason(" + std::to_string(i) + ")") {
                reason = f[4];
            }
            if (f[0] == "lblMark(" + std::to_string(i) + ")") {
                star = true;
            }
        }
        EXPECT_EQ(star, !reason.empty()) << i;
        list.push_back(reason);
    }
    return list;
}

TEST(OsusumeEndToEnd, TheChooserMarksWhatToPractiseAndOsusumeStartsIt)
{
    const QDate today = QDate::currentDate();
    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
    shipInto(programDir);
    writeNewPlayer(programDir);
    // A: topic 1 (order position 1) failed yesterday; B: topic 9 passed
    // forty days ago; C: topic 12 passed today. No exam passed yet, so the
    // next exam is topic 1, which A already holds.
    programDir.write("Kiroku30.dat",
                     practice(9, -40, true) + practice(1, -1, false) + practice(12, 0, true));
    ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
    openChooser(app);

    std::vector<std::string> expected(12, "");
    expected[0] = "もう一度";
    expected[8] = "ふくしゅう";
    EXPECT_EQ(marks(app), expected);
    EXPECT_EQ(app.ask("screenshot frmChooser " + screenshotPath("chooser_osusume")), "ok");

    // おすすめ starts A, a practice like any other: passed with ten right.
    ASSERT_EQ(app.ask("click frmChooser cmdOsusume"), "ok");
    ASSERT_EQ(app.waitFor("controls frmMondai1"), "ok");
    ASSERT_EQ(app.ask("click frmMondai1 cmdNextMondai"), "ok"); // はじめ
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        answerProduct(app);
        ASSERT_EQ(app.ask("click frmMondai1 cmdNextMondai"), "ok");
    }
    EXPECT_EQ(answerBox(app), "もんだいは終わりました。\\nさあ、さい点をしましょう。");
    ASSERT_EQ(app.waitFor("controls frmSaiten1"), "ok");
    ASSERT_EQ(app.ask("click frmSaiten1 cmdSaiten"), "ok");
    EXPECT_EQ(answerBox(app), "やった！　ぜんもんせいかいだ！");
    ASSERT_EQ(app.waitFor("controls frmMenu"), "ok");
    const std::string records = programDir.read("Kiroku30.dat");
    ASSERT_EQ(records.size(), 4u * 30u);
    EXPECT_EQ(records[90], 2); // a practice record
    EXPECT_EQ(records[92], 1); // of topic 1
    EXPECT_EQ(static_cast<unsigned char>(records[118]), 0xFF); // passed

    // Back in the chooser: A passed, B first, then the next exam's topic.
    openChooser(app);
    expected[0] = "つぎのしけん";
    EXPECT_EQ(marks(app), expected);
    // The history lists them for the adult in the same order, B first.
    ASSERT_EQ(app.ask("click frmChooser \"もどる\""), "ok");
    ASSERT_EQ(app.waitFor("controls frmMenu"), "ok");
    ASSERT_EQ(app.ask("click frmMenu cmdScores"), "ok");
    ASSERT_EQ(app.waitFor("controls frmSeiseki1"), "ok");
    ASSERT_EQ(app.ask("select frmSeiseki1 msgSeiseki 1"), "ok");
    ASSERT_EQ(app.waitFor("controls frmSeiseki2"), "ok");
    const std::vector<std::string> history = app.send("controls frmSeiseki2");
    EXPECT_EQ(captionOf(history, "lblOsusume(1)"),
              "① 長さのたんい：40日 ふくしゅうしていない（"
                  + std::to_string(today.addDays(-40).month()) + "月"
                  + std::to_string(today.addDays(-40).day()) + "日）");
    EXPECT_EQ(captionOf(history, "lblOsusume(2)"),
              "② ２けたまでのかけ算(あん算)：つぎの しけんの まえに");
    EXPECT_EQ(app.ask("screenshot frmSeiseki2 " + screenshotPath("history_osusume")), "ok");
    if (QDate::currentDate() != today) {
        GTEST_SKIP() << "the day changed during the test";
    }
}

} // namespace
