// A child practising on the real numaro3: every answer typed on the pad,
// grading, the review, and the record on disk.

#include "program_driver.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

void shipInto(const testsupport::TempDir &dir)
{
    for (const auto &entry : fs::directory_iterator(NUMARO_PROGRAM_DIR)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if (ext == ".png" || ext == ".wav" || ext == ".bmp" || ext == ".HLP" || name == "Order3.dat"
            || name == "place3.dat") {
            fs::copy_file(entry.path(), dir.file(name));
        }
    }
}

std::string screenshot(const char *name)
{
    fs::create_directories(SCREENSHOT_DIR);
    return std::string(SCREENSHOT_DIR) + "/" + name + ".png";
}

// The numbers written with full-width digits in a text, in order.
std::vector<long> fullWidthNumbers(const std::string &text)
{
    std::vector<long> numbers;
    std::string digits;
    for (std::size_t i = 0; i < text.size();) {
        // "０" … "９" are EF BC 90 … EF BC 99.
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF
            && static_cast<unsigned char>(text[i + 1]) == 0xBC
            && static_cast<unsigned char>(text[i + 2]) >= 0x90
            && static_cast<unsigned char>(text[i + 2]) <= 0x99) {
            digits += static_cast<char>('0' + (static_cast<unsigned char>(text[i + 2]) - 0x90));
            i += 3;
            continue;
        }
        if (!digits.empty()) {
            numbers.push_back(std::stol(digits));
            digits.clear();
        }
        ++i;
    }
    if (!digits.empty()) {
        numbers.push_back(std::stol(digits));
    }
    return numbers;
}

class PracticeEndToEnd : public ::testing::Test
{
protected:
    PracticeEndToEnd()
    {
        shipInto(programDir);
        // One registered player, "hanako", nothing done yet.
        std::string player(28, '\0');
        player[6] = 12;
        player.replace(8, 12, "hanako      ");
        programDir.write("Player3.dat", player);
    }

