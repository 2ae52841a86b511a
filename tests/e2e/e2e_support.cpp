/*
 * These helpers are shared by the end-to-end tests. They fill a program directory, steer the
 * program from the menu to a problem, read the problem text, press the pad keys and answer message
 * boxes. Every one of them talks to the program only through ProgramDriver's ask, send and
 * waitFor. A practice test usually calls shipInto and writeNewPlayer first, then startPractice.
 * After that it uses problemText with fullWidthNumbers to work out each answer, press and
 * pressCaption to enter it, and answerBox for the boxes that grading opens.
 */
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

void shipInto(const testsupport::TempDir &dir)
{
    // Only images, sounds, help files and the two shipped data files are copied. copy_file with
    // default options throws if the name already exists, so the directory should be fresh.
    for (const auto &entry : fs::directory_iterator(NUMARO_PROGRAM_DIR)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if (ext == ".png" || ext == ".wav" || ext == ".bmp" || ext == ".HLP" || name == "Order3.dat"
            || name == "place3.dat") {
            fs::copy_file(entry.path(), dir.file(name));
        }
    }
}

void writeNewPlayer(const testsupport::TempDir &dir)
{
    // The record is 28 bytes of zeros, except an int16 of 12 at offset 6 and the 12-byte
    // space-padded name at offset 8. Bytes 20 to 27 stay zero.
    std::string player(28, '\0');
    player[6] = 12;
    player.replace(8, 12, "hanako      ");
    dir.write("Player3.dat", player);
}

void openChooser(ProgramDriver &app)
{
    EXPECT_EQ(app.waitFor("controls frmMenu"), "ok");
    EXPECT_EQ(app.ask("click frmMenu cmdStudy"), "ok");
    EXPECT_EQ(app.waitFor("controls frmSelect"), "ok");
    EXPECT_EQ(app.ask("click frmSelect optPlayer(0)"), "ok");
    EXPECT_EQ(app.ask("click frmSelect \"れんしゅう\""), "ok");
    EXPECT_EQ(app.waitFor("controls frmChooser"), "ok");
}

std::unique_ptr<ProgramDriver> startPractice(const testsupport::TempDir &programDir,
                                             const testsupport::TempDir &windowsDir, int position,
                                             const std::string &screen)
{
    auto app = std::make_unique<ProgramDriver>(NUMARO3_PATH, programDir.path(), windowsDir.path());
    openChooser(*app);
    // Twelve topics fit on a chooser page. Position 14 pages once with cmdNext and clicks
    // cmdMondai(1); position 12 stays on page one at cmdMondai(11).
    for (int page = 1; page <= (position - 1) / 12; ++page) {
        EXPECT_EQ(app->ask("click frmChooser cmdNext"), "ok");
    }
    EXPECT_EQ(app->ask("click frmChooser cmdMondai(" + std::to_string((position - 1) % 12) + ")"),
              "ok");
    EXPECT_EQ(app->waitFor("controls " + screen), "ok");
    EXPECT_EQ(app->ask("click " + screen + " cmdNextMondai"), "ok");
    return app;
}

std::string screenshotPath(const char *name)
{
    fs::create_directories(SCREENSHOT_DIR);
    return std::string(SCREENSHOT_DIR) + "/" + name + ".png";
}

std::vector<long> fullWidthNumbers(const std::string &text)
{
    std::vector<long> numbers;
    std::string digits;
    auto flush = [&] {
        if (!digits.empty()) {
            numbers.push_back(std::stol(digits));
            digits.clear();
        }
    };
    for (std::size_t i = 0; i < text.size();) {
        // "０" … "９" are EF BC 90 … EF BC 99.
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        // Any other byte ends the current number, so ASCII digits and the text between numbers act
        // as separators. For example, "１２はこ" yields 12.
        if (i + 2 < text.size() && byte(i) == 0xEF && byte(i + 1) == 0xBC && byte(i + 2) >= 0x90
            && byte(i + 2) <= 0x99) {
            digits += static_cast<char>('0' + (byte(i + 2) - 0x90));
            i += 3;
            continue;
        }
        flush();
        ++i;
    }
    flush();
    return numbers;
}

std::string answerBox(ProgramDriver &app, const char *answer, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        const std::string box = app.ask("msgbox");
        // Any reply other than "ok none" is taken as a box. A reply with no tab is returned whole,
        // because npos + 1 wraps to 0.
        if (box != "ok none") {
            EXPECT_EQ(app.ask(std::string("answer ") + answer), "ok");
            return box.substr(box.rfind('\t') + 1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "no message box came";
    return {};
}

void press(ProgramDriver &app, const std::string &keys)
{
    for (char c : keys) {
        // Digits go to cmdNum buttons and every other character is clicked by its caption. "7=21"
        // clicks cmdNum(7), "=", cmdNum(2) and cmdNum(1). A failed ASSERT only leaves this
        // function, not the calling test.
        const std::string target = c >= '0' && c <= '9' ? std::string("cmdNum(") + c + ")"
                                                        : "\"" + std::string(1, c) + "\"";
        ASSERT_EQ(app.ask("click frmMondai1 " + target), "ok") << target;
    }
}

void pressCaption(ProgramDriver &app, const char *caption)
{
    ASSERT_EQ(app.ask(std::string("click frmMondai1 \"") + caption + "\""), "ok") << caption;
}

std::string problemText(ProgramDriver &app)
{
    return captionOf(app.send("controls frmMondai1"), "lbl_setsumei");
}

void answerProduct(ProgramDriver &app, bool wrong)
{
    const auto numbers = fullWidthNumbers(problemText(app));
    ASSERT_GE(numbers.size(), 3u);
    // numbers[0] is the １ of "１はこ". For a count of ４ and ３ boxes, the keys are "4 × 3=12", or 13
    // when wrong is set.
    const long a = numbers[1];
    const long b = numbers[2];
    press(app, std::to_string(a));
    pressCaption(app, "×");
    press(app, std::to_string(b) + "=" + std::to_string(a * b + (wrong ? 1 : 0)));
}

} // namespace e2e
