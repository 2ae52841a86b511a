/*
 * Generates the figure topics: reading a bar graph (11), balls stacked in a tube (12), a word
 * problem written as an equation with a □ (22), and naming a triangle (31). generateFigure
 * dispatches by topic. Each generator redraws until the problem differs from the previous one kept
 * in lastDraw, writes the answer, screen text and summary for state.currentProblem, and stores its
 * draws. barGraphScale and triangleEdges map the same kind and shape numbers to the graph's scale
 * labels and the triangles' corner coordinates.
 */
#include "drill/generators/figures.h"

#include "drill/generators/generators.h"
#include "drill/generators/muldiv.h"
#include "forms/random.h"

namespace drill {

namespace {

// Topic 11: the scale changes from one problem to the next. The third number
// only keeps a repeated bar length apart from the previous problem's.
void generateBarGraph(AppState &state, forms::Random &random)
{
    const auto &last = state.lastDraw;
    int s = 0;
    int L = 0;
    int e = 0;
    do {
        s = drawInt(random, 4, 1);
        L = drawInt(random, 12, 2);
        e = drawInt(random, 4, 1);
    } while (s == last[1] || (L == last[2] && e == last[3]));

    // One bar unit's value for each scale, indexed by s, with entry 0 unused. For example, s = 3
    // and L = 7 give the answer 350.
    static const int steps[] = {0, 5, 10, 50, 100};
    const auto n = static_cast<std::size_t>(state.currentProblem);
    state.correctAnswer[1][n] = std::to_string(L * steps[s]);
    state.problemText[n] = "ぼうグラフの長さはどれだけですか？";
    state.problemSummary[n] = state.problemText[n];
    storeDraws(state, {s, L, e});
}

// Topic 12: finding the diameter and finding the height alternate.
void generateTube(AppState &state, forms::Random &random)
{
    const auto &last = state.lastDraw;
    int kind = 0;
    int D = 0;
    int N = 0;
    do {
        kind = drawInt(random, 2, 1);
        D = drawInt(random, 6, 5);
        N = drawInt(random, 4, 3);
    } while (kind == last[1] || (D == last[2] && N == last[3]));

    std::string story;
    std::string question;
    const auto n = static_cast<std::size_t>(state.currentProblem);
    if (kind == 1) {
        story = "同じ大きさのボールが" + std::to_string(N) + "こ、高さ" + std::to_string(N * D)
            + "ｃｍのつつに入っています。";
        question = "このボールの直径は何ｃｍですか？";
        state.correctAnswer[1][n] = std::to_string(D);
    } else {
        story = "直径" + std::to_string(D) + "ｃｍのボールが" + std::to_string(N)
            + "こ、きちんと入っているつつがあります。";
        question = "このつつの高さは何ｃｍですか？";
        state.correctAnswer[1][n] = std::to_string(N * D);
    }
    state.problemText[n] = story + "\r\n" + question;
    state.problemSummary[n] = story + question;
    storeDraws(state, {kind, D, N});
}

struct BoxEquation
{
    std::string formula;
    std::string inBox;
    std::string story;
};

// x and y are the operands, and z is computed from them so the equation holds. p = 2 hides the
// second operand in the box; any other p hides the first. For example, op 3, x = 10, y = 4, p = 2
// give 10×□=40 with 4 in the box.
BoxEquation boxEquation(int op, int item, int x, int y, int p)
{
    const std::string name = itemName(item);
    const std::string X = std::to_string(x);
    const std::string Y = std::to_string(y);
    const bool second = p == 2;
    switch (op) {
    case 1: {
        const std::string z = std::to_string(x + y);
        if (second) {
            return {X + "+□=" + z, Y,
                    name + "が" + X + "こありました。□こ買ったので\r\n全部で" + z
                        + "こになりました。"};
        }
        return {"□+" + Y + "=" + z, X,
                name + "が□こありました。" + Y + "こもらったので\r\n全部で" + z
                    + "こになりました。"};
    }
    case 2: {
        const std::string z = std::to_string(x - y);
        if (second) {
            return {X + "-□=" + z, Y,
                    name + "が" + X + "こありました。□こあげたので\r\nのこりは" + z
                        + "こになりました。"};
        }
        return {"□-" + Y + "=" + z, X,
                name + "が□こありました。そのあと" + Y + "こ食べたので\r\nのこりは" + z
                    + "こになりました。"};
    }
    case 3: {
        const std::string z = std::to_string(x * y);
        if (second) {
            return {X + "×□=" + z, Y,
                    "１こ" + X + "円の" + name + "を□こ買って\r\n" + z + "円はらいました。"};
        }
        return {"□×" + Y + "=" + z, X,
                "１こ□円の" + name + "を" + Y + "こ買って\r\n" + z + "円はらいました。"};
    }
    default: {
        // Integer division is exact here only because generateBoxEquation accepts just those x
        // that y divides.
        const std::string z = std::to_string(x / y);
        if (second) {
            return {X + "÷□=" + z, Y, X + "円で１こ□円の" + name + "が" + z + "こ買えました。"};
        }
        return {"□÷" + Y + "=" + z, X,
                "□この" + name + "を一人" + Y + "こずつ配ったら\r\n" + z + "人に配れました。"};
    }
    }
}

// Topic 22. The operation and the item never both repeat the previous
// problem's; a division is drawn again whole until it comes out even.
void generateBoxEquation(AppState &state, forms::Random &random)
{
    const auto &last = state.lastDraw;
    int op = 0;
    int item = 0;
    int p = 0;
    int x = 0;
    int y = 0;
    for (;;) {
        op = drawInt(random, 4, 1);
        item = drawInt(random, 9, 0);
        p = drawInt(random, 2, 1);
        // Repeating both the operation and the item of the previous problem restarts the draw
        // before any operand is drawn.
        if (op == last[1] && item == last[2]) {
            continue;
        }
        // A division's dividend uses the wider bounds 90 and 10. For example, x = 72 with y = 8 is
        // accepted (quotient 9), while x = 70 with y = 8 sends the loop back to drawing op again.
        x = op == 4 ? drawInt(random, 90, 10) : drawInt(random, 11, 10);
        y = drawInt(random, 8, 2);
        if (op != 4 || x % y == 0) {
            break;
        }
    }

    const BoxEquation eq = boxEquation(op, item, x, y, p);
    const auto n = static_cast<std::size_t>(state.currentProblem);
    state.correctAnswer[1][n] = eq.formula;
    // Slot 1 of the answer holds the formula and slot 2 the number in the box, matching topic 22's
    // formula box and its □ box.
    state.correctAnswer[2][n] = eq.inBox;
    state.problemText[n] = eq.story + "\r\n□を使った式にあらわし、□の数をもとめなさい。";
    state.problemSummary[n] = eq.story;
    storeDraws(state, {op, item, x, y, p});
}

// Topic 31: the shape changes from one problem to the next.
void generateTriangle(AppState &state, forms::Random &random)
{
    int shape = 0;
    int colour = 0;
    do {
        shape = drawInt(random, 7, 1);
        colour = drawInt(random, 4, 1);
    } while (shape == state.lastDraw[1]);

    const auto n = static_cast<std::size_t>(state.currentProblem);
    state.correctAnswer[1][n] = triangleName(shape);
    state.problemText[n] = "この図形はなんですか？";
    state.problemSummary[n] = state.problemText[n];
    storeDraws(state, {shape, colour});
}

} // namespace

bool isFigureTopic(int t)
{
    return t == 11 || t == 12 || t == 22 || t == 31;
}

// Shapes 1 and 2, 3 and 5, and 6 and 7 share names, so a change of shape can still ask for the
// same name.
std::string triangleName(int shape)
{
    switch (shape) {
    case 1:
    case 2:
        return "直角三角形";
    case 3:
    case 5:
        return "二等辺三角形";
    case 4:
        return "正三角形";
    case 6:
    case 7:
        return "その他の三角形";
    default:
        return {};
    }
}

std::array<std::string, 3> barGraphScale(int kind)
{
    static const std::array<std::string, 3> scales[5] = {
        {"", "", ""},          {"25", "50", "75"},      {"50", "100", "150"},
        {"250", "500", "750"}, {"500", "1000", "1500"},
    };
    // A kind outside 1 to 4 gets the empty labels of entry 0.
    return kind >= 1 && kind <= 4 ? scales[kind] : scales[0];
}

std::optional<TriangleEdges> triangleEdges(int shape)
{
    static const TriangleEdges shapes[7] = {
        {{{1680, 3640, 1680, 2240}, {1680, 2240, 3480, 3640}, {3480, 3640, 1680, 3640}}},
        {{{2000, 3600, 3400, 2000}, {3400, 2000, 3400, 3600}, {3400, 3600, 2000, 3600}}},
        {{{1780, 3800, 2530, 2000}, {2530, 2000, 3280, 3800}, {3280, 3800, 1780, 3800}}},
        // The equilateral triangle on its 2000-twip base: its top is
        // 2000 × √3 / 2 = 1732 above it.
        {{{2000, 3800, 3000, 2068}, {3000, 2068, 4000, 3800}, {4000, 3800, 2000, 3800}}},
        // The tilted isosceles one: the two sides from its lower left corner
        // are both 2059 twips long.
        {{{2000, 3800, 3000, 2000}, {3000, 2000, 3912, 3035}, {3912, 3035, 2000, 3800}}},
        {{{2000, 3600, 3400, 2000}, {3400, 2000, 2800, 3600}, {2800, 3600, 2000, 3600}}},
        {{{980, 3640, 1680, 3040}, {1680, 3040, 3480, 3780}, {3480, 3780, 980, 3640}}},
    };
    // Each entry lists three edges, and each edge ends where the next begins, closing the
    // triangle. A shape outside 1 to 7 has no edges; shape 1 is the first entry.
    if (shape < 1 || shape > 7) {
        return std::nullopt;
    }
    return shapes[shape - 1];
}

void generateFigure(int t, AppState &state, forms::Random &random)
{
    switch (t) {
    case 11:
        generateBarGraph(state, random);
        break;
    case 12:
        generateTube(state, random);
        break;
    case 22:
        generateBoxEquation(state, random);
        break;
    case 31:
        generateTriangle(state, random);
        break;
    // Other topics leave the state untouched.
    default:
        break;
    }
}

} // namespace drill
