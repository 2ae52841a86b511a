// The class sheet and table from the real numaro3: a tree of program folders
// read as a teacher collects them, written as a PDF read back with poppler
// and as a table for a spreadsheet, and what the command refuses.

#include "pdf_reading.h"

#include "qtprints/class_command.h"
#include "qtprints/saving.h"

#include "drill/core/records.h"
#include "drill/generators/topics.h"
#include "platform/cp932.h"
#include "support/temp_dir.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace pdfreading;

std::string player(const std::string &name)
{
    drill::PlayerRecord p;
    p.Name = platform::cp932Fixed(*platform::toCp932(name), 12);
    return p.encode();
}

std::string drillRecord(int kind, int topic, int right, bool passed, const char *day = "20261201")
{
    return drill::StudyRecord {static_cast<std::int16_t>(kind),
                               static_cast<std::int16_t>(topic),
                               std::string(day) + " 100000 ",
                               10,
                               10,
                               static_cast<std::int16_t>(right),
                               300,
                               static_cast<std::int16_t>(passed ? -1 : 0)}
        .encode();
}

// 1kumi: さくら (the exams of topics 1 and 2 passed, 3 failed) and ゆうと
// (topic 1 failed twice); 2kumi/pc2: another ゆうと (topic 1 passed) and
// はると, whose record file cannot be read.
class ClassSheet : public testing::Test
{
protected:
    ClassSheet()
    {
        std::filesystem::create_directories(teacher.file("1kumi"));
        std::filesystem::create_directories(teacher.file("2kumi/pc2"));
        teacher.write("1kumi/Player3.dat", player("さくら") + player("ゆうと"));
        teacher.write("1kumi/Kiroku30.dat",
                      drillRecord(1, 1, 9, true) + drillRecord(1, 2, 8, true)
                          + drillRecord(1, 3, 4, false, "20261205"));
        teacher.write("1kumi/Kiroku31.dat",
                      drillRecord(1, 1, 3, false) + drillRecord(1, 1, 5, false));
        teacher.write("2kumi/pc2/Player3.dat", player("ゆうと") + player("はると"));
        teacher.write("2kumi/pc2/Kiroku30.dat", drillRecord(1, 1, 10, true));
        std::filesystem::create_directory(teacher.file("2kumi/pc2/Kiroku31.dat"));
    }

    QString folder() const { return QString::fromStdString(teacher.path()); }
    QString output(const char *name) const { return QString::fromStdString(out.file(name)); }

    testsupport::TempDir teacher;
    testsupport::TempDir out;
};

TEST_F(ClassSheet, TheSheetShowsEveryChildTheClassAndWhatCouldNotBeRead)
{
    const QString pdf = output("class.pdf");
    const Finished r = numaro3({"--class", folder(), "--output", pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // What could not be read is said on standard error too.
    EXPECT_NE(r.err.toStdString().find("2kumi/pc2/Kiroku31.dat"), std::string::npos)
        << r.err.toStdString();
    ASSERT_EQ(pageCount(pdf), 1);
    const QDate today = QDate::currentDate();
    const std::string text = normal(pageText(pdf, 1));
    for (const std::string &part : {
             "クラスのせいせき " + std::to_string(today.year()) + "年"
                 + std::to_string(today.month()) + "月" + std::to_string(today.day())
                 + "日 4人（2か所）",
             std::string("しけんに合格"),
             std::string("合格した人の割合（％）"),
             // The hardest: topic 3 (0 of 1), then 1 (2 of the 3 who tried
             // it: はると's records could not be read).
             "3 " + normal(drill::topicTitle(3)) + " 合格 0人 ／ ためした 1人（0％）",
             "1 " + normal(drill::topicTitle(1)) + " 合格 2人 ／ ためした 3人（66％）",
             std::string("読めなかったファイル"),
             std::string("2kumi/pc2/Kiroku31.dat"),
         }) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    // A class list's order; the two ゆうと are told apart by their places.
    const std::size_t sakura = text.find("さくら");
    const std::size_t haruto = text.find("はると ※");
    const std::size_t yuto1 = text.find("ゆうと 1kumi");
    const std::size_t yuto2 = text.find("ゆうと 2kumi/pc2");
    EXPECT_LT(sakura, haruto);
    EXPECT_LT(haruto, yuto1);
    EXPECT_LT(yuto1, yuto2);
    EXPECT_NE(yuto2, std::string::npos) << text;
    // さくら: at the second station, two exams passed, the latest day, and
    // the latest scores of topics 1 to 3.
    EXPECT_NE(text.find("さくら 青いバスてい 0 2 2026/12/05 9 8 4"), std::string::npos) << text;
    expectFontsEmbedded(pdf);
}

TEST_F(ClassSheet, TheTableIsForASpreadsheet)
{
    const QString csv = output("class.csv");
    const Finished r = numaro3({"--class", folder(), "--output", csv});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QByteArray> rows = bytes.split('\n');
    // A heading and four children, every line ended by CR LF.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_TRUE(rows.back().isEmpty());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(rows[i].endsWith('\r')) << i;
    }
    EXPECT_TRUE(QString::fromUtf8(rows[1]).startsWith(QStringLiteral("さくら,,1kumi,")))
        << rows[1].toStdString();

    // As a spreadsheet's reader takes it: Python's csv module.
    const Finished read = run(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import csv,sys\n"
                        "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))\n"
                        "print(len(rows),{len(r) for r in rows},rows[0][0],rows[1][0],rows[4][0])"),
         csv});
    EXPECT_EQ(read.status, 0) << read.err.toStdString();
    EXPECT_EQ(read.out.trimmed(), QStringLiteral("5 {52} 名前 さくら ゆうと"));
}