    void press(e2e::ProgramDriver &app, const std::string &keys)
    {
        for (char c : keys) {
            const std::string target = c >= '0' && c <= '9' ? std::string("cmdNum(") + c + ")"
                                                            : "\"" + std::string(1, c) + "\"";
            ASSERT_EQ(app.ask("click frmMondai1 " + target), "ok") << target;
        }
    }
    void pressOperator(e2e::ProgramDriver &app, const char *caption)
    {
        ASSERT_EQ(app.ask(std::string("click frmMondai1 \"") + caption + "\""), "ok") << caption;
    }
    std::string problemText(e2e::ProgramDriver &app)
    {
        return e2e::captionOf(app.send("controls frmMondai1"), "lbl_setsumei");
    }
    // Waits for a message box and answers it; its text.
    std::string answerBox(e2e::ProgramDriver &app, const char *answer = "ok", int timeoutMs = 20000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            const std::string box = app.ask("msgbox");
            if (box != "ok none") {
                EXPECT_EQ(app.ask(std::string("answer ") + answer), "ok");
                return box.substr(box.rfind('\t') + 1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ADD_FAILURE() << "no message box came";
        return {};
    }
    std::unique_ptr<e2e::ProgramDriver> startPractice(int position)
    {
        auto app = std::make_unique<e2e::ProgramDriver>(NUMARO3_PATH, programDir.path(),
                                                        windowsDir.path());
        EXPECT_EQ(app->waitFor("controls frmMenu"), "ok");
        EXPECT_EQ(app->ask("click frmMenu cmdStudy"), "ok");
        EXPECT_EQ(app->waitFor("controls frmSelect"), "ok");
        EXPECT_EQ(app->ask("click frmSelect optPlayer(0)"), "ok");
        EXPECT_EQ(app->ask("click frmSelect \"れんしゅう\""), "ok");
        EXPECT_EQ(app->waitFor("controls frmChooser"), "ok");
        EXPECT_EQ(app->ask("click frmChooser cmdMondai(" + std::to_string(position - 1) + ")"),
                  "ok");
        EXPECT_EQ(app->waitFor("controls frmMondai1"), "ok");
        EXPECT_EQ(app->ask("click frmMondai1 cmdNextMondai"), "ok");
        return app;
    }
    std::string record() { return programDir.read("Kiroku30.dat"); }

    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

TEST_F(PracticeEndToEnd, TopicOneAnsweredOnThePadScoresFullMarks)
{
    auto app = startPractice(1);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // Product stories: "１はこ", then the count per box and the boxes.
        const auto numbers = fullWidthNumbers(problemText(*app));
        ASSERT_GE(numbers.size(), 3u);
        const long a = numbers[1];
        const long b = numbers[2];
        press(*app, std::to_string(a));
        pressOperator(*app, "×");
        press(*app, std::to_string(b) + "=" + std::to_string(a * b));
        if (n == 1) {
            EXPECT_EQ(app->ask("screenshot frmMondai1 " + screenshot("problem_multiplication")),
                      "ok");
        }
        ASSERT_EQ(app->ask("click frmMondai1 cmdNextMondai"), "ok");
    }
    EXPECT_EQ(answerBox(*app), "もんだいは終わりました。\\nさあ、さい点をしましょう。");
    ASSERT_EQ(app->waitFor("controls frmSaiten1"), "ok");
    EXPECT_EQ(app->ask("click frmSaiten1 cmdSaiten"), "ok");
    std::this_thread::sleep_for(std::chrono::milliseconds(5500));
    EXPECT_EQ(app->ask("screenshot frmSaiten1 " + screenshot("grading_marking")), "ok");
    EXPECT_EQ(answerBox(*app), "やった！　ぜんもんせいかいだ！");
    EXPECT_EQ(app->waitFor("controls frmMenu"), "ok");
    // One practice record: Kind 2, topic 1, ten answered, ten right, passed.
    const std::string r = record();
    ASSERT_EQ(r.size(), 30u);
    EXPECT_EQ(r[0], 2);
    EXPECT_EQ(r[2], 1);
    EXPECT_EQ(r[22], 10);
    EXPECT_EQ(r[24], 10);
    EXPECT_EQ(static_cast<unsigned char>(r[28]), 0xFF);
    EXPECT_EQ(app->ask("close frmMenu"), "ok");
    EXPECT_EQ(app->waitForExit(), 0);
}

TEST_F(PracticeEndToEnd, ADivisionWithRemainderAnsweredWronglyOnceIsReviewed)
{
    auto app = startPractice(3);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // Quotient stories: the dividend first, then the divisor.
        const auto numbers = fullWidthNumbers(problemText(*app));
        ASSERT_GE(numbers.size(), 2u);
        const long a = numbers[0];
        const long b = numbers[1];
        press(*app, std::to_string(a));
        pressOperator(*app, "÷");
        // Problem 4 gets a wrong quotient.
        press(*app, std::to_string(b) + "=" + std::to_string(a / b + (n == 4 ? 1 : 0)));
        ASSERT_EQ(app->ask("click frmMondai1 cmdChg"), "ok");
        press(*app, std::to_string(a % b));
        if (n == 1) {
            EXPECT_EQ(app->ask("screenshot frmMondai1 " + screenshot("problem_division_remainder")),
                      "ok");
        }
        ASSERT_EQ(app->ask("click frmMondai1 cmdNextMondai"), "ok");
    }
    answerBox(*app);
    ASSERT_EQ(app->waitFor("controls frmSaiten1"), "ok");
    EXPECT_EQ(app->ask("click frmSaiten1 cmdSaiten"), "ok");
    EXPECT_EQ(answerBox(*app), "おめでとう！　ごうかくです。");
    EXPECT_EQ(answerBox(*app), "さあ、ふくしゅうをしましょう。");
    // The review shows problem 4 again; a pass with a mistake is recorded
    // only at its end.
    ASSERT_EQ(app->waitFor("controls frmMondai1"), "ok");
    EXPECT_EQ(e2e::captionOf(app->send("controls frmMondai1"), "lblmondaisu"), "4");
    EXPECT_EQ(record().size(), 0u);
    EXPECT_EQ(app->ask("screenshot frmMondai1 " + screenshot("problem_review")), "ok");
    const auto numbers = fullWidthNumbers(problemText(*app));
    ASSERT_GE(numbers.size(), 2u);
    press(*app, std::to_string(numbers[0]));
    pressOperator(*app, "÷");
    press(*app, std::to_string(numbers[1]) + "=" + std::to_string(numbers[0] / numbers[1]));
    ASSERT_EQ(app->ask("click frmMondai1 cmdChg"), "ok");
    press(*app, std::to_string(numbers[0] % numbers[1]));
    ASSERT_EQ(app->ask("click frmMondai1 cmdAwase"), "ok");
    EXPECT_EQ(answerBox(*app), "ふくしゅうは終わりです。");
    EXPECT_EQ(app->waitFor("controls frmMenu"), "ok");
    const std::string r = record();
    ASSERT_EQ(r.size(), 30u);
    EXPECT_EQ(r[2], 3);
    EXPECT_EQ(r[24], 9);
    EXPECT_EQ(static_cast<unsigned char>(r[28]), 0xFF);
    EXPECT_EQ(app->ask("close frmMenu"), "ok");
    EXPECT_EQ(app->waitForExit(), 0);
}

} // namespace
