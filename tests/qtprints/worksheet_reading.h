#pragma once

// A worksheet's PDF read back with poppler's tools, against the sheet the
// generators make for its seed.

#include "pdf_reading.h"

#include "drill/prints/worksheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pdfreading {

struct Sheet
{
    drill::Worksheet expected;
    QString pdf;
    int pages = 0;
    int firstAnswerPage = 0; // 0: none
};

// The sheet's pages read from pdf: how many, and where the answers begin.
inline Sheet readSheet(const drill::Worksheet &expected, const QString &pdf)
{
    Sheet sheet;
    sheet.expected = expected;
    sheet.pdf = pdf;
    sheet.pages = pageCount(pdf);
    for (int page = 1; page <= sheet.pages; ++page) {
        const std::vector<std::string> text = lines(pageText(pdf, page));
        if (!text.empty() && text.front().rfind("こたえ", 0) == 0) {
            sheet.firstAnswerPage = page;
            break;
        }
    }
    return sheet;
}

// What the page shows of a problem, line by line, as read with its layout:
// the fractions' numerators above its first line and their denominators
// below, the text's lines, the figure's words (the bar graph's scale, the
// triangle's names), the words of its answer area.
inline std::vector<std::string> expectedLines(const drill::WorksheetProblem &p)
{
    std::vector<std::string> want;
    std::string numerators;
    std::string denominators;
    for (const drill::InlineFraction &f : p.fractions) {
        numerators += std::to_string(f.numerator) + " ";
        denominators += std::to_string(f.denominator) + " ";
    }
    if (!p.fractions.empty()) {
        want.push_back(normal(numerators));
    }
    want.push_back("(" + std::to_string(p.number) + ") " + normal(p.lines.front()));
    if (!p.fractions.empty()) {
        want.push_back(normal(denominators));
    }
    for (std::size_t i = 1; i < p.lines.size(); ++i) {
        want.push_back(normal(p.lines[i]));
    }
    if (p.barGraph) {
        std::string scale;
        for (const std::string &label : p.barGraph->scale) {
            scale += label + " ";
        }
        want.push_back(normal(scale));
    }
    if (p.triangle) {
        want.push_back(p.choices[0] + " " + p.choices[2]);
        want.push_back(p.choices[1] + " " + p.choices[3]);
    }
    std::string words;
    for (const drill::AnswerPiece &piece : p.answerArea) {
        words += piece.text + " ";
    }
    if (!normal(words).empty()) {
        want.push_back(normal(words));
    }
    return want;
}

// Every problem of the sheet, in order, on its problem pages exactly as it
// is made, with nothing between its lines.
inline void expectProblems(const Sheet &sheet)
{
    std::vector<std::string> read;
    const int last = sheet.firstAnswerPage ? sheet.firstAnswerPage - 1 : sheet.pages;
    for (int page = 1; page <= last; ++page) {
        for (std::string &line : lines(pageText(sheet.pdf, page))) {
            read.push_back(std::move(line));
        }
    }
    std::size_t at = 0;
    for (const drill::WorksheetProblem &p : sheet.expected.problems) {
        const std::vector<std::string> want = expectedLines(p);
        const std::string number = "(" + std::to_string(p.number) + ") ";
        while (at < read.size() && read[at].rfind(number, 0) != 0) {
            ++at;
        }
        ASSERT_LT(at, read.size()) << "problem " << p.number << " not found: " << p.text;
        std::size_t from = p.fractions.empty() ? at : at - 1;
        for (const std::string &line : want) {
            ASSERT_LT(from, read.size());
            EXPECT_EQ(read[from], line) << "problem " << p.number << " of topic " << p.topic;
            ++from;
        }
        at = from;
    }
}

// The answer pages: two columns, each answer under its problem's number as
// the grading table writes it, line by line.
inline void expectAnswers(const Sheet &sheet)
{
    ASSERT_GT(sheet.firstAnswerPage, 0);
    std::vector<std::string> read;
    for (int page = sheet.firstAnswerPage; page <= sheet.pages; ++page) {
        // Each column alone, between the heading and the page number.
        for (const char *x : {"0", "296"}) {
            const QStringList crop
                = {QStringLiteral("-x"), QString::fromLatin1(x), QStringLiteral("-y"),
                   QStringLiteral("70"), QStringLiteral("-W"),   QStringLiteral("296"),
                   QStringLiteral("-H"), QStringLiteral("700")};
            for (std::string &line : lines(pageText(sheet.pdf, page, crop))) {
                read.push_back(std::move(line));
            }
        }
    }
    std::vector<std::string> want;
    for (const drill::WorksheetProblem &p : sheet.expected.problems) {
        const std::vector<std::string> answer = drill::splitLines(p.answer);
        want.push_back("(" + std::to_string(p.number) + ") " + normal(answer.front()));
        for (std::size_t i = 1; i < answer.size(); ++i) {
            want.push_back(normal(answer[i]));
        }
    }
    EXPECT_EQ(read, want);
}

// Every page says which of the problem pages or of the answer pages it is,
// and of how many; and it carries the sheet's number at its left.
inline void expectPageNumbers(const Sheet &sheet)
{
    const std::string number = "No. " + drill::sheetNumber(sheet.expected.request);
    const int problemPages = sheet.firstAnswerPage ? sheet.firstAnswerPage - 1 : sheet.pages;
    const int answerPages = sheet.pages - problemPages;
    for (int page = 1; page <= sheet.pages; ++page) {
        const std::vector<std::string> text = lines(pageText(sheet.pdf, page));
        ASSERT_FALSE(text.empty());
        const std::string footer = page <= problemPages
            ? "もんだい " + std::to_string(page) + " / " + std::to_string(problemPages)
            : "こたえ " + std::to_string(page - problemPages) + " / " + std::to_string(answerPages);
        EXPECT_EQ(text.back(), number + " " + footer) << "page " << page;
    }
}

// The score box's word てん stands at the top right of the first page, when
// that is a page of problems, and on no other page.
inline void expectScoreBoxOnTheFirstPage(const Sheet &sheet)
{
    double width = 0;
    double height = 0;
    const auto pages = words(sheet.pdf, &width, &height);
    ASSERT_EQ(static_cast<int>(pages.size()), sheet.pages);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        int anywhere = 0;
        int topRight = 0;
        for (const Word &w : pages[page]) {
            if (w.text == "てん") {
                ++anywhere;
                topRight += w.x0 > width * 0.75 && w.y1 < height * 0.15 ? 1 : 0;
            }
        }
        const int want = page == 0 && sheet.firstAnswerPage != 1 ? 1 : 0;
        EXPECT_EQ(anywhere, want) << "page " << page + 1;
        EXPECT_EQ(topRight, want) << "page " << page + 1;
    }
}

// How many problems each problem page holds, by their numbers.
inline std::vector<int> problemsOnPages(const Sheet &sheet)
{
    static const QRegularExpression number(QStringLiteral("^\\(\\d+\\) "));
    std::vector<int> counts;
    const int last = sheet.firstAnswerPage ? sheet.firstAnswerPage - 1 : sheet.pages;
    for (int page = 1; page <= last; ++page) {
        int count = 0;
        for (const std::string &line : lines(pageText(sheet.pdf, page))) {
            count += number.match(QString::fromStdString(line)).hasMatch() ? 1 : 0;
        }
        counts.push_back(count);
    }
    return counts;
}

} // namespace pdfreading
