// Every topic of the time, length, weight, large-number, decimal and figure
// problems practised on the real numaro3: each answer is worked out from what
// the screen shows (the story, the numbers beside the sign box, the scale and
// the bar, the drawn triangle) and typed on the pad, ending in full marks.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using namespace e2e;

// What `controls frmMondai1` lists, read as the child sees the screen.
struct Screen
{
    // The reply lines of a controls listing, one line per control, its fields split by tabs with
    // the name first.
    std::vector<std::string> lines;
    std::string caption(const std::string &name) const { return captionOf(lines, name); }
    // True when the first line for this name has "1" in the field after the second tab, the
    // visibility flag in the listing format; a name with no line counts as hidden.
    bool shown(const std::string &name) const
    {
        for (const std::string &line : lines) {
            // rfind from position 0 is a prefix test; the appended tab keeps a name from matching
            // a longer name that merely begins with it.
            if (line.rfind(name + "\t", 0) == 0) {
                const auto first = line.find('\t');
                const auto second = line.find('\t', first + 1);
                return line.substr(second + 1, 1) == "1";
            }
        }
        return false;
    }
};

// Each call sends a fresh listing request, so a Screen shows the form only as it was then;
// answer() calls it again after typing to see whether the second box appeared.
Screen look(ProgramDriver &app)
{
    return {app.send("controls frmMondai1")};
}

// Numbers written with ASCII digits, with a decimal point where one stands
// between two digits, in tenths: "0.7" is 7, "4" is 40.
std::vector<long> tenthsIn(const std::string &text)
{
    std::vector<long> numbers;
    // Non-digit bytes are skipped one at a time, so multi-byte characters, full-width digits
    // included, never start a number.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        long whole = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            whole = whole * 10 + (text[i++] - '0');
        }
        long tenth = 0;
        // Only one digit after the point is kept: "3.25" gives 32 and then 5 as a separate number,
        // 50; a point with no digit after it, as in "4.", leaves 40.
        if (i + 1 < text.size() && text[i] == '.' && text[i + 1] >= '0' && text[i + 1] <= '9') {
            tenth = text[i + 1] - '0';
            i += 2;
        }
        numbers.push_back(whole * 10 + tenth);
    }
    return numbers;
}

// Whole numbers only, the tenth dropped by integer division: "0.7" gives 0 and "12.5" gives 12.
std::vector<long> asciiNumbers(const std::string &text)
{
    std::vector<long> numbers;
    for (long v : tenthsIn(text)) {
        numbers.push_back(v / 10);
    }
    return numbers;
}

bool has(const std::string &text, const char *part)
{
    return text.find(part) != std::string::npos;
}

// Tenths written as the child writes a decimal: 7 is 0.7, 40 is 4.
std::string decimal(long tenths)
{
    // Worked: 123 gives "12.3", 40 gives "4", and 7 gives "0.7" since 7 / 10 is 0.
    return tenths % 10 == 0 ? std::to_string(tenths / 10)
                            : std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The amounts of a length or weight story, in hundreds of metres or grams:
// "2ｋｍ" is 20, "1ｋｍ700ｍ" 17, "300ｍ" 3.
std::vector<long> amountsIn(const std::string &text, const std::string &large,
                            const std::string &small)
{
    // Amounts are kept in hundreds of the small unit, so any part below a hundred is lost in the
    // division: 750 becomes 7.
    std::vector<long> amounts;
    std::size_t i = 0;
    // Reads a run of ASCII digits at i and leaves i after it; returns nothing, without moving i,
    // when i is not on a digit.
    auto number = [&]() -> std::optional<long> {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        long v = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            v = v * 10 + (text[i++] - '0');
        }
        return v;
    };
    while (i < text.size()) {
        const std::optional<long> first = number();
        if (!first) {
            ++i;
            continue;
        }
        if (text.compare(i, large.size(), large) == 0) {
            i += large.size();
            long v = *first * 10;
            const std::size_t back = i;
            // After "1ｋｍ" a following "700ｍ" is folded in: 1 * 10 + 700 / 100 gives 17.
            if (const std::optional<long> rest = number();
                rest && text.compare(i, small.size(), small) == 0) {
                v += *rest / 100;
                i += small.size();
            } else {
                // Rewinds when no number follows or it carries another unit, so "2ｋｍ" stays 20 and
                // that next number is read again as its own amount; a number followed by neither
                // unit yields nothing.
                i = back;
            }
            amounts.push_back(v);
        } else if (text.compare(i, small.size(), small) == 0) {
            amounts.push_back(*first / 100);
            i += small.size();
        }
    }
    return amounts;
}

