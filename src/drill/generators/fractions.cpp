/*
 * Builds the fraction problems: naming a fraction (topic 19) and adding or subtracting two
 * fractions with one denominator (topics 20, 21). generateFraction checks that
 * state.currentProblem is a valid problem index, then hands off to namingFraction or
 * sumOrDifference. Each one redraws until its conditions hold, including those against
 * state.lastDraw. It then writes two accepted answers, one built by fraction and one by
 * reduceFraction, along with problemText, problemSummary and the draws in problemValue and
 * lastDraw. Since lastDraw keeps the previous problem's draws, each call is judged against
 * whichever generator ran last.
 */
#include "drill/generators/fractions.h"

#include "drill/generators/generators.h"
#include "forms/random.h"

#include <array>
#include <string>

namespace drill {

namespace {

const std::string crlf = "\r\n";

// Written as drawn, with no reduction: fraction(2, 6) gives "2/6".
std::string fraction(int p, int q)
{
    return std::to_string(p) + "/" + std::to_string(q);
}

// lastDraw holds whatever the previous generator drew (in a review of
// fractions, also a problem of another kind of fraction topic), compared as
// it is stored; an empty slot is 0.
void namingFraction(AppState &state, forms::Random &random)
{
    int kind = 0;
    int d = 0;
    int n = 0;
    for (;;) {
        kind = drawInt(random, 2, 1);
        if (kind == 1) {
            // Kind 1 eats n of d pieces, with d 4 to 8 and n 1 to 7; kind 2 asks for one piece,
            // with d 2 to 8.
            d = drawInt(random, 5, 4);
            n = drawInt(random, 7, 1);
        } else {
            d = drawInt(random, 7, 2);
            n = 1;
        }
        // The two kinds take turns, the fraction is below 1 and not the
        // previous one again.
        const bool repeated = d == state.lastDraw[2] && n == state.lastDraw[3];
        // The kind alternates only when lastDraw[1] holds 1 or 2; after another generator's draw,
        // either kind passes. Kind 1 draws such as n 6, d 4 fail n < d.
        if (kind != state.lastDraw[1] && n < d && !repeated) {
            break;
        }
    }
    const std::string item = fractionItemName(drawInt(random, 3, 0));
    const std::string D = toFullWidthNumber(d);
    const std::string N = toFullWidthNumber(n);

    const int p = state.currentProblem;
    // Both forms are accepted: for n 2, d 6 the answers are "2/6" and "1/3".
    state.correctAnswer[1][p] = fraction(n, d);
    state.correctAnswer[2][p] = reduceFraction(n, d);
    if (kind == 1) {
        state.problemText[p] = "１この" + item + "を同じ大きさに" + D + "こに切ります。" + crlf
            + "それを" + N + "つ食べました。" + crlf + "食べた分は、もとの" + item
            + "のどれだけにあたりますか？";
        state.problemSummary[p] = "１この" + item + "を同じ大きさに" + D + "こに切り、それを" + N
            + "つ食べると" + "食べた分は、もとの" + item + "のどれだけですか？";
    } else {
        state.problemText[p] = "１この" + item + "を同じ大きさに" + D + "こに切りました。" + crlf
            + "切った" + item + "の１つ分は、もとの" + item + "のどれだけに" + crlf
            + "あたりますか？";
        state.problemSummary[p] = "１この" + item + "を同じ大きさに" + D + "こに切ると、切った"
            + item + "の１つ分は、もとの" + item + "のどれだけにあたりますか？";
    }
    const std::array<int, 3> values = {kind, d, n};
    for (int k = 1; k <= 3; ++k) {
        state.problemValue[k][p] = values[k - 1];
        state.lastDraw[k] = values[k - 1];
    }
}

// The screen's texts leave blanks where the two fractions are drawn over
// them: an ideographic space or a run of ASCII spaces.
void sumOrDifference(int t, AppState &state, forms::Random &random)
{
    int d = 0;
    int a = 0;
    int b = 0;
    int kind = 0;
    for (;;) {
        // Never the denominator of the previous problem.
        do {
            d = drawInt(random, 6, 3);
        } while (d == state.lastDraw[1]);
        a = drawInt(random, d, 1);
        b = drawInt(random, d, 1);
        kind = drawInt(random, 2, 1);
        // A sum below 1; a difference of two proper fractions that is not 0.
        const bool fits = t == 20 ? a + b < d : b < a && a != d && b != d;
        const bool repeated = a == state.lastDraw[2] && b == state.lastDraw[3];
        if (fits && !repeated) {
            break;
        }
    }
    const int s = t == 20 ? a + b : a - b;
    const std::string op = t == 20 ? "+" : "-";
    const std::string formula = fraction(a, d) + op + fraction(b, d) + "=";

    const int p = state.currentProblem;
    state.correctAnswer[1][p] = formula + fraction(s, d);
    state.correctAnswer[2][p] = formula + reduceFraction(s, d);

    const std::string A = fraction(a, d);
    const std::string B = fraction(b, d);
    std::string text;
    std::string summary;
    // Kind 1 tells of tapes, kind 2 of water; only the summary spells the fractions out.
    if (t == 20 && kind == 1) {
        text = "　ｍと　ｍのテープがあります。" + crlf + "２本のテープをつなぐと何ｍになりますか？";
        summary = A + "ｍと" + B + "ｍのテープがあります。" + crlf
            + "２本のテープをつなぐと何ｍになりますか？";
    } else if (t == 20) {
        text = "　ﾘｯﾄﾙの水が入っているびんに   ﾘｯﾄﾙの水を足しました。" + crlf
            + "びんの中の水は全部で何ﾘｯﾄﾙになりますか？";
        summary = A + "ﾘｯﾄﾙの水が入っているびんに" + B + "ﾘｯﾄﾙの水を足しました。"
            + "びんの中の水は全部で何ﾘｯﾄﾙになりますか？";
    } else if (kind == 1) {
        text = "  ｍのテープから   ｍ切りとると" + crlf + "のこったテープは何ｍになりますか？";
        summary = A + "ｍのテープから" + B + "ｍ切りとると" + crlf
            + "のこったテープは何ｍになりますか？";
    } else {
        text = "ﾎﾟｯﾄに   ﾘｯﾄﾙ、びんに   ﾘｯﾄﾙ水が入ります。" + crlf
            + "２つのいれものに入る水のちがいは何ﾘｯﾄﾙになりますか？";
        summary = "ﾎﾟｯﾄに" + A + "ﾘｯﾄﾙ、びんに" + B + "ﾘｯﾄﾙ水が入ります。"
            + "２つの入れものに入る水のちがいは何ﾘｯﾄﾙになりますか？";
    }
    // The formula instruction goes into the screen text only, not into the summary.
    state.problemText[p] = text + crlf + "式に書いて答えましょう。";
    state.problemSummary[p] = summary;

    const std::array<int, 4> values = {d, a, b, kind};
    for (int k = 1; k <= 4; ++k) {
        state.problemValue[k][p] = values[k - 1];
        state.lastDraw[k] = values[k - 1];
    }
}

} // namespace

bool isFractionTopic(int t)
{
    return t == 19 || t == 20 || t == 21;
}

std::string reduceFraction(int p, int q)
{
    // Only one division is made, by the first of 4, 3, 2 that divides both: (6, 8) gives "3/4",
    // (4, 8) gives "1/2" at once, and (5, 7) stays "5/7".
    for (int k : {4, 3, 2}) {
        if (p % k == 0 && q % k == 0) {
            return fraction(p / k, q / k);
        }
    }
    return fraction(p, q);
}

std::string fractionItemName(int item)
{
    static const std::array<const char *, 3> names = {"りんご", "ケーキ", "メロン"};
    if (item < 0 || item >= static_cast<int>(names.size())) {
        return {};
    }
    return names[static_cast<std::size_t>(item)];
}

void generateFraction(int t, AppState &state, forms::Random &random)
{
    const int p = state.currentProblem;
    // An out-of-range index leaves the state untouched; the helpers index arrays by p without
    // checking again.
    if (p < 1 || p > problemsPerDrill) {
        return;
    }
    if (t == 19) {
        namingFraction(state, random);
    } else if (t == 20 || t == 21) {
        sumOrDifference(t, state, random);
    }
}

} // namespace drill
