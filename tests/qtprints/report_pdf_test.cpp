// The progress report and the lap certificates as a reader gets them: the
// real numaro3 writes them from the command line out of a fixture folder,
// and poppler's tools read them back. The folder is only read.

#include "pdf_reading.h"
#include "support/temp_dir.h"

#include "drill/core/app_state.h"
#include "drill/core/records.h"
#include "drill/generators/topics.h"
#include "platform/cp932.h"
#include "platform/folder_lock.h"
#include "qtprints/report_command.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace pdfreading;

std::string player(const std::string &name)
{
    drill::PlayerRecord p;
    p.Name = platform::cp932Fixed(*platform::toCp932(name), 12);
    return p.encode();
}

// One study record and the row the history shows for it, in the fixture.
struct Drill
{
    int kind;
    int topic;
    std::string stamp;
    int answered;
    int right;
    int seconds;
    bool passed;
    // What the row reads: モード, date, 点数, 時間, ○×.
    std::string mode, date, score, time, mark;
};

std::string encode(const Drill &d)
{
    return drill::StudyRecord {static_cast<std::int16_t>(d.kind),
                               static_cast<std::int16_t>(d.topic),
                               d.stamp,
                               10,
                               static_cast<std::int16_t>(d.answered),
                               static_cast<std::int16_t>(d.right),
                               static_cast<std::int16_t>(d.seconds),
                               static_cast<std::int16_t>(d.passed ? -1 : 0)}
        .encode();
}

// ゆうと: two laps (two passed exams of topic 40 among a failed one and a
// passed practice of it), then on to topic 16; a practice of topic 39,
// whose name takes two lines; and thirty practices of
// topic 37 that take the table over a page.
std::vector<Drill> yutoDrills()
{
    std::vector<Drill> drills = {
        {1, 1, "20260401 093000 ", 10, 10, 125, true, "しけん", "2026年4月1日", "100", "02:05",
         "○"},
        {2, 20, "20260402 093000 ", 10, 3, 600, false, "れんしゅう", "2026年4月2日", "30", "10:00",
         "×"},
        {1, 40, "20260415 100000 ", 10, 8, 930, true, "しけん", "2026年4月15日", "80", "15:30",
         "○"},
        {1, 40, "20260420 100000 ", 10, 4, 930, false, "しけん", "2026年4月20日", "40", "15:30",
         "×"},
        {2, 40, "20260421 100000 ", 10, 9, 59, true, "れんしゅう", "2026年4月21日", "90", "00:59",
         "○"},
        {1, 40, "20260512 171500 ", 10, 10, 400, true, "しけん", "2026年5月12日", "100", "06:40",
         "○"},
        {1, 17, "20260601 100000 ", 10, 7, 1200, true, "しけん", "2026年6月1日", "70", "20:00",
         "○"},
        {1, 16, "20260602 100000 ", 8, 0, 1200, false, "しけん", "2026年6月2日", "0", "20:00", "×"},
        {1, 16, "20260603 100000 ", 10, 6, 61, true, "しけん", "2026年6月3日", "60", "01:01", "○"},
        // A name longer than its column.
        {2, 39, "20260604 100000 ", 10, 5, 90, false, "れんしゅう", "2026年6月4日", "50", "01:30",
         "×"},
    };
    for (int i = 0; i < 30; ++i) {
        drills.push_back({2, 37, "20260701 080000 ", 10, 9, 321, true, "れんしゅう", "2026年7月1日",
                          "90", "05:21", "○"});
    }
    return drills;
}

