/*
 * Turns a class's records into a PDF sheet or a CSV table, either through dialogs (saveClassSheet,
 * which asks for a folder and a file name through callbacks) or from the command line
 * (runClassCommand). Both paths read the records with readAndSay, which reports unreadable files
 * on standard error. They then vet the destination with checkOutput followed by
 * classOutputRefusal, build the bytes with classDocument and write them with writeOutput. The PDF
 * needs a Qt GUI application for its fonts and painting, so the command line creates one only for
 * the sheet.
 */
#include "qtprints/class_command.h"

#include "drill/classview/class_csv.h"
#include "drill/classview/class_records.h"
#include "drill/core/data_files.h"
#include "drill/prints/print_command_line.h"
#include "platform/file_ops.h"
#include "qtforms/program.h"
#include "qtforms/widgets.h"
#include "qtprints/class_sheet_pdf.h"

#include <QDate>
#include <QGuiApplication>

#include <cstdio>
#include <sys/stat.h>

namespace qtprints {

namespace {

// The prefix of every message this file prints.
constexpr const char *program = "numaro3";

std::string joined(const std::vector<std::string> &folders)
{
    std::string text;
    for (const std::string &folder : folders) {
        text += (text.empty() ? "" : ", ") + folder;
    }
    return text;
}

} // namespace

// The folder is everything up to and including the last slash, or "." when there is none:
// "/d/out/a.pdf" checks "/d/out/" for the player file. lstat also counts a symbolic link of that
// name. An empty result means the output is allowed.
std::string classOutputRefusal(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct stat info = {};
    if (::lstat(platform::joinPath(folder, drill::playerFileName).c_str(), &info) == 0) {
        return programFolderRefusal;
    }
    return {};
}

QByteArray classDocument(const drill::ClassRecords &records,
                         const std::vector<std::string> &folders, const std::string &programDir,
                         bool table)
{
    // The exam order read from the program folder governs both the CSV and the sheet. The sheet is
    // dated with today's local date.
    const std::vector<int> order = drill::readExamOrder(programDir);
    if (table) {
        const std::string bytes = drill::classCsv(records, order);
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    const QDate today = QDate::currentDate();
    return classSheetPdf(records, order, folders, today.year(), today.month(), today.day());
}

namespace {

// The class of the folders, what could not be read said on standard error.
drill::ClassRecords readAndSay(const std::vector<std::string> &folders)
{
    drill::ClassRecords records = drill::readClass(folders);
    for (const drill::ClassProblem &problem : records.problems) {
        // problem.given is an index into folders; a negative or out-of-range index prints an empty
        // name instead of reading past the vector.
        const std::string &given
            = problem.given >= 0 && static_cast<std::size_t>(problem.given) < folders.size()
            ? folders[static_cast<std::size_t>(problem.given)]
            : std::string();
        std::fprintf(stderr, "%s: %s: %s: %s\n", program, given.c_str(), problem.path.c_str(),
                     problem.reason.c_str());
    }
    return records;
}

bool endsWith(const std::string &path, const char *ending)
{
    // The match ignores case, so "X.CSV" still selects the table.
    return QString::fromStdString(path).endsWith(QString::fromUtf8(ending), Qt::CaseInsensitive);
}

} // namespace

// Returns an empty result when either question is cancelled. A refused destination is explained
// and asked for again, while a failed write ends the call with a message.
SavedClassSheet saveClassSheet(const std::string &programDir, const AskFolder &askFolder,
                               const AskWhere &ask, const Tell &tell)
{
    const std::string folder = askFolder(QStringLiteral("クラスのせいせき：記録のあるフォルダ"));
    if (folder.empty()) {
        return {};
    }
    const drill::ClassRecords records = readAndSay({folder});
    if (records.children.empty()) {
        return {{},
                "このフォルダと、その中のフォルダには、子どもの記録が見つかりませんでした。\r\n"
                    + folder};
    }
    for (;;) {
        const std::string chosen
            = ask(QStringLiteral("クラスのせいせきを保存"), QStringLiteral("クラスのせいせき.pdf"));
        if (chosen.empty()) {
            return {};
        }
        const bool table = endsWith(chosen, ".csv");
        // Any other ending gets ".pdf" appended: "class.txt" becomes "class.txt.pdf".
        const std::string path = table || endsWith(chosen, ".pdf") ? chosen : chosen + ".pdf";
        const platform::PrintOutput output = checkOutput(path, programDir);
        // The program-folder check runs only once checkOutput has accepted the path.
        std::string refusal = output.good() ? classOutputRefusal(path) : refusalFor(output);
        if (!refusal.empty()) {
            std::fprintf(stderr, "%s: %s: refused as an output\n", program, path.c_str());
            tell(refusal);
            continue;
        }
        const std::string reason
            = writeOutput(output, classDocument(records, {folder}, programDir, table));
        if (!reason.empty()) {
            std::fprintf(stderr, "%s: cannot write %s: %s\n", program, path.c_str(),
                         reason.c_str());
            return {{}, "ほぞんできませんでした。\r\n" + path};
        }
        return {path, {}};
    }
}

// Exits with 2 for an unusable destination and 1 for no records, an empty document or a failed
// write. The destination is checked before any records are read.
int runClassCommand(const drill::PrintCommandLine &print, const std::string &programDir, int &argc,
                    char **argv)
{
    const platform::PrintOutput output = checkOutput(print.output, programDir);
    if (!output.good()) {
        return commandFailure(2, "--output " + print.output + " " + output.reason);
    }
    if (!classOutputRefusal(print.output).empty()) {
        return commandFailure(2,
                              "--output " + print.output
                                  + " lies in a program folder, which holds children's records");
    }
    const drill::ClassRecords records = readAndSay(print.folders);
    if (records.children.empty()) {
        return commandFailure(1, "no child's records were found in " + joined(print.folders));
    }
    QByteArray document;
    if (print.table) {
        document = classDocument(records, print.folders, programDir, true);
    } else {
        // No window is opened: without a display the fonts and the painter
        // work on the offscreen platform.
        qtforms::useOffscreenWithoutDisplay();
        quietQtNotes();
        // The application lives only in this block, and the sheet is drawn while it exists. argc
        // is taken by reference because QGuiApplication keeps using it.
        QGuiApplication app(argc, argv);
        qtforms::installFontSubstitutions();
        document = classDocument(records, print.folders, programDir, false);
    }
    // An empty byte array is treated as a drawing failure.
    if (document.isEmpty()) {
        return commandFailure(1, "the document could not be drawn");
    }
    const std::string reason = writeOutput(output, document);
    if (!reason.empty()) {
        return commandFailure(1, "cannot write " + print.output + ": " + reason);
    }
    std::printf("%s: class %s: %s\n", program, print.table ? "table" : "sheet",
                print.output.c_str());
    return 0;
}

} // namespace qtprints