// Two boxes (large unit, arrow, small unit) or one (the small unit only).
void typeAmount(ProgramDriver &app, long hundreds, long perLarge)
{
    // Back to small units, then split at perLarge: 17 hundreds at 1000 per large unit is 1700,
    // typed as 1, cmdChg to the second box, then 700; 3 hundreds is 300, under one large unit,
    // typed alone; 2000 types 2 and 0.
    const long smallUnits = hundreds * 100;
    const long big = smallUnits / perLarge;
    if (big > 0) {
        press(app, std::to_string(big));
        ASSERT_EQ(app.ask("click frmMondai1 cmdChg"), "ok");
        press(app, std::to_string(smallUnits % perLarge));
    } else {
        press(app, std::to_string(smallUnits));
    }
}

// --- the pictures ----------------------------------------------------------------

QImage screenshotOf(ProgramDriver &app, const std::string &file)
{
    // The program writes the picture and the test loads it back; converting to RGB32 lets the
    // pixel checks read plain red, green and blue whatever format the file had.
    EXPECT_EQ(app.ask("screenshot frmMondai1 " + file), "ok");
    QImage image(QString::fromStdString(file));
    EXPECT_FALSE(image.isNull()) << file;
    return image.convertToFormat(QImage::Format_RGB32);
}

// The bar of the bar graph, counted in grid steps (a fifth of a scale step)
// along its middle.
int barSteps(const QImage &image)
{
    // Picture pixels per twip, taking the form as 9720 twips wide, so fixed twip positions hold at
    // any picture size; at 648 pixels wide this is 1/15.
    const double pxPerTwip = image.width() / 9720.0;
    const int y = static_cast<int>(2707 * pxPerTwip);
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Strong red and blue with little green marks the bar; the span from first to last such
        // pixel on this row is counted, gaps included.
        if (c.red() > 200 && c.green() < 80 && c.blue() > 200) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    if (first < 0) {
        return 0;
    }
    // Steps of 361 twips, rounded: at 648 pixels a step is about 24.07 pixels, so a 120-pixel bar
    // is 4.99 and counts as 5; no bar pixel gives 0.
    return static_cast<int>(std::lround((last - first + 1) / (361 * pxPerTwip)));
}

struct Point
{
    double x;
    double y;
};

double distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Names the triangle drawn left of the answer box as a child would: a right
// angle, or by its sides that look equal.
std::string triangleIn(const QImage &image)
{
    // Corners come from the edge pixels alone: the one farthest from their centre, the one
    // farthest from that, then the one farthest from the line through both.
    const double pxPerTwip = image.width() / 9720.0;
    std::vector<Point> edge;
    for (int y = static_cast<int>(1950 * pxPerTwip); y < static_cast<int>(3950 * pxPerTwip); ++y) {
        for (int x = static_cast<int>(800 * pxPerTwip); x < static_cast<int>(4300 * pxPerTwip);
             ++x) {
            // Every colour of the edges is bright in green, the sea is not.
            if (image.pixelColor(x, y).green() > 200) {
                edge.push_back({static_cast<double>(x), static_cast<double>(y)});
            }
        }
    }
    // Under 30 bright pixels is read as nothing drawn; it also keeps max_element below off an
    // empty list.
    if (edge.size() < 30) {
        return "no triangle";
    }
    Point centre {0, 0};
    for (Point p : edge) {
        centre.x += p.x / static_cast<double>(edge.size());
        centre.y += p.y / static_cast<double>(edge.size());
    }
    auto farthest = [&](auto measure) {
        return *std::max_element(edge.begin(), edge.end(),
                                 [&](Point a, Point b) { return measure(a) < measure(b); });
    };
    const Point a = farthest([&](Point p) { return distance(p, centre); });
    const Point b = farthest([&](Point p) { return distance(p, a); });
    // The measure is the size of the cross product of b - a and p - a, twice the area of triangle
    // a b p, so it peaks at the point farthest from line ab.
    const Point c = farthest(
        [&](Point p) { return std::abs((b.x - a.x) * (a.y - p.y) - (a.x - p.x) * (b.y - a.y)); });
    const Point corners[] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        const Point p = corners[k];
        const Point q = corners[(k + 1) % 3];
        const Point r = corners[(k + 2) % 3];
        const double cosine = ((q.x - p.x) * (r.x - p.x) + (q.y - p.y) * (r.y - p.y))
            / (distance(p, q) * distance(p, r));
        // A cosine under 0.12 in size accepts angles of about 83 to 97 degrees; this runs before
        // the side test, so a right isosceles triangle is named right-angled.
        if (std::abs(cosine) < 0.12) {
            return "直角三角形";
        }
    }
    const double sides[] = {distance(a, b), distance(b, c), distance(c, a)};
    int equalPairs = 0;
    for (int k = 0; k < 3; ++k) {
        const double x = sides[k];
        const double y = sides[(k + 1) % 3];
        // Two sides count as equal within 12 percent of the shorter; the tolerance is not
        // transitive, so two equal pairs without the third still name an isosceles triangle.
        equalPairs += std::max(x, y) / std::min(x, y) < 1.12;
    }
    // The strings are answer-button captions clicked by pressCaption: equilateral when all three
    // pairs match, isosceles for one or two, otherwise the other kind.
    return equalPairs == 3 ? "正三角形" : equalPairs >= 1 ? "二等辺三角形" : "その他の三角形";
}

// --- one problem of each topic, worked out and typed ------------------------------

class TopicEndToEnd : public ::testing::TestWithParam<int>
{
protected:
    TopicEndToEnd()
    {
        shipInto(programDir);
        writeNewPlayer(programDir);
    }

    // The column scratch paper for the formula typed so far ("d+c=" or
    // "d-c="): the result written from the ones column leftwards and copied
    // back into the answer.
    void workOnPaper(ProgramDriver &app, long result)
    {
        ASSERT_EQ(app.ask("click frmMondai1 \"計算用紙\""), "ok");
        ASSERT_EQ(app.waitFor("controls frmCalc"), "ok");
        std::string digits = std::to_string(result);
        // Digits go ones first: 352 is clicked as cmdNum(2), cmdNum(5), cmdNum(3).
        std::reverse(digits.begin(), digits.end());
        for (char d : digits) {
            ASSERT_EQ(app.ask(std::string("click frmCalc cmdNum(") + d + ")"), "ok");
        }
        // Only topics 15 and 16 call this, so any other parameter would be saved under the
        // topic-16 name.
        EXPECT_EQ(app.ask("screenshot frmCalc "
                          + screenshotPath(GetParam() == 15 ? "paper_topic_15" : "paper_topic_16")),
                  "ok");
        ASSERT_EQ(app.ask("click frmCalc cmdCopy"), "ok");
        // Waiting for the problem form's listing keeps the next click from running before it
        // answers again.
        ASSERT_EQ(app.waitFor("controls frmMondai1"), "ok");
    }

    void answer(ProgramDriver &app, int n);

    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
    // Set by the first problem whose screen shows the second box, so that extra screenshot is
    // saved once per topic.
    bool m_twoBoxesShot = false;
};