// The fixture folder: さくら without records (and without a record file),
// ゆうと with his, and the island picture that ships.
void writeFixture(const testsupport::TempDir &dir)
{
    dir.write("Player3.dat", player("さくら") + player("ゆうと"));
    std::string records;
    for (const Drill &d : yutoDrills()) {
        records += encode(d);
    }
    dir.write("Kiroku31.dat", records);
    std::filesystem::copy_file(NUMARO_PROGRAM_DIR "/Numaro3.bmp", dir.file("Numaro3.bmp"));
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> snapshot(const testsupport::TempDir &dir)
{
    std::map<std::string, std::string> files;
    for (const auto &e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        files[name] = e.is_regular_file() ? dir.read(name) : std::string("(folder)");
    }
    return files;
}

// No display, no lock: a print runs as a script would run it.
const std::vector<std::pair<QString, QString>> noDisplay = {
    {QStringLiteral("DISPLAY"), {}},
    {QStringLiteral("WAYLAND_DISPLAY"), {}},
    {QStringLiteral("QT_QPA_PLATFORM"), {}},
};

Finished print(const testsupport::TempDir &programDir, const QStringList &args)
{
    return numaro3(
        QStringList {QStringLiteral("--program-dir"), QString::fromStdString(programDir.path())}
            + args,
        noDisplay);
}

std::string withoutSpaces(std::string text)
{
    std::erase(text, ' ');
    return text;
}

QString pageSize(const QString &pdf)
{
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("Page size:\\s+(\\S+ x \\S+)"))
              .match(poppler(QStringLiteral("pdfinfo"), {pdf}));
    return m.captured(1);
}

// The words of page 1 between the legend's caption and the footer: the
// legend's rows, each "レベル name" twice, in two halves.
std::map<int, std::string> legendOf(const QString &pdf)
{
    std::map<int, std::string> names;
    const std::vector<std::string> text = lines(pageText(pdf, 1));
    const auto caption = std::find(text.begin(), text.end(), "レベルと もんだいの しゅるい");
    EXPECT_NE(caption, text.end());
    const QRegularExpression entries(QStringLiteral("^(\\d+) (\\S+) (\\d+) (\\S+)$"));
    for (auto line = caption; line != text.end(); ++line) {
        if (const auto m = entries.match(QString::fromStdString(*line)); m.hasMatch()) {
            names[m.captured(1).toInt()] = m.captured(2).toStdString();
            names[m.captured(3).toInt()] = m.captured(4).toStdString();
        }
    }
    return names;
}

