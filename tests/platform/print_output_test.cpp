#include "platform/print_output.h"

#include "support/print_output_cases.h"
#include "support/temp_dir.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::checkPrintOutput;
using platform::PrintOutput;
using platform::writePrintOutput;
using platformtest::directoryEntries;
using testsupport::TempDir;

std::string realPath(const std::string &path)
{
    char *resolved = ::realpath(path.c_str(), nullptr);
    std::string result = resolved ? resolved : "";
    std::free(resolved);
    return result;
}

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives a path from the working folder the case names, and goes back.
class WorkingIn
{
public:
    explicit WorkingIn(const std::string &dir)
    {
        char here[4096];
        m_back = ::getcwd(here, sizeof here) ? here : "/";
        if (!dir.empty()) {
            EXPECT_EQ(::chdir(dir.c_str()), 0) << dir;
        }
    }
    ~WorkingIn() { EXPECT_EQ(::chdir(m_back.c_str()), 0); }

private:
    std::string m_back;
};

struct Places
{
    TempDir root;
    TempDir shipped;
    testsupport::PrintOutputFixture fixture;

    Places()
        : fixture((shipped.write("NUMARO3.HLP", "the help"), root.path()), shipped.path())
    { }
};

// Every way into the program folder or the shipped folder is refused, how
// ever the path is spelt and whatever links it passes; so are what is no
// ordinary file and a folder that is not there. Good outputs name the
// folder, without links, and the file written (a link's target).
TEST(PrintOutput, RefusesEveryWayIntoTheProgramFolder)
{
    const Places places;
    const auto &fixture = places.fixture;
    for (const testsupport::PrintOutputCase &c : fixture.cases()) {
        SCOPED_TRACE(c.label + ": " + c.output);
        const WorkingIn working(c.workingDir);
        const PrintOutput checked
            = checkPrintOutput(c.output, fixture.programDir(), fixture.shippedDir());
        EXPECT_EQ(checked.verdict, c.verdict) << checked.reason;
        EXPECT_EQ(checked.path, c.output);
        if (c.verdict == PrintOutput::Verdict::Good) {
            EXPECT_EQ(checked.reason, "");
            const std::size_t slash = c.written.rfind('/');
            EXPECT_EQ(checked.folder, realPath(c.written.substr(0, slash)));
            EXPECT_EQ(checked.name, c.written.substr(slash + 1));
            continue;
        }
        EXPECT_NE(checked.reason, "");
        if (c.verdict == PrintOutput::Verdict::InProgramFolder) {
            EXPECT_NE(checked.reason.find("the children's records"), std::string::npos)
                << checked.reason;
        }
    }
}

TEST(PrintOutput, TheRefusalNamesTheFolderItIsAbout)
{
    const Places places;
    const auto &fixture = places.fixture;
    const std::string program = fixture.programDir();
    const std::string shipped = fixture.shippedDir();
    struct Case
    {
        std::string output;
        std::string reason;
    };
    const Case cases[] = {
        {program + "/../program/Player3.dat",
         "lies in the program folder " + program
             + ", which holds the children's records; a print writes nothing there; choose "
               "another folder"},
        {program, "is the program folder " + program + ", which holds the children's records"},
        {program + "/NUMARO3.HLP", "lies in the folder " + shipped + " of the program"},
        {"/dev/null", "is a device, not an ordinary file"},
        {program + "/no/sheet.pdf", "lies in the folder " + program + "/no, which is not there"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.output);
        const PrintOutput checked = checkPrintOutput(c.output, program, shipped);
        EXPECT_EQ(checked.reason.rfind(c.reason, 0), 0u) << checked.reason;
    }
    // Without a shipped folder to compare with, the program folder still is.
    EXPECT_EQ(checkPrintOutput(program + "/x.pdf", program, "").verdict,
              PrintOutput::Verdict::InProgramFolder);
    EXPECT_EQ(checkPrintOutput("", program, shipped).verdict, PrintOutput::Verdict::NoFolder);
}