TEST_F(ClassSheet, RefusesWhatItCannotDo)
{
    const testsupport::TempDir empty;
    const QString nothing = QString::fromStdString(empty.path());
    const struct
    {
        QStringList args;
        int status;
        std::string message;
    } cases[] = {
        {{"--class", nothing, "--output", output("c.pdf")},
         1,
         "no child's records were found in " + empty.path()},
        {{"--class", folder(), "--output", folder() + "/1kumi/c.pdf"},
         2,
         "lies in a program folder, which holds children's records"},
        {{"--class", folder(), "--output", output("c.txt")},
         2,
         "--class writes a sheet (FILE.pdf) or a table (FILE.csv)"},
        {{"--class", folder()}, 2, "--class needs --output FILE.pdf or FILE.csv"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Finished r = numaro3(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.toStdString().find(c.message), std::string::npos) << r.err.toStdString();
    }
    EXPECT_FALSE(std::filesystem::exists(out.file("c.pdf")));
    EXPECT_FALSE(std::filesystem::exists(teacher.file("1kumi/c.pdf")));
}

// The prints screen's button: the folder asked for, then where to save; a
// place in a program folder of the class is refused and asked for again, a
// name ending in .csv gets the table, any other the sheet.
TEST_F(ClassSheet, TheButtonAsksForTheFolderThenWhereAndSaves)
{
    const testsupport::TempDir programDir;
    std::vector<std::string> answers
        = {teacher.file("1kumi/c.pdf"), out.file("クラス"), out.file("クラス.csv")};
    std::vector<std::string> told;
    std::size_t next = 0;
    const qtprints::AskWhere ask = [&](const QString &title, const QString &suggested) {
        EXPECT_EQ(title, QStringLiteral("クラスのせいせきを保存"));
        EXPECT_EQ(suggested, QStringLiteral("クラスのせいせき.pdf"));
        return next < answers.size() ? answers[next++] : std::string();
    };
    const qtprints::Tell tell = [&](const std::string &message) { told.push_back(message); };
    const auto folder = [this](const QString &) { return teacher.path(); };

    qtprints::SavedClassSheet saved
        = qtprints::saveClassSheet(programDir.path(), folder, ask, tell);
    EXPECT_EQ(saved.error, "");
    EXPECT_EQ(saved.path, out.file("クラス.pdf"));
    EXPECT_EQ(told, std::vector<std::string> {qtprints::programFolderRefusal});
    EXPECT_FALSE(std::filesystem::exists(teacher.file("1kumi/c.pdf")));
    EXPECT_NE(normal(pageText(QString::fromStdString(saved.path), 1)).find("4人（2か所）"),
              std::string::npos);

    saved = qtprints::saveClassSheet(programDir.path(), folder, ask, tell);
    EXPECT_EQ(saved.path, out.file("クラス.csv"));
    EXPECT_EQ(out.read("クラス.csv").rfind("\xEF\xBB\xBF名前,", 0), 0u);

    // Given up at either question: nothing.
    saved = qtprints::saveClassSheet(programDir.path(), folder, ask, tell);
    EXPECT_TRUE(saved.path.empty() && saved.error.empty());
    saved = qtprints::saveClassSheet(
        programDir.path(), [](const QString &) { return std::string(); }, ask, tell);
    EXPECT_TRUE(saved.path.empty() && saved.error.empty());

    // A folder without records is said before where to save is asked.
    const testsupport::TempDir empty;
    next = 0;
    saved = qtprints::saveClassSheet(
        programDir.path(), [&](const QString &) { return empty.path(); }, ask, tell);
    EXPECT_EQ(saved.error,
              "このフォルダと、その中のフォルダには、子どもの記録が見つかりませんでした。\r\n"
                  + empty.path());
    EXPECT_EQ(next, 0u);
}

} // namespace