void TopicEndToEnd::answer(ProgramDriver &app, int n)
{
    const int t = GetParam();
    const Screen screen = look(app);
    const std::string text = screen.caption("lbl_setsumei");
    // Attaches the story to every failure raised while this problem is answered.
    SCOPED_TRACE(text);
    const auto numbers = asciiNumbers(text);
    const auto wide = fullWidthNumbers(text);
    switch (t) {
    case 6:
        // Seconds split into minutes and seconds: 135 is typed as 2, the second box, then 15;
        // otherwise minutes and seconds join, 2 and 15 giving 135.
        if (has(text, "何分何秒")) {
            ASSERT_EQ(numbers.size(), 1u);
            press(app, std::to_string(numbers[0] / 60));
            ASSERT_EQ(app.ask("click frmMondai1 cmdChg"), "ok");
            press(app, std::to_string(numbers[0] % 60));
        } else {
            ASSERT_EQ(numbers.size(), 2u);
            press(app, std::to_string(numbers[0] * 60 + numbers[1]));
        }
        break;
    case 7: {
        ASSERT_EQ(wide.size(), 3u);
        // A clock time plus a number of minutes, all in minutes: 9, 50 and 25 give 615, typed as
        // 10 and 15; hours past 23 are not wrapped.
        const long arrival = wide[0] * 60 + wide[1] + wide[2];
        press(app, std::to_string(arrival / 60));
        ASSERT_EQ(app.ask("click frmMondai1 cmdChg"), "ok");
        press(app, std::to_string(arrival % 60));
        break;
    }
    case 8:
        ASSERT_EQ(wide.size(), 4u);
        // The span between two clock times in minutes: 9:40 to 10:15 is 615 - 580 = 35.
        press(app, std::to_string(wide[2] * 60 + wide[3] - wide[0] * 60 - wide[1]));
        break;
    case 9:
    case 23: {
        // The question names the units of the answer.
        const bool toParts = has(text, t == 9 ? "何ｋｍ何ｍ" : "何ｋｇ何ｇ");
        // Split by 1000: 2350 types 2 and 350; when the question asks for a single unit, 2 and 350
        // join into 2350.
        if (toParts) {
            ASSERT_EQ(numbers.size(), 1u);
            const long whole = numbers[0];
            press(app, std::to_string(whole / 1000));
            ASSERT_EQ(app.ask("click frmMondai1 cmdChg"), "ok");
            press(app, std::to_string(whole % 1000));
        } else {
            ASSERT_EQ(numbers.size(), 2u);
            press(app, std::to_string(numbers[0] * 1000 + numbers[1]));
        }
        break;
    }
    case 10:
    case 24: {
        const auto amounts = amountsIn(text, t == 10 ? "ｋｍ" : "ｋｇ", t == 10 ? "ｍ" : "ｇ");
        ASSERT_EQ(amounts.size(), 2u);
        const bool rest = has(text, "のこり");
        // With のこり the second amount is taken from the first, otherwise they add: 20 and 17
        // hundreds give 37, typed 3 and 700, or 3, typed as 300 alone.
        typeAmount(app, rest ? amounts[0] - amounts[1] : amounts[0] + amounts[1], 1000);
        break;
    }
    case 11: {
        // The scale's first label is five grid steps.
        const long perStep = std::stol(screen.caption("lbl_scale(1)")) / 5;
        const QImage image = screenshotOf(app, programDir.file("bar.png"));
        // Worked: a first label of 50 makes 10 per grid step, so a bar of 7 steps is answered 70.
        press(app, std::to_string(barSteps(image) * perStep));
        break;
    }
    case 12:
        ASSERT_EQ(numbers.size(), 2u);
        // With 直径は in the story the second number is divided by the first, otherwise the two are
        // multiplied, both in whole numbers.
        press(app,
              std::to_string(has(text, "直径は") ? numbers[1] / numbers[0]
                                                 : numbers[0] * numbers[1]));
        break;
    case 13:
        ASSERT_EQ(numbers.size(), 2u);
        // Integer division, so any remainder is dropped.
        press(app, std::to_string(numbers[0] / numbers[1]));
        break;
    case 14: {
        const long x = std::stol(screen.caption("lbl_detail(0)"));
        const long y = std::stol(screen.caption("lbl_detail(1)"));
        // Nothing is typed: cmdKigou1 is clicked when the first number is larger, cmdKigou2
        // otherwise, equal values included.
        ASSERT_EQ(app.ask(std::string("click frmMondai1 ") + (x > y ? "cmdKigou1" : "cmdKigou2")),
                  "ok");
        break;
    }
    case 15:
    case 16: {
        ASSERT_EQ(numbers.size(), 2u);
        // The town next door is told first: the larger number is taken from.
        const long d = has(text, "少ない") ? numbers[1] : numbers[0];
        const long c = has(text, "少ない") ? numbers[0] : numbers[1];
        // The whole formula goes in before the result: 312 and 145 without 少ない type "312-145="
        // then 167 for topic 16.
        const long result = t == 15 ? d + c : d - c;
        press(app, std::to_string(d) + (t == 15 ? "+" : "-") + std::to_string(c) + "=");
        // The first problem is worked on the scratch paper so that screen is driven and shot too;
        // the others type the result directly.
        if (n == 1) {
            workOnPaper(app, result);
        } else {
            press(app, std::to_string(result));
        }
        break;
    }
    case 22: {
        ASSERT_EQ(numbers.size(), 2u);
        const long u = numbers[0];
        const long v = numbers[1];
        // The story tells the formula; the box stands for what it does not tell.
        std::string before;
        std::string op;
        std::string after;
        long inBox = 0;
        // Each branch fixes the known side, the sign and the box's value: with 買ったので, u = 3 and v
        // = 8, the formula is 3 + box = 8 and the box holds 5.
        if (has(text, "買ったので")) {
            before = std::to_string(u), op = "+", inBox = v - u;
        } else if (has(text, "もらったので")) {
            op = "+", after = std::to_string(u), inBox = v - u;
        } else if (has(text, "あげたので")) {
            before = std::to_string(u), op = "-", inBox = u - v;
        } else if (has(text, "食べたので")) {
            op = "-", after = std::to_string(u), inBox = v + u;
        } else if (has(text, "□こ買って")) {
            before = std::to_string(u), op = "×", inBox = v / u;
        } else if (has(text, "こ買って")) {
            // Reached only when □こ買って is absent; that phrase contains こ買って, so it has to be tested
            // first.
            op = "×", after = std::to_string(u), inBox = v / u;
        } else if (has(text, "買えました")) {
            before = std::to_string(u), op = "÷", inBox = u / v;
        } else {
            op = "÷", after = std::to_string(u), inBox = u * v;
        }
        auto box = [&] { ASSERT_EQ(app.ask("click frmMondai1 cmdPoint"), "ok"); };
        if (before.empty()) {
            box();
        } else {
            press(app, before);
        }
        pressCaption(app, op.c_str());
        if (after.empty()) {
            box();
        } else {
            press(app, after);
        }
        // After the result, cmdChg moves to the second box, where the box's value is typed.
        press(app, "=" + std::to_string(v));
        ASSERT_EQ(app.ask("click frmMondai1 cmdChg"), "ok");
        press(app, std::to_string(inBox));
        break;
    }
    case 28: {
        const auto told = asciiNumbers(text);
        ASSERT_EQ(told.size(), 2u);
        // With ｋｍ the second number is metres turned into a tenth: 2 and 300 give 23, typed 2.3;
        // otherwise it is already the tenth, 4 and 7 giving 4.7, and a zero tenth types a whole
        // number.
        const long tenth = has(text, "ｋｍ") ? told[1] / 100 : told[1];
        press(app, decimal(told[0] * 10 + tenth));
        break;
    }
    case 29:
    case 30: {
        const auto told = tenthsIn(text);
        ASSERT_EQ(told.size(), 2u);
        // Both numbers are in tenths, so 1.5 and 2.7 become 15 and 27 and the typed formula is
        // 1.5+2.7=4.2.
        const long result = t == 29 ? told[0] + told[1] : told[0] - told[1];
        press(app,
              decimal(told[0]) + (t == 29 ? "+" : "-") + decimal(told[1]) + "=" + decimal(result));
        break;
    }
    case 31: {
        const QImage image = screenshotOf(app, programDir.file("triangle.png"));
        pressCaption(app, triangleIn(image).c_str());
        break;
    }
    default:
        // FAIL is fatal, so the check after answer() in the test stops the drill.
        FAIL() << "no way to answer topic " << t;
    }
    // Two-digit topic numbers keep the files in order: topic 6 saves problem_topic_06.
    const std::string name = "problem_topic_" + std::string(t < 10 ? "0" : "") + std::to_string(t);
    if (n == 1) {
        EXPECT_EQ(app.ask("screenshot frmMondai1 " + screenshotPath(name.c_str())), "ok");
    }
    // The listing is read again after typing; topics 7 and 22 are left out of this extra shot.
    if (!m_twoBoxesShot && look(app).shown("cmdChg") && t != 7 && t != 22) {
        m_twoBoxesShot = true;
        EXPECT_EQ(app.ask("screenshot frmMondai1 " + screenshotPath((name + "_two_boxes").c_str())),
                  "ok");
    }
}