// Written whole: the good outputs get the bytes (a link's target is
// replaced, the link stays), as a new file, with nothing left beside them.
TEST(PrintOutput, WritesTheWholeFileThroughTheCheckedFolder)
{
    const Places places;
    const auto &fixture = places.fixture;
    const auto before = fixture.snapshot();
    for (const testsupport::PrintOutputCase &c : fixture.cases()) {
        SCOPED_TRACE(c.label);
        const WorkingIn working(c.workingDir);
        const PrintOutput checked
            = checkPrintOutput(c.output, fixture.programDir(), fixture.shippedDir());
        if (c.verdict != PrintOutput::Verdict::Good) {
            std::string error;
            EXPECT_FALSE(writePrintOutput(checked, "PDF", &error));
            EXPECT_EQ(error, c.output + " " + checked.reason);
            continue;
        }
        // A name that keeps the old bytes: the file is replaced, not
        // written over.
        const std::string kept = c.written + ".kept";
        struct stat old = {};
        const bool hadFile = ::stat(c.written.c_str(), &old) == 0;
        const std::string oldBytes = hadFile ? readAll(c.written) : "";
        if (hadFile) {
            ASSERT_EQ(::link(c.written.c_str(), kept.c_str()), 0);
        }
        std::string error;
        ASSERT_TRUE(writePrintOutput(checked, "%PDF whole", &error)) << error;
        EXPECT_EQ(readAll(c.written), "%PDF whole");
        struct stat st = {};
        ASSERT_EQ(::lstat(c.output.c_str(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode),
                  c.output.find("link") != std::string::npos
                      || c.output.find("dangling") != std::string::npos);
        ASSERT_EQ(::stat(c.written.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, hadFile ? old.st_mode & 07777 : st.st_mode & 07777);
        if (hadFile) {
            EXPECT_NE(st.st_ino, old.st_ino);
            EXPECT_EQ(readAll(kept), oldBytes);
            ASSERT_EQ(::unlink(kept.c_str()), 0);
        }
        for (const std::string &name : directoryEntries(checked.folder)) {
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        }
    }
    // The program folder and the shipped folder are as they were.
    auto after = fixture.snapshot();
    for (const std::string &folder : {fixture.programDir(), fixture.shippedDir()}) {
        for (const auto &[path, content] : before) {
            if (path.rfind(folder, 0) == 0) {
                EXPECT_EQ(after[path], content) << path;
            }
        }
    }
}

// A folder that is not the one checked any more (moved away, a link put in
// its place) gets nothing, and a failing write leaves no file and no
// temporary.
TEST(PrintOutput, WritesNothingWhereTheCheckNoLongerHolds)
{
    const Places places;
    const auto &fixture = places.fixture;
    const TempDir out;
    ASSERT_EQ(::mkdir(out.file("sheets").c_str(), 0755), 0);
    const PrintOutput checked
        = checkPrintOutput(out.file("sheets/sheet.pdf"), fixture.programDir(), "");
    ASSERT_TRUE(checked.good()) << checked.reason;
    ASSERT_EQ(::rename(out.file("sheets").c_str(), out.file("moved").c_str()), 0);
    ASSERT_EQ(::symlink(fixture.programDir().c_str(), out.file("sheets").c_str()), 0);
    const auto before = fixture.snapshot();
    std::string error;
    EXPECT_FALSE(writePrintOutput(checked, "PDF", &error));
    EXPECT_NE(error, "");
    ASSERT_EQ(::unlink(out.file("sheets").c_str()), 0);
    ASSERT_EQ(::mkdir(out.file("sheets").c_str(), 0755), 0);
    EXPECT_FALSE(writePrintOutput(checked, "PDF", &error));
    EXPECT_NE(error.find("not the one checked"), std::string::npos) << error;
    EXPECT_EQ(fixture.snapshot(), before);
    EXPECT_EQ(directoryEntries(out.file("sheets")), std::vector<std::string> {});
    EXPECT_EQ(directoryEntries(out.file("moved")), std::vector<std::string> {});

    // A file larger than the process may write fails half-way.
    const PrintOutput again = checkPrintOutput(out.file("sheets/sheet.pdf"), "", "");
    ASSERT_TRUE(again.good());
    struct rlimit limit = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit small = {1000, limit.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = writePrintOutput(again, std::string(5000, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(directoryEntries(out.file("sheets")), std::vector<std::string> {});
}

} // namespace
