// The order of a class list: names by their reading where they are kana.

#include "drill/classview/class_list_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Names in the order of a class list, each after the one before it.
const std::vector<std::string> classOrder = {
    "Ken", // other characters as written: Latin before kana
    "あい",
    "アイ", // katakana as hiragana, after it only where all else is equal
    "ｱｲ", // half-width as full-width, after it
    "アウ",
    "がい", // a voiced kana reads as the plain one ...
    "かう",   "かく",
    "がく", // ... and follows it where all else is equal
    "ｶﾞｸ", // half-width with its sound mark
    "きゃく", // a small kana reads as the large one
    "きやま", "けいと",
    "けーき", // a long vowel mark as its vowel: けえき
    "ｹｰｷ",    "けえこ", "しょう", "しよう", "しようこ", "しょうた",
    "はは",   "ばば",   "ぱぱ",   "ひ",     "ん",
    "山田", // kanji as written, after kana
};

TEST(ClassListOrder, NamesFollowTheirReading)
{
    for (std::size_t i = 0; i + 1 < classOrder.size(); ++i) {
        EXPECT_LT(drill::compareClassNames(classOrder[i], classOrder[i + 1]), 0)
            << classOrder[i] << " before " << classOrder[i + 1];
        EXPECT_GT(drill::compareClassNames(classOrder[i + 1], classOrder[i]), 0)
            << classOrder[i + 1] << " after " << classOrder[i];
    }
    EXPECT_EQ(drill::compareClassNames("さくら", "さくら"), 0);
    // A kana with a combining sound mark reads as the composed one.
    EXPECT_LT(drill::compareClassNames("か\u3099い", "かう"), 0);
    EXPECT_LT(drill::compareClassNames("か\u3099く", "がけ"), 0);
}

TEST(ClassListOrder, TiesGoByPlaceThenSender)
{
    std::vector<drill::ClassChild> children;
    const auto add = [&](const std::string &name, int given, const std::string &place,
                         const std::string &sender) {
        drill::ClassChild child;
        child.name = name;
        child.given = given;
        child.place = place;
        child.senderName = sender;
        children.push_back(child);
    };
    add("たろう", 1, "a", "");
    add("タロウ", 0, "b", "");
    add("たろう", 0, "b", "母");
    add("たろう", 0, "b", "");
    add("あき", 1, "z", "");
    std::reverse(children.begin(), children.end());
    drill::sortClassList(children);
    std::vector<std::string> rows;
    for (const drill::ClassChild &child : children) {
        rows.push_back(child.name + std::to_string(child.given) + child.place + child.senderName);
    }
    EXPECT_EQ(
        rows,
        (std::vector<std::string> {"あき1z", "たろう0b", "たろう0b母", "たろう1a", "タロウ0b"}));
}

} // namespace
