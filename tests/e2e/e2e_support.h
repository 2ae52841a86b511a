#pragma once

#include "program_driver.h"

#include "support/temp_dir.h"

#include <memory>
#include <string>
#include <vector>

namespace e2e {

// A program directory with everything that ships, and no player yet.
void shipInto(const testsupport::TempDir &dir);

// A player file with one player, "hanako", who has done nothing yet.
void writeNewPlayer(const testsupport::TempDir &dir);

// From the main menu to the practice chooser, for the first player.
void openChooser(ProgramDriver &app);

// Starts the drill program and takes the first player through practice of
// the topic at exam-order position k to the first problem, on the problem
// screen of that topic.
std::unique_ptr<ProgramDriver> startPractice(const testsupport::TempDir &programDir,
                                             const testsupport::TempDir &windowsDir, int position,
                                             const std::string &screen = "frmMondai1");

// Where a screenshot of the end-to-end tests goes in the build tree.
std::string screenshotPath(const char *name);

// The numbers written with full-width digits in a text, in order.
std::vector<long> fullWidthNumbers(const std::string &text);

// Waits for a message box, answers it and gives its text (line breaks as
// \n); fails the test when none comes.
std::string answerBox(ProgramDriver &app, const char *answer = "ok", int timeoutMs = 20000);

// Presses the pad keys of the problem screen: digits, and "=" or an
// operator by its caption.
void press(ProgramDriver &app, const std::string &keys);
void pressCaption(ProgramDriver &app, const char *caption);

// The problem text shown on the problem screen.
std::string problemText(ProgramDriver &app);

// Answers the multiplication problem on screen (a product story: "１はこ",
// then the count and the boxes); wrong adds one to the product.
void answerProduct(ProgramDriver &app, bool wrong = false);

} // namespace e2e
