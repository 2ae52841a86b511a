/*
 * Saves prints as PDF files in a place the adult chooses, and turns the outcome into words for
 * them. saveChosen drives the loop: it asks through the given AskWhere, adds the suffix, checks
 * the place with checkOutput, and on a refusal tells why through refusalFor and asks again. Only a
 * good place leads to drawing the document and writeOutput. Both dialog helpers call
 * dialogsInJapanese before opening. The command-line helpers write to standard error, each line
 * starting with "numaro3:".
 */
#include "qtprints/saving.h"

#include "drill/core/start_up.h"
#include "platform/directories.h"
#include "qtforms/zoom.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>

namespace qtprints {

namespace {

// The path with ".pdf" at its end (in any case), added when it has none.
std::string withPdfSuffix(const std::string &path)
{
    // The match ignores case, so "Report.PDF" is kept as it is, "report" becomes "report.pdf" and
    // "report.pd" becomes "report.pd.pdf".
    return QString::fromStdString(path).endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
        ? path
        : path + ".pdf";
}

} // namespace

void dialogsInJapanese()
{
    // tried is set before the load, so a failed load is never tried again; a call made before an
    // application exists returns without setting it, so a later call still tries.
    static bool tried = false;
    if (tried || !QCoreApplication::instance()) {
        return;
    }
    tried = true;
    // The application is the parent, so it owns the translator once it is installed; a translator
    // that failed to load is deleted at once.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

std::string askWhereInADialog(const QString &title, const QString &suggested)
{
    dialogsInJapanese();
    QWidget *opener = QApplication::activeWindow();
    QFileDialog dialog(opener, title, QDir(QDir::homePath()).filePath(suggested),
                       QStringLiteral("PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    qtforms::zoom::follow(dialog, opener);
    // Cancelling, or accepting with no file selected, gives an empty string, which saveChosen
    // takes as the adult giving up.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

std::string askFolderInADialog(const QString &title)
{
    dialogsInJapanese();
    QWidget *opener = QApplication::activeWindow();
    QFileDialog dialog(opener, title, QDir::homePath());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    qtforms::zoom::follow(dialog, opener);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

void tellInABox(const std::string &message)
{
    QWidget *opener = QApplication::activeWindow();
    // Messages such as savedMessage break lines with "\r\n"; the box gets plain "\n" instead.
    QMessageBox box(
        QMessageBox::Information, QString::fromUtf8(drill::messageTitle),
        QString::fromStdString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        QMessageBox::Ok, opener);
    box.setFont(qtforms::zoom::font(qtforms::zoom::of(opener)));
    box.exec();
}

platform::PrintOutput checkOutput(const std::string &path, const std::string &programDir)
{
    return platform::checkPrintOutput(path, programDir, platform::executableDirectory());
}

std::string refusalFor(const platform::PrintOutput &output)
{
    switch (output.verdict) {
    case platform::PrintOutput::Verdict::Good:
        return {};
    case platform::PrintOutput::Verdict::InProgramFolder:
        return programFolderRefusal;
    case platform::PrintOutput::Verdict::NotAFile:
        return notAFileRefusal;
    case platform::PrintOutput::Verdict::NoFolder:
        return noFolderRefusal;
    }
    // Reached only when verdict holds a value outside the four listed cases; the folder refusal is
    // given then.
    return noFolderRefusal;
}

std::string writeOutput(const platform::PrintOutput &output, const QByteArray &document)
{
    // An empty array counts as a drawing failure, checked before any file is touched.
    if (document.isEmpty()) {
        return "the document could not be drawn";
    }
    std::string reason;
    if (!platform::writePrintOutput(
            output,
            std::string_view(document.constData(), static_cast<std::size_t>(document.size())),
            &reason)) {
        // An empty reason becomes a general one, because callers read an empty result as success.
        return reason.empty() ? std::string("cannot be written") : reason;
    }
    return {};
}

namespace {

void printErrorsOnly(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Only critical and fatal messages reach standard error; debug, info and warning messages are
    // dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "numaro3: %s\n", message.toLocal8Bit().constData());
    }
}

} // namespace

void quietQtNotes()
{
    qInstallMessageHandler(printErrorsOnly);
}

int commandFailure(int status, const std::string &message)
{
    std::fprintf(stderr, "numaro3: %s\n", message.c_str());
    return status;
}

std::string savedMessage(const std::string &path)
{
    return "ほぞんしました。\r\n" + path;
}

std::string saveChosen(const std::function<QByteArray()> &document, const std::string &programDir,
                       const QString &title, const QString &suggested, const AskWhere &ask,
                       const Tell &tell)
{
    // Repeats only after a refused place; giving up, a written file and a failed write all return.
    for (;;) {
        const std::string chosen = ask(title, suggested);
        if (chosen.empty()) {
            return {};
        }
        const std::string path = withPdfSuffix(chosen);
        const platform::PrintOutput output = checkOutput(path, programDir);
        if (!output.good()) {
            std::fprintf(stderr, "numaro3: %s %s\n", path.c_str(), output.reason.c_str());
            tell(refusalFor(output));
            continue;
        }
        // document() is called only here, after the place is checked good, so a refused place
        // never costs a drawing.
        const std::string reason = writeOutput(output, document());
        if (!reason.empty()) {
            std::fprintf(stderr, "numaro3: cannot write %s: %s\n", path.c_str(), reason.c_str());
            // A failed write does not ask again; the adult gets the failure with the path.
            return "ほぞんできませんでした。\r\n" + path;
        }
        return savedMessage(path);
    }
}

} // namespace qtprints
