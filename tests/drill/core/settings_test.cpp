/*
 * Checks how the drill's settings come out of the NUMARO.DAT profile: the defaults, the keys read
 * from the [Numaro3] section, and values that are bad or out of range. The fixture writes a
 * profile into a temporary folder, reads it into a fresh state, and returns the settings that
 * result. Each case compares all four settings at once, so a key that spoils its neighbours is
 * caught. The last two tests cover the readProfile and writeProfile helpers on their own.
 */
#include "drill/core/settings.h"

#include "platform/profile_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using drill::AppSettings;

struct Expected
{
    int limitTime;
    int passMark;
    int alarmTime;
    int debugMode;
};

class SettingsTest : public ::testing::Test
{
protected:
    // Reads the settings from a profile with the given text into a state whose
    // settings were all changed beforehand, so that every key must be set.
    AppSettings readFrom(const std::string &text) const
    {
        // Each call replaces the whole file, so cases in one loop do not see each other's keys.
        dir.write("NUMARO.DAT", text);
        return read();
    }

    AppSettings read() const
    {
        drill::AppState state;
        // No field starts at its default, so a key the reader skipped would show up as one of 1 to
        // 4 and fail the check.
        state.settings = {1, 2, 3, 4};
        drill::readSettings(state, platform::ProfileFile(dir.file("NUMARO.DAT")));
        return state.settings;
    }

    static void expectSettings(const AppSettings &s, const Expected &e)
    {
        EXPECT_EQ(s.limitTime, e.limitTime);
        EXPECT_EQ(s.passMark, e.passMark);
        EXPECT_EQ(s.alarmTime, e.alarmTime);
        EXPECT_EQ(s.debugMode, e.debugMode);
    }

    testsupport::TempDir dir;
};

TEST_F(SettingsTest, MissingFileGivesDefaults)
{
    expectSettings(read(), {20, 60, 60, 0});
    // Reading a missing profile must not create it.
    EXPECT_FALSE(dir.exists("NUMARO.DAT"));
}

TEST_F(SettingsTest, MissingSectionGivesDefaults)
{
    expectSettings(readFrom("[Other]\nLimitTime3=5\nPassMark3=90\nAlarmTime=10\nDebug=1\n"),
                   {20, 60, 60, 0});
}

TEST_F(SettingsTest, AllKeysAreRead)
{
    expectSettings(readFrom("[Numaro3]\nLimitTime3=15\nPassMark3=70\nAlarmTime=30\nDebug=1\n"),
                   {15, 70, 30, 1});
}

TEST_F(SettingsTest, PassMarkZeroMeansSixty)
{
    // A pass mark of 0 stands for 60. Fractions are rounded first: 0.4 becomes 0, which gives 60,
    // and 59.6 becomes 60.
    const std::pair<const char *, int> cases[] = {
        {"0", 60}, {"80", 80}, {"60", 60}, {"100", 100}, {"0.4", 60}, {"59.6", 60},
    };
    for (const auto &[value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(readFrom(std::string("[Numaro3]\nPassMark3=") + value + "\n").passMark, expected);
    }
}

// A value that is not a number gives the key's default; the keys around it
// are still read.
TEST_F(SettingsTest, BadValuesGiveTheKeysDefault)
{
    // Values of 40000 and -40000 give the default, as text does. Fractions are rounded: 2.5 gives
    // 2 and 3.5 gives 4. Spaces around the number and a leading plus sign are accepted.
    const std::pair<const char *, int> cases[] = {
        {"", 20},   {"abc", 20}, {"12abc", 20}, {"40000", 20}, {"-40000", 20},
        {"2.5", 2}, {"3.5", 4},  {" 7 ", 7},    {"+9", 9},
    };
    for (const auto &[value, expected] : cases) {
        SCOPED_TRACE(std::string("LimitTime3=") + value);
        const std::string text = std::string("[Numaro3]\nDebug=1\nLimitTime3=") + value
            + "\nPassMark3=75\nAlarmTime=45\n";
        expectSettings(readFrom(text), {expected, 75, 45, 1});
    }
}

// A value the settings screen would refuse is taken as no value: the key's
// default stands instead (a time limit of 0 would end every drill at once, a
// pass mark of -10 would pass every drill).
TEST_F(SettingsTest, ValuesTheSettingsScreenRefusesGiveTheKeysDefault)
{
    struct Case
    {
        const char *text;
        Expected expected;
    };
    // The accepted ranges are 1 to 60 for LimitTime3, 60 to 100 for PassMark3, and 1 to 100 for
    // AlarmTime. Rounding comes before the range check: 0.6 gives 1, 99.5 gives 100, and 0.4 gives
    // 0, which is refused.
    const Case cases[] = {
        {"LimitTime3=0\nPassMark3=-10\nAlarmTime=0\n", {20, 60, 60, 0}},
        {"LimitTime3=-5\nPassMark3=59\nAlarmTime=-1\n", {20, 60, 60, 0}},
        {"LimitTime3=61\nPassMark3=101\nAlarmTime=101\n", {20, 60, 60, 0}},
        {"LimitTime3=0.4\nPassMark3=30\nAlarmTime=32767\n", {20, 60, 60, 0}},
        {"LimitTime3=1\nPassMark3=60\nAlarmTime=1\n", {1, 60, 1, 0}},
        {"LimitTime3=60\nPassMark3=100\nAlarmTime=100\n", {60, 100, 100, 0}},
        {"LimitTime3=0.6\nPassMark3=75\nAlarmTime=99.5\n", {1, 75, 100, 0}},
        // Debug is not offered on the settings screen: taken as it stands.
        {"Debug=-3\n", {20, 60, 60, -3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        expectSettings(readFrom(std::string("[Numaro3]\n") + c.text), c.expected);
    }
}

TEST_F(SettingsTest, SloppyFileByHand)
{
    const std::string text = "this line is garbage\n"
                             "\n"
                             "[numaro3]\n"
                             "\n"
                             "= no key here\n"
                             "limittime3=25\n"
                             "PASSMARK3=abc\n"
                             "nonsense\n"
                             "AlarmTime=\n"
                             "debug=2\n";
    // Section and key names match in any case. Lines with no key or no '=' are skipped, and an
    // empty value gives the key's default.
    expectSettings(readFrom(text), {25, 60, 60, 2});
}

TEST_F(SettingsTest, ReadProfileGivesAtMost126Characters)
{
    const std::string longValue(200, 'x');
    dir.write("NUMARO.DAT", "[Numaro3]\nName=" + longValue + "\n");
    const platform::ProfileFile profile(dir.file("NUMARO.DAT"));
    // A longer value is cut to 126 characters. A missing key returns the default the caller
    // passes.
    EXPECT_EQ(drill::readProfile(profile, "Name", "d"), std::string(126, 'x'));
    EXPECT_EQ(drill::readProfile(profile, "Missing", "d"), "d");
}

TEST_F(SettingsTest, WriteProfileUsesTheDrillSection)
{
    platform::ProfileFile profile(dir.file("NUMARO.DAT"));
    // The file does not exist yet: the first write creates it with the [Numaro3] section.
    ASSERT_TRUE(drill::writeProfile(profile, "LimitTime3", "12"));
    ASSERT_TRUE(drill::writeProfile(profile, "PassMark3", "90"));
    EXPECT_EQ(profile.read("Numaro3", "LimitTime3", ""), "12");
    EXPECT_EQ(drill::readProfile(profile, "PassMark3", ""), "90");
    EXPECT_NE(dir.read("NUMARO.DAT").find("[Numaro3]"), std::string::npos);
    expectSettings(read(), {12, 90, 60, 0});
}

} // namespace
