/*
 * Holds the catalogue of the drill's topics with their display names, the member lists of the
 * review topics 34 to 40, and the choice of screen and of the topic actually served. The catalogue
 * is indexed by topic number, with an empty entry 0. topicName and topicTitle both read from it,
 * with and without the padding spaces. reviewMembers maps a review topic to its fixed list.
 * isReviewTopic and drawServedTopic build on that list, so a topic counts as a review topic
 * exactly when it has members.
 */
#include "drill/generators/topics.h"

#include "forms/random.h"

#include <array>
#include <cmath>

namespace drill {

namespace {

struct Topic
{
    const char *name;
    // Count of ASCII spaces topicName appends after the name.
    int trailingSpaces;
};

// The catalogue. The names fill 45 Shift-JIS bytes with their trailing
// spaces, except topic 12, which fills 44.
constexpr std::array<Topic, 41> catalogue = {{
    {"", 0},
    {"２けたまでのかけ算(あん算)", 19},
    {"２けたと１けたのわり算(あん算)", 15},
    {"あまりのあるわり算(あん算)", 19},
    {"４けたまでのかけ算(あん算)", 19},
    {"４けたまでのわり算(あん算)", 19},
    {"時間のたんい", 33},
    {"時こく", 39},
    {"時間", 41},
    {"長さのたんい", 33},
    {"長さのたし算・ひき算", 25},
    {"ぼうグラフ", 35},
    {"円", 42},
    {"大きな数のあらわし方", 25},
    {"大きな数の比かく", 29},
    {"大きな数の足し算", 29},
    {"大きな数の引き算", 29},
    {"２けたと１けたのかけ算(筆算)", 17},
    {"３けたと１けたのかけ算(筆算)", 17},
    {"分数のあらわし方", 29},
    {"分数の足し算", 33},
    {"分数の引き算", 33},
    {"□を使った式", 33},
    {"重さのたんい", 33},
    {"重さのたし算、ひき算", 25},
    {"２けたと１けたのわり算(筆算)", 17},
    {"３けたと１けたのわり算(筆算)", 17},
    {"４けたと１けたのわり算(筆算)", 17},
    {"小数のあらわし方", 29},
    {"小数の足し算", 33},
    {"小数の引き算", 33},
    {"三角形", 39},
    {"２けたと２けたのかけ算(筆算)", 17},
    {"３けたと２けたのかけ算(筆算)", 17},
    {"かけ算、わり算のふくしゅう(あん算)", 11},
    {"時間、長さ、重さのふくしゅう", 17},
    {"大きな数のふくしゅう", 25},
    {"分数のふくしゅう", 29},
    {"小数のふくしゅう", 29},
    {"かけ算、わり算のふくしゅう(筆算)", 13},
    {"その他の問題のふくしゅう", 21},
}};

// Each list is returned as a span over static storage, and its order is the order drawServedTopic
// indexes.
constexpr int review34[] = {1, 2, 3, 4, 5};
constexpr int review35[] = {6, 7, 8, 9, 10, 23, 24};
constexpr int review36[] = {13, 14, 15, 16};
constexpr int review37[] = {19, 20, 21};
constexpr int review38[] = {28, 29, 30};
// Review 39 leaves out topics 17 and 18.
constexpr int review39[] = {25, 26, 27, 32, 33};
constexpr int review40[] = {11, 12, 22, 31};

} // namespace

std::string topicName(int t)
{
    // The catalogue's 41 entries cover 0 to 40, so this check keeps the index in range.
    if (t < firstTopic || t > lastTopic) {
        return {};
    }
    const Topic &topic = catalogue[static_cast<std::size_t>(t)];
    return std::string(topic.name)
        + std::string(static_cast<std::size_t>(topic.trailingSpaces), ' ');
}

std::string topicTitle(int t)
{
    return t < firstTopic || t > lastTopic ? std::string()
                                           : catalogue[static_cast<std::size_t>(t)].name;
}

std::span<const int> reviewMembers(int t)
{
    switch (t) {
    case 34:
        return review34;
    case 35:
        return review35;
    case 36:
        return review36;
    case 37:
        return review37;
    case 38:
        return review38;
    case 39:
        return review39;
    case 40:
        return review40;
    default:
        return {};
    }
}

bool isReviewTopic(int t)
{
    return !reviewMembers(t).empty();
}

ProblemScreen problemScreenFor(int t)
{
    // Topics 19 to 21 and review topic 37, whose members are exactly those three, use the fraction
    // screen.
    return (t > 18 && t < 22) || t == 37 ? ProblemScreen::Fraction : ProblemScreen::Main;
}

int drawServedTopic(int t, forms::Random &random)
{
    const std::span<const int> members = reviewMembers(t);
    if (members.empty()) {
        return t;
    }
    const auto k = static_cast<double>(members.size());
    // With k = 5 for topic 34 and Rnd giving 0.73, floor(3.65) = 3 picks members[3], topic 4.
    auto r = static_cast<std::size_t>(std::floor(random.rnd() * k));
    // Rnd stays below 1, so r stays below k; the guard only keeps a faulty
    // source from indexing past the list.
    if (r >= members.size()) {
        r = members.size() - 1;
    }
    return members[r];
}

} // namespace drill
