/*
 * Checks the help-file parser. Topics begin at "@topic <number> <title>" lines, and CRLF endings
 * are accepted. Text before the first topic, lines starting with '#', and a topic whose number is
 * not a number are all dropped, along with that topic's lines. A missing file loads as false with
 * no topics.
 */
#include "forms/help_file.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpFile, ReadsNumberedTopicsAndSkipsComments)
{
    forms::HelpFile help;
    help.parse("# written by hand\r\n"
               "stray line before any topic\n"
               "@topic 0 もくじ\n"
               "はじめに\n"
               "\n"
               "@topic 34 問題の画面\r\n"
               "# a comment inside\n"
               "数字のボタンをおそう\r\n"
               "@topic x broken\n"
               "ignored\n"
               "@topic 321 名前の登録\n");
    // Only topics 0, 34 and 321 survive, and the heading numbered x takes its "ignored" line with
    // it.
    ASSERT_EQ(help.topics().size(), 3u);
    EXPECT_EQ(help.topic(0)->title, "もくじ");
    EXPECT_EQ(help.topic(0)->body, "はじめに");
    EXPECT_EQ(help.topic(34)->body, "数字のボタンをおそう");
    // A heading with nothing after it has an empty body.
    EXPECT_EQ(help.topic(321)->body, "");
    EXPECT_EQ(help.topic(46), nullptr);
}

TEST(HelpFile, AMissingFileHasNoTopics)
{
    forms::HelpFile help;
    EXPECT_FALSE(help.load("/nonexistent/NUMARO3.HLP"));
    EXPECT_TRUE(help.topics().empty());
}

} // namespace
