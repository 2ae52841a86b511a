// Lettering a child can read on the real numaro3: on the screens with the
// narrowest places (the chart, both score tables, the fraction problems that
// draw small fractions into their text), no text is drawn smaller than ten
// pixels at 100 %, growing with the zoom; the backend measures the font each
// text is drawn with, fitted and squeezed as it is.

#include "e2e_support.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

using namespace e2e;

std::string int16Bytes(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// A study record: kind (1 exam, 2 practice), topic, right answers of ten.
std::string record(int kind, int topic, int right)
{
    return int16Bytes(kind) + int16Bytes(topic) + "20261201 160000 " + int16Bytes(10)
        + int16Bytes(10) + int16Bytes(right) + int16Bytes(420) + int16Bytes(right >= 6 ? -1 : 0);
}

class Lettering : public testing::TestWithParam<int>
{
protected:
    Lettering()
    {
        shipInto(programDir);
        writeNewPlayer(programDir);
        // hanako has gone round the island once (the counts on the score
        // table come from the records): the last exam, then the first two
        // again, and practices; topic 25 practised more often than the
        // chart's count row shows in full.
        std::string records
            = record(1, 40, 8) + record(1, 1, 8) + record(1, 2, 4) + record(2, 2, 10);
        for (int i = 0; i < 104; ++i) {
            records += record(2, 25, i % 11);
        }
        programDir.write("Kiroku30.dat", records);
        windowsDir.write("NUMARO.DAT",
                         "[Numaro3]\r\nWindowZoom=" + std::to_string(GetParam()) + "\r\n");
    }

    // The smallest lettering of a shown screen is at least the floor of the
    // zoom (a hundredth of a pixel given to the rounding of squeezed widths).
    void expectReadable(ProgramDriver &app, const std::string &form)
    {
        const std::string reply = app.ask("lettering " + form);
        SCOPED_TRACE(form + ": " + reply);
        ASSERT_EQ(reply.rfind("ok ", 0), 0u);
        std::istringstream in(reply.substr(3));
        double smallest = 0;
        int floor = 0;
        ASSERT_TRUE(in >> smallest >> floor);
        EXPECT_EQ(floor, 10 * GetParam() / 100);
        EXPECT_GE(smallest + 0.01, floor);
        // Seen at the end of a run: the smallest of each screen.
        std::printf("lettering %s at %d %%: %s\n", form.c_str(), GetParam(), reply.c_str());
    }

    void shoot(ProgramDriver &app, const std::string &form, const std::string &name)
    {
        EXPECT_EQ(app.ask("screenshot " + form + " "
                          + screenshotPath(
                              ("lettering_" + name + "_" + std::to_string(GetParam())).c_str())),
                  "ok");
    }

    testsupport::TempDir programDir;
    testsupport::TempDir windowsDir;
};

TEST_P(Lettering, TheScoreTablesAndTheChartAreDrawnNoSmallerThanTheFloor)
{
    ProgramDriver app(NUMARO3_PATH, programDir.path(), windowsDir.path());
    ASSERT_EQ(app.waitFor("controls frmMenu"), "ok");
    ASSERT_EQ(app.ask("click frmMenu cmdScores"), "ok");
    ASSERT_EQ(app.waitFor("controls frmSeiseki1"), "ok");
    expectReadable(app, "frmSeiseki1");
    shoot(app, "frmSeiseki1", "scores");
    ASSERT_EQ(app.ask("select frmSeiseki1 msgSeiseki 1"), "ok");
    ASSERT_EQ(app.waitFor("controls frmSeiseki2"), "ok");
    expectReadable(app, "frmSeiseki2");
    shoot(app, "frmSeiseki2", "history");
    ASSERT_EQ(app.ask("click frmSeiseki2 \"グラフ\""), "ok");
    ASSERT_EQ(app.waitFor("controls frmGraph"), "ok");
    expectReadable(app, "frmGraph");
    shoot(app, "frmGraph", "graph");
    ASSERT_EQ(app.ask("close frmGraph"), "ok");
    ASSERT_EQ(app.waitFor("controls frmSeiseki2"), "ok");
    ASSERT_EQ(app.ask("close frmSeiseki2"), "ok");
    ASSERT_EQ(app.waitFor("controls frmSeiseki1"), "ok");
    ASSERT_EQ(app.ask("close frmSeiseki1"), "ok");
    ASSERT_EQ(app.waitFor("controls frmMenu"), "ok");
    ASSERT_EQ(app.ask("close frmMenu"), "ok");
    EXPECT_EQ(app.waitForExit(), 0);
}

TEST_P(Lettering, TheFractionFormulaProblemsAreDrawnNoSmallerThanTheFloor)
{
    // The first problem of each topic, its two fractions drawn into its
    // text (every place they take has digits of the same size).
    for (const int topic : {20, 21}) {
        SCOPED_TRACE(topic);
        auto app = startPractice(programDir, windowsDir, topic, "frmMondai2");
        expectReadable(*app, "frmMondai2");
        shoot(*app, "frmMondai2", "fractions" + std::to_string(topic));
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, Lettering, testing::Values(100, 150, 200),
                         [](const testing::TestParamInfo<int> &zoom) {
                             return "At" + std::to_string(zoom.param);
                         });

} // namespace