// The first page tells the player's standing as the score table does, with
// the chart and the names of its columns; the next pages hold the trend and
// every record, in order, each as the history screen's row with its day
// written out.
TEST(ReportPdf, TheReportHoldsTheStandingAndEveryRecordOfThePlayer)
{
    const testsupport::TempDir programDir;
    writeFixture(programDir);
    // The program is open on the folder: a print neither waits for it nor
    // takes anything from it.
    platform::FolderLock running;
    ASSERT_EQ(running.acquire(programDir.path(), "numaro3"), platform::FolderLock::State::Held);
    const auto before = snapshot(programDir);
    const testsupport::TempDir out;
    const QString pdf = QString::fromStdString(out.file("report.pdf"));

    const Finished r = print(
        programDir,
        {QStringLiteral("--report"), QStringLiteral("ゆうと"), QStringLiteral("--output"), pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    EXPECT_EQ(snapshot(programDir), before);

    const int pages = pageCount(pdf);
    ASSERT_EQ(pages, 3);
    EXPECT_EQ(pageSize(pdf), QStringLiteral("595 x 842"));
    const std::vector<std::string> first = lines(pageText(pdf, 1));
    const std::vector<std::string> standing = {
        "ゆうと の せいせきひょう",
        "名前 ゆうと",
        "しゅう回数 2しゅう",
        "レベル 16",
        "げんざいち はしをわたるために列にならんでいるところ",
        "しけん回数 7回 ごうかく 5回",
        "れんしゅう回数 33回 ごうかく 31回",
    };
    ASSERT_GE(first.size(), standing.size());
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 7), standing);
    // The chart's caption and its keys on the first page, the trend's on the
    // second.
    for (const char *caption : {"いちばん よかった点", "しけんごうかく", "さいごの点"}) {
        EXPECT_NE(pageText(pdf, 1).indexOf(QString::fromUtf8(caption)), -1) << caption;
    }
    EXPECT_NE(pageText(pdf, 2).indexOf(QStringLiteral("さいきんの 30回の点")), -1);
    // Every column of the chart named: the topics in their columns' order
    // (the topics' own, without an order file), down the left half, then down
    // the right.
    std::map<int, std::string> names;
    for (int t = 1; t <= drill::topicCount; ++t) {
        names[t] = drill::topicTitle(t);
    }
    EXPECT_EQ(legendOf(pdf), names);
    double width = 0;
    double height = 0;
    const auto boxes = words(pdf, &width, &height);
    int legendWords = 0;
    for (const Word &w : boxes[0]) {
        for (int t = 1; t <= drill::topicCount; ++t) {
            if (w.text == drill::topicTitle(t)) {
                ++legendWords;
                EXPECT_GE(w.y1 - w.y0, 11.9) << w.text; // 12 pt, as the body text
            }
        }
    }
    EXPECT_EQ(legendWords, drill::topicCount);

    // The table: a row's cells on one line, a topic's name that does not fit
    // its column going on in the lines below.
    const QRegularExpression rowPattern(QStringLiteral(
        "^(\\d+) (.+) (\\d+) (しけん|れんしゅう) (\\d{4}年\\d{1,2}月\\d{1,2}日) (\\d+) "
        "(\\d\\d:\\d\\d) (○|×)$"));
    struct Read
    {
        std::vector<std::string> cells;
        std::string topic;
    };
    std::vector<Read> read;
    int continued = 0;
    for (int page = 2; page <= pages; ++page) {
        std::vector<std::string> text = lines(pageText(pdf, page));
        ASSERT_GE(text.size(), 4u);
        EXPECT_EQ(text[0], "べんきょうの きろく（ゆうと）");
        // The table's heading, under the trend on the first of these pages.
        const auto heading
            = std::find(text.begin(), text.end(),
                        "No もんだいのしゅるい レベル モード べんきょう 点数 時間 ○×");
        ASSERT_NE(heading, text.end());
        EXPECT_EQ(heading == text.begin() + 1, page > 2);
        ASSERT_EQ(*(heading + 1), "した日");
        EXPECT_EQ(text.back(), std::to_string(page) + " / 3");
        for (auto i = static_cast<std::size_t>(heading - text.begin()) + 2; i + 1 < text.size();
             ++i) {
            const QRegularExpressionMatch m = rowPattern.match(QString::fromStdString(text[i]));
            if (m.hasMatch()) {
                Read row;
                for (int c = 1; c <= 8; ++c) {
                    row.cells.push_back(m.captured(c).toStdString());
                }
                row.topic = withoutSpaces(row.cells[1]);
                read.push_back(row);
            } else {
                ASSERT_FALSE(read.empty()) << text[i];
                read.back().topic += withoutSpaces(text[i]);
                ++continued;
            }
        }
    }
    const std::vector<Drill> drills = yutoDrills();
    ASSERT_EQ(read.size(), drills.size());
    EXPECT_GT(continued, 0); // the long name went on below
    for (std::size_t i = 0; i < drills.size(); ++i) {
        const Drill &d = drills[i];
        SCOPED_TRACE("record " + std::to_string(i + 1));
        EXPECT_EQ(read[i].cells[0], std::to_string(i + 1));
        EXPECT_EQ(read[i].topic, withoutSpaces(drill::topicName(d.topic)));
        EXPECT_EQ(read[i].cells[2], std::to_string(d.topic));
        EXPECT_EQ(read[i].cells[3], d.mode);
        EXPECT_EQ(read[i].cells[4], d.date);
        EXPECT_EQ(read[i].cells[5], d.score);
        EXPECT_EQ(read[i].cells[6], d.time);
        EXPECT_EQ(read[i].cells[7], d.mark);
    }

    expectFontsEmbedded(pdf);
    expectNothingOverlaps(pdf, pages);
}

