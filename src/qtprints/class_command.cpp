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

constexpr const char *program = "numaro3";

int fail(int status, const std::string &message)
{
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
    return status;
}

void quietNotes(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s: %s\n", program, message.toLocal8Bit().constData());
    }
}

std::string joined(const std::vector<std::string> &folders)
{
    std::string text;
    for (const std::string &folder : folders) {
        text += (text.empty() ? "" : ", ") + folder;
    }
    return text;
}

} // namespace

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

QByteArray classDocument(const std::vector<std::string> &folders, const std::string &programDir,
                         bool table, std::string &error)
{
    const drill::ClassRecords records = drill::readClass(folders);
    for (const drill::ClassProblem &problem : records.problems) {
        const std::string &given
            = problem.given >= 0 && static_cast<std::size_t>(problem.given) < folders.size()
            ? folders[static_cast<std::size_t>(problem.given)]
            : std::string();
        std::fprintf(stderr, "%s: %s: %s: %s\n", program, given.c_str(), problem.path.c_str(),
                     problem.reason.c_str());
    }
    if (records.children.empty()) {
        error = "no child's records were found in " + joined(folders);
        return {};
    }
    const std::vector<int> order = drill::readExamOrder(programDir);
    if (table) {
        const std::string bytes = drill::classCsv(records, order);
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    const QDate today = QDate::currentDate();
    return classSheetPdf(records, order, folders, today.year(), today.month(), today.day());
}

int runClassCommand(const drill::PrintCommandLine &print, const std::string &programDir, int &argc,
                    char **argv)
{
    const platform::PrintOutput output = checkOutput(print.output, programDir);
    if (!output.good()) {
        return fail(2, "--output " + print.output + " " + output.reason);
    }
    if (!classOutputRefusal(print.output).empty()) {
        return fail(2,
                    "--output " + print.output
                        + " lies in a program folder, which holds children's records");
    }
    std::string error;
    QByteArray document;
    if (print.table) {
        document = classDocument(print.folders, programDir, true, error);
    } else {
        // No window is opened: without a display the fonts and the painter
        // work on the offscreen platform.
        qtforms::useOffscreenWithoutDisplay();
        qInstallMessageHandler(quietNotes);
        QGuiApplication app(argc, argv);
        qtforms::installFontSubstitutions();
        document = classDocument(print.folders, programDir, false, error);
    }
    if (document.isEmpty()) {
        return fail(1, error.empty() ? "the document could not be drawn" : error);
    }
    const std::string reason = writeOutput(output, document);
    if (!reason.empty()) {
        return fail(1, "cannot write " + print.output + ": " + reason);
    }
    std::printf("%s: class %s: %s\n", program, print.table ? "table" : "sheet",
                print.output.c_str());
    return 0;
}

} // namespace qtprints
