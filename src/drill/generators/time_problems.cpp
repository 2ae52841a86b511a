/*
 * Generates the time word problems: topic 6 converts between seconds and minutes-and-seconds, and
 * topics 7 and 8 tell of a walk between two places, asking for the arrival time or for the minutes
 * it took. Each generator redraws until its topic's conditions hold and the draw differs from the
 * previous problem kept in state.lastDraw. Only then does it write the answer into
 * correctAnswer[1], the problem text and summary, and record the draws with storeDraws for the
 * next comparison. generateTime picks the generator by topic and leaves the state untouched for
 * any other topic.
 */
#include "drill/generators/time_problems.h"

#include "drill/generators/generators.h"
#include "forms/random.h"

#include <array>

namespace drill {

namespace {

struct Walk
{
    int h = 0; // start hour
    int m = 0; // start minute
    int d = 0; // minutes walked
    // Place indices for placeName; drawWalk requires them to differ.
    int from = 0;
    int to = 0;
};

// One draw of topics 7 and 8 in the order hour, minute, minutes walked and
// the two places. Topic 7 asks for the arrival with the hour in one box and
// the minute in the other: it never arrives on the full hour, and never
// after 11 o'clock.
bool drawWalk(int t, forms::Random &random, const std::array<double, 6> &last, Walk &w)
{
    w.h = drawInt(random, 11, 1);
    w.m = drawInt(random, 60, 0);
    w.d = drawInt(random, 50, 10);
    w.from = drawInt(random, 6, 1);
    w.to = drawInt(random, 6, 1);
    // The arrival must not reach 60 minutes past the hour, and after 11 o'clock must stay inside
    // the hour: m = 40, d = 20 gives 60 and is rejected, as is any 11 o'clock start whose minutes
    // reach 60 or more.
    if (t == 7 && ((w.h == 11 && w.m + w.d >= 60) || w.m + w.d == 60)) {
        return false;
    }
    // last[1] to last[5] hold the previous start hour, minute, minutes walked and places, in the
    // order storeDraws receives them at the end of generateWalk.
    if (w.d == last[3] || (w.h == last[1] && w.m == last[2])) {
        return false;
    }
    // The pair of places may only repeat with its order reversed.
    return w.from != w.to && !(w.from == last[4] && w.to == last[5]);
}

void generateSeconds(AppState &state, forms::Random &random)
{
    const auto &last = state.lastDraw;
    int kind = 0;
    int s = 0;
    int room1 = 0;
    int room2 = 0;
    do {
        kind = drawInt(random, 2, 1);
        s = drawInt(random, 239, 61);
        room1 = drawInt(random, 6, 0);
        room2 = drawInt(random, 6, 0);
    } while (s % 60 == 0 || (kind == last[1] && s == last[2]) || room1 == room2);

    // For s = 135 this gives q = 2 and r = 15, so kind 1 answers "2分15秒" and kind 2 shows that
    // time and answers "135秒".
    const int q = s / 60;
    const int r = s - 60 * q;
    const std::string rooms = roomName(room1) + "から" + roomName(room2) + "に行くのに";
    const auto n = static_cast<std::size_t>(state.currentProblem);
    std::string text;
    if (kind == 1) {
        text = rooms + std::to_string(s)
            + "秒かかりました。\r\nこれを分になおすと、何分何秒ですか？";
        state.correctAnswer[1][n] = std::to_string(q) + "分" + std::to_string(r) + "秒";
    } else {
        text = rooms + std::to_string(q) + "分" + std::to_string(r)
            + "秒かかりました。\r\nこれを秒になおすと、何秒ですか？";
        state.correctAnswer[1][n] = std::to_string(s) + "秒";
    }
    state.problemText[n] = text;
    // Topic 6 uses the full text as its summary as well.
    state.problemSummary[n] = text;
    storeDraws(state, {kind, s, room1, room2});
}

void generateWalk(int t, AppState &state, forms::Random &random)
{
    Walk w;
    // The empty body is intended: drawWalk refills w on every try, and the loop ends with the
    // first accepted draw.
    while (!drawWalk(t, random, state.lastDraw, w)) {
    }

    // Topic 8 may arrive at 12 o'clock, and on the full hour.
    const int H = w.m + w.d < 60 ? w.h : w.h + 1;
    // Example: 3:45 plus 25 minutes gives 70, so H = 4 and M = 10.
    const int M = w.m + w.d < 60 ? w.m + w.d : w.m + w.d - 60;
    const std::string start = toFullWidthNumber(w.h) + "時" + toFullWidthNumber(w.m) + "分に"
        + placeName(w.from) + "を出て、" + placeName(w.to) + "に";
    const std::string to = placeName(w.to);
    const auto n = static_cast<std::size_t>(state.currentProblem);
    if (t == 7) {
        const std::string walked = "つくのに" + toFullWidthNumber(w.d) + "分かかりました。";
        state.correctAnswer[1][n] = std::to_string(H) + "時" + std::to_string(M) + "分";
        state.problemText[n]
            = start + "\r\n" + walked + "\r\n" + to + "についたのは何時何分ですか？";
        state.problemSummary[n] = start + walked + to + "についた時こくは？";
    } else {
        const std::string arrived
            = toFullWidthNumber(H) + "時" + toFullWidthNumber(M) + "分につきました。";
        state.correctAnswer[1][n] = std::to_string(w.d) + "分";
        state.problemText[n] = start + arrived + "\r\n" + to + "につくのに何分かかりましたか？";
        state.problemSummary[n] = start + arrived + "何分かかりましたか？";
    }
    storeDraws(state, {w.h, w.m, w.d, w.from, w.to});
}

} // namespace

bool isTimeTopic(int t)
{
    return t == 6 || t == 7 || t == 8;
}

std::string roomName(int k)
{
    static const std::array<const char *, 6> names
        = {"教室", "校庭", "図書室", "図工室", "理科室", "音楽室"};
    if (k < 0 || k >= static_cast<int>(names.size())) {
        return {};
    }
    return names[static_cast<std::size_t>(k)];
}

std::string placeName(int k)
{
    static const std::array<const char *, 7> names
        = {"", "家", "病院", "図書館", "学校", "公園", "駅"};
    // Entry 0 is an empty placeholder, so the place numbers start at 1 and are checked from there.
    if (k < 1 || k >= static_cast<int>(names.size())) {
        return {};
    }
    return names[static_cast<std::size_t>(k)];
}

void generateTime(int t, AppState &state, forms::Random &random)
{
    if (t == 6) {
        generateSeconds(state, random);
    } else if (t == 7 || t == 8) {
        generateWalk(t, state, random);
    }
}

} // namespace drill