// A player without records gets the standing at home and the chart, which
// says that there are none, on one page: no table, no trend.
TEST(ReportPdf, APlayerWithoutRecords)
{
    const testsupport::TempDir programDir;
    writeFixture(programDir);
    const auto before = snapshot(programDir);
    const testsupport::TempDir out;
    const QString pdf = QString::fromStdString(out.file("report.pdf"));
    const Finished r = print(
        programDir,
        {QStringLiteral("--report"), QStringLiteral("さくら"), QStringLiteral("--output"), pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(snapshot(programDir), before); // Kiroku30.dat is not created
    ASSERT_EQ(pageCount(pdf), 1);
    const std::vector<std::string> first = lines(pageText(pdf, 1));
    EXPECT_EQ(first[3], "レベル 0");
    EXPECT_EQ(first[4], "げんざいち 家(スタート)");
    EXPECT_EQ(std::count(first.begin(), first.end(), "まだ きろくが ありません。"), 1);
    EXPECT_EQ(legendOf(pdf).size(), static_cast<std::size_t>(drill::topicCount));
    EXPECT_EQ(first.back(), "1 / 1");
    expectNothingOverlaps(pdf, 1);
}

// おすすめ heads the history: each recommended topic with its reason, what
// the reason came from and the day of that drill, worked out for the day
// the report is made.
TEST(ReportPdf, TheReportListsWhatToPractiseAndWhy)
{
    const QDate today = QDate::currentDate();
    const auto stamp = [&](int days) {
        return today.addDays(days).toString(QStringLiteral("yyyyMMdd")).toStdString() + " 101500 ";
    };
    const auto day = [&](int days) {
        const QDate d = today.addDays(days);
        return QString::asprintf("%d年%d月%d日", d.year(), d.month(), d.day()).toStdString();
    };
    const testsupport::TempDir programDir;
    programDir.write("Player3.dat", player("ゆき"));
    const auto drillOf = [&](int topic, int days, bool passed) {
        return encode({2, topic, stamp(days), 10, passed ? 8 : 3, 300, passed, "", "", "", "", ""});
    };
    // Topic 7 failed yesterday, topic 9 passed forty days ago, topic 12
    // passed today; no order file, so no next exam.
    programDir.write("Kiroku30.dat",
                     drillOf(9, -40, true) + drillOf(7, -1, false) + drillOf(12, 0, true));
    const testsupport::TempDir out;
    const QString pdf = QString::fromStdString(out.file("report.pdf"));
    const Finished r = print(
        programDir,
        {QStringLiteral("--report"), QStringLiteral("ゆき"), QStringLiteral("--output"), pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    if (QDate::currentDate() != today) {
        GTEST_SKIP() << "the day changed while the report was made";
    }
    ASSERT_EQ(pageCount(pdf), 2);
    const std::vector<std::string> text = lines(pageText(pdf, 2));
    const auto caption
        = std::find(text.begin(), text.end(), "おすすめの れんしゅう（" + day(0) + "）");
    ASSERT_NE(caption, text.end()) << pageText(pdf, 2).toStdString();
    const std::vector<std::string> expected = {
        "① " + drill::topicTitle(7) + " もう一度 2回まえに まちがえた",
        day(-1),
        "② " + drill::topicTitle(9) + " そろそろ ふくしゅう 40日 ふくしゅうしていない",
        day(-40),
        "さいきんの 30回の点 しけん れんしゅう",
    };
    ASSERT_GE(text.end() - caption, static_cast<long>(expected.size()) + 1);
    EXPECT_EQ(
        std::vector<std::string>(caption + 1, caption + 1 + static_cast<long>(expected.size())),
        expected);
    expectNothingOverlaps(pdf, 2);
}

// What the program's buttons save: the history's certificates of every lap,
// and after a finale the certificate of that lap alone, where the adult
// says; the folder is only read.
TEST(ReportPdf, TheProgramSavesTheCertificatesOfAllLapsOrOfTheLapJustCompleted)
{
    const testsupport::TempDir programDir;
    writeFixture(programDir);
    const auto before = snapshot(programDir);
    const testsupport::TempDir out;
    const std::string path = out.file("certificates.pdf");
    QString asked;
    const qtprints::AskWhere ask = [&](const QString &title, const QString &suggested) {
        asked = title + QStringLiteral(" ") + suggested;
        return path;
    };
    struct Case
    {
        int lap;
        std::vector<std::string> laps; // the pages' lap lines
    };
    for (const Case &c :
         {Case {0, {"1しゅう目に せいこうしました。", "2しゅう目に せいこうしました。"}},
          Case {2, {"2しゅう目に せいこうしました。"}},
          Case {1, {"1しゅう目に せいこうしました。"}}}) {
        SCOPED_TRACE(c.lap);
        EXPECT_EQ(qtprints::saveCertificates(programDir.path(), 2, "ゆうと", c.lap, ask),
                  qtprints::savedMessage(path));
        EXPECT_EQ(asked, QStringLiteral("しょうじょうを ほぞん ゆうと_しょうじょう.pdf"));
        const QString pdf = QString::fromStdString(path);
        ASSERT_EQ(pageCount(pdf), static_cast<int>(c.laps.size()));
        for (std::size_t page = 0; page < c.laps.size(); ++page) {
            const std::vector<std::string> text = lines(pageText(pdf, static_cast<int>(page) + 1));
            EXPECT_NE(std::find(text.begin(), text.end(), c.laps[page]), text.end());
            EXPECT_NE(std::find(text.begin(), text.end(), "ゆうと さん"), text.end());
        }
    }
    // さくら has not been round the island; a lap not completed is none.
    EXPECT_EQ(qtprints::saveCertificates(programDir.path(), 1, "さくら", 0, ask),
              "まだ しまを １しゅう していないので、しょうじょうは ありません。");
    EXPECT_EQ(qtprints::saveCertificates(programDir.path(), 2, "ゆうと", 3, ask),
              "まだ しまを １しゅう していないので、しょうじょうは ありません。");
    EXPECT_EQ(snapshot(programDir), before);
}

// The history saves the prints of the player it shows, known by slot and
// name. A removal of a player cut short and never finished (the folder could
// not be written) lists ゆうと twice, the first copy without its record
// file; けんた keeps slot 4 though he is the third player with records. A
// slot that holds no one of that name saves nothing.
TEST(ReportPdf, TheProgramSavesThePrintsOfThePlayerItShows)
{
    const testsupport::TempDir programDir;
    writeFixture(programDir);
    programDir.write("Player3.dat",
                     player("さくら") + player("ゆうと") + player("ゆうと") + player("けんた"));
    std::filesystem::rename(programDir.file("Kiroku31.dat"), programDir.file("Kiroku32.dat"));
    programDir.write("Kiroku33.dat",
                     encode({1, 40, "20270105 090000 ", 10, 9, 300, true, "しけん", "2027年1月5日",
                             "90", "05:00", "○"}));
    const auto before = snapshot(programDir);
    const testsupport::TempDir out;
    const std::string path = out.file("saved.pdf");
    int asked = 0;
    const qtprints::AskWhere ask = [&](const QString &, const QString &) {
        ++asked;
        return path;
    };
    const QString pdf = QString::fromStdString(path);

    EXPECT_EQ(qtprints::saveReport(programDir.path(), 4, "けんた", ask),
              qtprints::savedMessage(path));
    EXPECT_EQ(lines(pageText(pdf, 1)).at(0), "けんた の せいせきひょう");
    EXPECT_NE(pageText(pdf, 2).indexOf(QStringLiteral("2027年1月5日")), -1);
    EXPECT_EQ(qtprints::saveCertificates(programDir.path(), 4, "けんた", 0, ask),
              qtprints::savedMessage(path));
    const std::vector<std::string> certificate = lines(pageText(pdf, 1));
    EXPECT_NE(std::find(certificate.begin(), certificate.end(), "けんた さん"), certificate.end());
    EXPECT_NE(std::find(certificate.begin(), certificate.end(), "2027年1月5日"), certificate.end());
    EXPECT_EQ(qtprints::saveReport(programDir.path(), 3, "ゆうと", ask),
              qtprints::savedMessage(path));
    EXPECT_EQ(lines(pageText(pdf, 1)).at(0), "ゆうと の せいせきひょう");
    EXPECT_EQ(asked, 3);

    std::filesystem::remove(path);
    const std::string notFound = "この 名前の きろくが 見つかりません。";
    EXPECT_EQ(qtprints::saveReport(programDir.path(), 2, "ゆうと", ask), notFound);
    EXPECT_EQ(qtprints::saveReport(programDir.path(), 3, "けんた", ask), notFound);
    EXPECT_EQ(qtprints::saveReport(programDir.path(), 5, "けんた", ask), notFound);
    EXPECT_EQ(qtprints::saveCertificates(programDir.path(), 3, "けんた", 0, ask), notFound);
    EXPECT_EQ(qtprints::saveCertificates(programDir.path(), 4, "ゆうと", 1, ask), notFound);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(snapshot(programDir), before);
}

// A certificate per completed lap: the name, the lap and the day its exam of
// topic 40 was passed, with the island, on one landscape page.
TEST(ReportPdf, TheCertificateOfEachLap)
{
    const testsupport::TempDir programDir;
    writeFixture(programDir);
    const auto before = snapshot(programDir);
    const testsupport::TempDir out;
    struct Case
    {
        QStringList lap;
        std::string lapText;
        std::string date;
    };
    const Case cases[] = {
        {{}, "2しゅう目に せいこうしました。", "2026年5月12日"}, // the last lap
        {{QStringLiteral("--lap"), QStringLiteral("1")},
         "1しゅう目に せいこうしました。",
         "2026年4月15日"},
        {{QStringLiteral("--lap"), QStringLiteral("2")},
         "2しゅう目に せいこうしました。",
         "2026年5月12日"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lap.join(' ').toStdString());
        const QString pdf = QString::fromStdString(out.file("certificate.pdf"));
        const Finished r
            = print(programDir,
                    QStringList {QStringLiteral("--certificate"), QStringLiteral("ゆうと"),
                                 QStringLiteral("--output"), pdf}
                        + c.lap);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, QString());
        ASSERT_EQ(pageCount(pdf), 1);
        EXPECT_EQ(pageSize(pdf), QStringLiteral("842 x 595"));
        const std::vector<std::string> text = lines(pageText(pdf, 1));
        const auto has = [&](const std::string &line) {
            return std::find(text.begin(), text.end(), line) != text.end();
        };
        EXPECT_TRUE(has("しょうじょう"));
        EXPECT_TRUE(has("ゆうと さん"));
        EXPECT_TRUE(has(c.lapText));
        EXPECT_TRUE(has(c.date));
        EXPECT_TRUE(has("ヌマロ３"));
        // The island is in it, as a picture.
        const QString images = poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        EXPECT_EQ(images.split(u'\n', Qt::SkipEmptyParts).size(), 3) << images.toStdString();
        expectFontsEmbedded(pdf);
        expectNothingOverlaps(pdf, 1);
    }
    EXPECT_EQ(snapshot(programDir), before);
}

// What cannot be printed ends with a message and a status: 2 for a name or a
// lap that is not there or an output that is refused, 1 for a file that
// cannot be read or written. Nothing is written, in the program folder or
// anywhere.
TEST(ReportPdf, RefusesWhatItCannotDo)
{
    const testsupport::TempDir programDir;
    writeFixture(programDir);
    const testsupport::TempDir twins;
    twins.write("Player3.dat", player("ゆうと") + player("ゆうと"));
    const testsupport::TempDir empty;
    const testsupport::TempDir unreadable;
    unreadable.write("Player3.dat", player("ゆうと"));
    std::filesystem::create_directory(unreadable.file("Kiroku30.dat"));
    const testsupport::TempDir out;
    const QString pdf = QString::fromStdString(out.file("out.pdf"));
    const QString dir = QString::fromStdString(programDir.path());

    struct Case
    {
        const testsupport::TempDir *folder;
        QStringList args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {&programDir,
         {"--report", "ゆうこ", "--output", pdf},
         2,
         "no player named \"ゆうこ\" in " + programDir.path()},
        {&programDir, {"--certificate", "Yuto", "--output", pdf}, 2, "no player named \"Yuto\""},
        {&empty, {"--report", "ゆうと", "--output", pdf}, 2, "no player named \"ゆうと\""},
        {&twins, {"--report", "ゆうと", "--output", pdf}, 2, "2 players are named \"ゆうと\""},
        {&programDir,
         {"--certificate", "さくら", "--output", pdf},
         2,
         "\"さくら\" has not completed a lap yet"},
        {&programDir,
         {"--certificate", "ゆうと", "--lap", "3", "--output", pdf},
         2,
         "\"ゆうと\" has completed 2 laps; --lap takes 1 to 2, not 3"},
        {&programDir,
         {"--certificate", "ゆうと", "--lap", "0", "--output", pdf},
         2,
         "--lap takes a lap number from 1 upward, not \"0\""},
        {&programDir,
         {"--certificate", "ゆうと", "--lap", "first", "--output", pdf},
         2,
         "--lap takes a lap number from 1 upward, not \"first\""},
        {&programDir,
         {"--report", "ゆうと", "--lap", "1", "--output", pdf},
         2,
         "--lap belongs to --certificate"},
        {&programDir, {"--report", "ゆうと"}, 2, "--report needs --output FILE.pdf"},
        {&programDir, {"--certificate", "ゆうと"}, 2, "--certificate needs --output FILE.pdf"},
        {&programDir, {"--report", "", "--output", pdf}, 2, "--report needs a value"},
        {&programDir,
         {"--report", "ゆうと", "--certificate", "ゆうと", "--output", pdf},
         2,
         "--worksheet, --report, --certificate and --class print one at a time"},
        {&programDir,
         {"--report", "ゆうと", "--output", dir + "/Player3.dat"},
         2,
         "--output " + programDir.file("Player3.dat") + " lies in the program folder"},
        {&programDir,
         {"--certificate", "ゆうと", "--output", dir + "/../" + QDir(dir).dirName() + "/c.pdf"},
         2,
         "lies in the program folder"},
        {&programDir,
         {"--report", "ゆうと", "--output", dir + "/no/such/folder/out.pdf"},
         2,
         "lies in the folder " + (dir + "/no/such/folder").toStdString() + ", which is not there"},
        {&programDir,
         {"--certificate", "ゆうと", "--output", QString::fromStdString(out.path())},
         2,
         "--output " + out.path() + " is a folder, not a file"},
        // A folder where no file can be made, not even by root.
        {&programDir,
         {"--report", "ゆうと", "--output", "/proc/numaro-report.pdf"},
         1,
         "cannot write /proc/numaro-report.pdf"},
        {&unreadable,
         {"--report", "ゆうと", "--output", pdf},
         1,
         "cannot read " + unreadable.file("Kiroku30.dat")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto before = snapshot(*c.folder);
        const Finished r = print(*c.folder, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("numaro3: "))) << r.err.toStdString();
        EXPECT_NE(r.err.indexOf(QString::fromStdString(c.message)), -1) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(snapshot(*c.folder), before);
    }
    EXPECT_TRUE(QDir(QString::fromStdString(out.path()))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
}

// The submission tool prints nothing.
TEST(ReportPdf, TheSubmissionToolRefusesTheOptions)
{
    const testsupport::TempDir dir;
    for (const char *option : {"--report", "--certificate"}) {
        const Finished r
            = run(QStringLiteral(KIROKU_PATH),
                  {QStringLiteral("--program-dir"), QString::fromStdString(dir.path()),
                   QString::fromUtf8(option), QStringLiteral("ゆうと"), QStringLiteral("--output"),
                   QString::fromStdString(dir.file("out.pdf"))});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("kiroku: unknown option ") + option))
            << r.err.toStdString();
        EXPECT_TRUE(QDir(QString::fromStdString(dir.path()))
                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                        .isEmpty());
    }
}

} // namespace
