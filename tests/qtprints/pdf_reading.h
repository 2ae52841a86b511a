#pragma once

// Running the programs and reading their PDFs back with poppler's tools, as
// a reader of the pages gets them.

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pdfreading {

struct Finished
{
    int status = -1;
    QString out;
    QString err;
};

// A program run to its end; env adds or (with an empty value) removes
// variables.
inline Finished run(const QString &program, const QStringList &args,
                    const std::vector<std::pair<QString, QString>> &env = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : env) {
        if (value.isEmpty()) {
            environment.remove(name);
        } else {
            environment.insert(name, value);
        }
    }
    process.setProcessEnvironment(environment);
    process.start(program, args);
    Finished result;
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << program.toStdString()
                      << " did not finish: " << process.errorString().toStdString();
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

inline Finished numaro3(const QStringList &args,
                        const std::vector<std::pair<QString, QString>> &env = {})
{
    return run(QStringLiteral(NUMARO3_PATH), args, env);
}

// A poppler tool; it must be there (tools/dev.sh installs poppler-utils).
inline QString poppler(const QString &tool, const QStringList &args)
{
    const Finished r = run(tool, args);
    EXPECT_EQ(r.status, 0) << tool.toStdString() << " " << args.join(' ').toStdString() << ": "
                           << r.err.toStdString();
    return r.out;
}

// Blanks of any kind as one space, none at the ends: the reader gives the
// gaps of the page as it sees them.
inline std::string normal(const QString &text)
{
    QString s = text;
    s.replace(QChar(0x3000), u' ');
    return s.simplified().toStdString();
}

inline std::string normal(const std::string &text)
{
    return normal(QString::fromStdString(text));
}

// The lines of a text read with its layout, normalised, the empty ones left
// out.
inline std::vector<std::string> lines(const QString &text)
{
    std::vector<std::string> result;
    for (const QString &line : text.split(u'\n')) {
        std::string n = normal(line);
        if (!n.empty()) {
            result.push_back(n);
        }
    }
    return result;
}

inline int pageCount(const QString &pdf)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch m = pages.match(poppler(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

inline QString pageText(const QString &pdf, int page, const QStringList &crop = {})
{
    QStringList args = {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                        QStringLiteral("-l"), QString::number(page)};
    args << crop << pdf << QStringLiteral("-");
    return poppler(QStringLiteral("pdftotext"), args);
}

struct Word
{
    double x0, y0, x1, y1;
    std::string text;
};

// The words of every page with their boxes, as the reader places them.
inline std::vector<std::vector<Word>> words(const QString &pdf, double *width, double *height)
{
    const QString html
        = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<std::vector<Word>> pages;
    const QRegularExpression pageTag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    const QRegularExpression wordTag(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">(.*)</word>"));
    for (const QString &line : html.split(u'\n')) {
        if (const auto m = pageTag.match(line); m.hasMatch()) {
            *width = m.captured(1).toDouble();
            *height = m.captured(2).toDouble();
            pages.emplace_back();
        } else if (const auto w = wordTag.match(line); w.hasMatch() && !pages.empty()) {
            pages.back().push_back({w.captured(1).toDouble(), w.captured(2).toDouble(),
                                    w.captured(3).toDouble(), w.captured(4).toDouble(),
                                    w.captured(5).toStdString()});
        }
    }
    return pages;
}

// No word lies over another, and every word lies within the page's margins.
inline void expectNothingOverlaps(const QString &pdf, int pageCount)
{
    double width = 0;
    double height = 0;
    const auto pages = words(pdf, &width, &height);
    ASSERT_EQ(static_cast<int>(pages.size()), pageCount);
    constexpr double slack = 0.5; // points
    constexpr double margin = 28; // 10 mm
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const std::vector<Word> &ws = pages[page];
        ASSERT_FALSE(ws.empty());
        for (std::size_t i = 0; i < ws.size(); ++i) {
            const Word &a = ws[i];
            EXPECT_GE(a.x0, margin) << a.text;
            EXPECT_LE(a.x1, width - margin) << a.text;
            EXPECT_GE(a.y0, margin) << a.text;
            EXPECT_LE(a.y1, height - margin) << a.text;
            for (std::size_t j = i + 1; j < ws.size(); ++j) {
                const Word &b = ws[j];
                const bool apart = a.x1 <= b.x0 + slack || b.x1 <= a.x0 + slack
                    || a.y1 <= b.y0 + slack || b.y1 <= a.y0 + slack;
                EXPECT_TRUE(apart) << "page " << page + 1 << ": \"" << a.text << "\" and \""
                                   << b.text << "\" overlap";
            }
        }
    }
}

// Every font of the document is embedded, a Japanese one among them.
inline void expectFontsEmbedded(const QString &pdf)
{
    const QString listing = poppler(QStringLiteral("pdffonts"), {pdf});
    int fonts = 0;
    bool japanese = false;
    bool pastHeader = false;
    for (const QString &line : listing.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("---"))) {
            pastHeader = true;
            continue;
        }
        if (!pastHeader) {
            continue;
        }
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(fields.size(), 7) << line.toStdString();
        EXPECT_EQ(fields[fields.size() - 5], QStringLiteral("yes")) << line.toStdString();
        japanese = japanese || line.contains(QStringLiteral("Gothic"))
            || line.contains(QStringLiteral("CJK"));
        ++fonts;
    }
    EXPECT_GT(fonts, 0);
    EXPECT_TRUE(japanese) << listing.toStdString();
}

} // namespace pdfreading