TEST_P(TopicEndToEnd, APracticeDrillAnsweredFromTheScreenScoresFullMarks)
{
    const int t = GetParam();
    auto app = startPractice(programDir, windowsDir, t);
    // A drill has ten problems; lblmondaisu must show the current count before each is answered.
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(testing::Message() << "problem " << n);
        ASSERT_EQ(captionOf(app->send("controls frmMondai1"), "lblmondaisu"), std::to_string(n));
        answer(*app, n);
        // An ASSERT inside answer() returns only from answer(), so a fatal failure there must end
        // the test here.
        if (testing::Test::HasFatalFailure()) {
            return;
        }
        ASSERT_EQ(app->ask("click frmMondai1 cmdNextMondai"), "ok");
    }
    EXPECT_EQ(answerBox(*app), "もんだいは終わりました。\\nさあ、さい点をしましょう。");
    ASSERT_EQ(app->waitFor("controls frmSaiten1"), "ok");
    EXPECT_EQ(app->ask("click frmSaiten1 cmdSaiten"), "ok");
    const std::string result = answerBox(*app);
    // On any result but full marks, every row of the grading grid is reported as its own failure.
    if (result != "やった！　ぜんもんせいかいだ！") {
        // What the grading table says of each problem, to see which went wrong.
        for (const std::string &row : app->send("grid frmSaiten1 msgSaiten")) {
            ADD_FAILURE() << row;
        }
    }
    EXPECT_EQ(result, "やった！　ぜんもんせいかいだ！");
    EXPECT_EQ(app->waitFor("controls frmMenu"), "ok");
    // One practice record of the topic: ten answered, ten right, passed.
    const std::string r = programDir.read("Kiroku30.dat");
    // One 30-byte record, laid out as record() in the zoom test writes it; the checked bytes are
    // the low bytes of the little-endian kind, topic, second count of ten and right-answer fields.
    ASSERT_EQ(r.size(), 30u);
    EXPECT_EQ(r[0], 2);
    EXPECT_EQ(r[2], t);
    EXPECT_EQ(r[22], 10);
    EXPECT_EQ(r[24], 10);
    EXPECT_EQ(app->ask("close frmMenu"), "ok");
    EXPECT_EQ(app->waitForExit(), 0);
}

// Each value needs a case in answer(); the name generator gives test names such as Topic6.
INSTANTIATE_TEST_SUITE_P(Topics, TopicEndToEnd,
                         ::testing::Values(6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 23, 24, 28,
                                           29, 30, 31),
                         [](const testing::TestParamInfo<int> &param) {
                             return "Topic" + std::to_string(param.param);
                         });

} // namespace
