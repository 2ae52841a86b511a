#include "qtprints/saving.h"

#include "qtprints/worksheet_pdf.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <filesystem>

namespace qtprints {

namespace {

// The path with ".pdf" at its end (in any case), added when it has none.
std::string withPdfSuffix(const std::string &path)
{
    return QString::fromStdString(path).endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
        ? path
        : path + ".pdf";
}

} // namespace

void dialogsInJapanese()
{
    static bool tried = false;
    if (tried || !QCoreApplication::instance()) {
        return;
    }
    tried = true;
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
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), title,
                                                      QDir(QDir::homePath()).filePath(suggested),
                                                      QStringLiteral("PDF (*.pdf)"));
    return path.toStdString();
}

bool insideFolder(const std::string &path, const std::string &folder)
{
    std::error_code error;
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, error);
    if (error) {
        return false;
    }
    const std::filesystem::path dir = std::filesystem::weakly_canonical(folder, error);
    return !error && (file == dir || file.parent_path() == dir);
}

std::string saveChosen(const QByteArray &pdf, const std::string &programDir,
                       const std::string &chosen)
{
    const std::string path = withPdfSuffix(chosen);
    if (insideFolder(path, programDir)) {
        return programFolderRefusal;
    }
    const std::string reason = pdf.isEmpty() ? std::string("empty document") : writeFile(pdf, path);
    if (!reason.empty()) {
        std::fprintf(stderr, "numaro3: cannot write %s: %s\n", path.c_str(), reason.c_str());
        return "ほぞんできませんでした。\r\n" + path;
    }
    return {};
}

} // namespace qtprints
