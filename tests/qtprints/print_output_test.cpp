// Every print's output checked as one: the table of places of the check
// (tests/platform) run on the real numaro3 for each of its prints, and the
// save dialog's path, which tells of a place refused and asks again.

#include "pdf_reading.h"
#include "support/print_output_cases.h"
#include "support/temp_dir.h"

#include "drill/core/records.h"
#include "platform/cp932.h"
#include "platform/directories.h"
#include "qtprints/saving.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace pdfreading;
using Verdict = platform::PrintOutput::Verdict;

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The program folder of the table with a player who has been round the
// island once, so that every print has something to print.
void writePlayer(const std::string &programDir)
{
    drill::PlayerRecord player;
    player.Name = platform::cp932Fixed(*platform::toCp932("ゆうと"), 12);
    writeAll(programDir + "/Player3.dat", player.encode());
    writeAll(programDir + "/Kiroku30.dat",
             drill::StudyRecord {1, 40, "20260415 100000 ", 10, 10, 9, 300, -1}.encode());
}

Finished runIn(const std::string &workingDir, const QStringList &args)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(workingDir));
    process.start(QStringLiteral(NUMARO3_PATH), args);
    Finished result;
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << "numaro3 did not finish";
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Each print of the command line with each place of the table: every way
// into the program folder or the folder of the shipped files is refused
// with status 2 and a message that says the folder holds the children's
// records, as are what is no ordinary file and a folder that is not there;
// nothing is written anywhere. The good places get the PDF (a link's
// target, the link kept).
TEST(PrintOutputs, EveryPrintOfTheCommandLineKeepsOutOfTheProgramFolder)
{
    const testsupport::TempDir root;
    const std::string shipped
        = QFileInfo(QStringLiteral(NUMARO3_PATH)).absolutePath().toStdString();
    const testsupport::PrintOutputFixture fixture(root.path(), shipped);
    writePlayer(fixture.programDir());
    const QStringList prints[] = {
        {"--worksheet", "5", "--seed", "1"},
        {"--report", "ゆうと"},
        {"--certificate", "ゆうと"},
    };
    for (const QStringList &print : prints) {
        for (const testsupport::PrintOutputCase &c : fixture.cases()) {
            SCOPED_TRACE(print.join(' ').toStdString() + ", " + c.label + ": " + c.output);
            const auto before = fixture.snapshot();
            const Finished r
                = runIn(c.workingDir.empty() ? root.path() : c.workingDir,
                        QStringList {"--program-dir", QString::fromStdString(fixture.programDir())}
                            + print + QStringList {"--output", QString::fromStdString(c.output)});
            if (c.verdict == Verdict::Good) {
                EXPECT_EQ(r.status, 0) << r.err.toStdString();
                EXPECT_EQ(readAll(c.written).rfind("%PDF", 0), 0u);
                const std::string given
                    = c.output.front() == '/' ? c.output : c.workingDir + "/" + c.output;
                struct stat st = {};
                ASSERT_EQ(::lstat(given.c_str(), &st), 0);
                EXPECT_EQ(S_ISLNK(st.st_mode), c.written.find("/other/") != std::string::npos);
                ASSERT_EQ(::unlink(c.written.c_str()), 0);
                continue;
            }
            EXPECT_EQ(r.status, 2);
            const std::string error = r.err.toStdString();
            EXPECT_EQ(error.rfind("numaro3: --output " + c.output + " ", 0), 0u) << error;
            if (c.verdict == Verdict::InProgramFolder) {
                EXPECT_NE(error.find("the children's records; a print writes nothing there"),
                          std::string::npos)
                    << error;
            }
            EXPECT_EQ(fixture.snapshot(), before);
        }
    }
}

// The save dialog's path: a place refused is told of and the dialog asked
// again, as long as the adult chooses bad places; the document is drawn
// once, for the good place, and written there whole.
TEST(PrintOutputs, TheSaveDialogTellsOfARefusedPlaceAndAsksAgain)
{
    const testsupport::TempDir root;
    const testsupport::PrintOutputFixture fixture(root.path(), platform::executableDirectory());
    const std::string out = root.file("out");
    const std::string program = fixture.programDir();
    // Links named as PDFs, which the dialog keeps as they are.
    ASSERT_EQ(::symlink((program + "/Player3.dat").c_str(), (out + "/records.pdf").c_str()), 0);
    ASSERT_EQ(::symlink((program + "/new.pdf").c_str(), (out + "/dangling.pdf").c_str()), 0);
    ASSERT_EQ(::symlink("/proc/self/exe", (out + "/shipped.pdf").c_str()), 0);
    ASSERT_EQ(::mkfifo((out + "/fifo.pdf").c_str(), 0644), 0);
    const std::vector<std::pair<std::string, std::string>> chosen = {
        {program + "/Player3.dat", qtprints::programFolderRefusal},
        {program + "/../program/sheet.pdf", qtprints::programFolderRefusal},
        {out + "/records.pdf", qtprints::programFolderRefusal},
        {out + "/dangling.pdf", qtprints::programFolderRefusal},
        {out + "/shipped.pdf", qtprints::programFolderRefusal},
        {out + "/fifo.pdf", qtprints::notAFileRefusal},
        {out + "/no/such/sheet.pdf", qtprints::noFolderRefusal},
        {out + "/sheet", ""}, // saved as sheet.pdf
    };
    const auto before = fixture.snapshot();
    for (const bool givingUp : {true, false}) {
        SCOPED_TRACE(givingUp ? "giving up after the refusals" : "choosing a good place");
        std::size_t asked = 0;
        std::vector<std::string> told;
        int drawn = 0;
        const std::string message = qtprints::saveChosen(
            [&drawn] {
                ++drawn;
                return QByteArray("%PDF-1.4 whole");
            },
            program, QStringLiteral("ほぞん"), QStringLiteral("a.pdf"),
            [&](const QString &title, const QString &suggested) {
                EXPECT_EQ(title, QStringLiteral("ほぞん"));
                EXPECT_EQ(suggested, QStringLiteral("a.pdf"));
                const std::size_t at = asked++;
                return at + 1 < chosen.size() || !givingUp ? chosen.at(at).first : std::string();
            },
            [&told](const std::string &m) { told.push_back(m); });
        EXPECT_EQ(message, givingUp ? "" : qtprints::savedMessage(out + "/sheet.pdf"));
        EXPECT_EQ(asked, chosen.size());
        ASSERT_EQ(told.size(), chosen.size() - 1);
        for (std::size_t i = 0; i < told.size(); ++i) {
            EXPECT_EQ(told[i], chosen[i].second) << chosen[i].first;
        }
        EXPECT_EQ(drawn, givingUp ? 0 : 1);
        EXPECT_EQ(readAll(out + "/sheet.pdf"), givingUp ? "" : "%PDF-1.4 whole");
        auto after = fixture.snapshot();
        after.erase(out + "/sheet.pdf");
        EXPECT_EQ(after.size(), before.size());
        for (const auto &[path, content] : before) {
            EXPECT_EQ(after[path], content) << path;
        }
    }
}

} // namespace
