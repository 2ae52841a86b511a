// After saving: the prints screen's "PDFで保存" through the real saving of a
// worksheet, the place chosen by the test as the adult would in the file
// dialog. A file written is said, once, with its whole path; giving up says
// nothing; a file that cannot be written keeps its own message.

#include "drill/screens/screen_test.h"
#include "support/temp_dir.h"

#include "qtprints/saving.h"
#include "qtprints/worksheet_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char *prints = "frmPrint";
constexpr const char *title = "ヌマロになれるかな!?";

TEST(SavedMessage, ASavedWorksheetSaysWhereItWasSaved)
{
    const testsupport::TempDir out;
    // A folder where no file can be made, not even by root.
    const std::string unwritable = "/proc/numaro-saved.pdf";
    struct Case
    {
        const char *name;
        std::string chosen; // what the dialog gives; empty: given up
        std::string written; // the file made; empty: none
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"saved",
         out.file("sheet.pdf"),
         out.file("sheet.pdf"),
         {"ほぞんしました。\r\n" + out.file("sheet.pdf")}},
        {"saved, .pdf added",
         out.file("おさらい"),
         out.file("おさらい.pdf"),
         {"ほぞんしました。\r\n" + out.file("おさらい.pdf")}},
        {"given up", "", "", {}},
        {"cannot be written", unwritable, "", {"ほぞんできませんでした。\r\n" + unwritable}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::DrillHarness h;
        int asked = 0;
        drill::PrintOffers offers;
        offers.saveWorksheet = [&](const drill::WorksheetRequest &request) {
            return qtprints::saveWorksheet(
                h.programDir().path(), request,
                [&](const QString &, const QString &) {
                    ++asked;
                    return c.chosen;
                },
                [&](const std::string &refusal) { ADD_FAILURE() << "told " << refusal; });
        };
        h.screens.setPrintOffers(offers);
        h.screens.showSettings();
        h.click("frmSettings", "\"プリント\"");
        ASSERT_TRUE(h.formVisible(prints));
        h.takeMessages();
        for (std::size_t i = 0; i < c.said.size(); ++i) {
            h.host().expectMessage();
        }
        h.click(prints, "\"PDFで保存\"");
        std::vector<std::string> said;
        for (const auto &m : h.takeMessages()) {
            EXPECT_EQ(m.title, title);
            said.push_back(m.text);
        }
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(asked, 1);
        if (!c.written.empty()) {
            ASSERT_TRUE(std::filesystem::is_regular_file(c.written));
            EXPECT_GT(std::filesystem::file_size(c.written), 0u);
            std::filesystem::remove(c.written);
        }
        EXPECT_TRUE(std::filesystem::is_empty(out.path()));
        EXPECT_TRUE(h.formVisible(prints));
    }
}

TEST(SavedMessage, TheWordsAndThePath)
{
    EXPECT_EQ(qtprints::savedMessage("/home/sensei/プリント/かけ算_10もん.pdf"),
              "ほぞんしました。\r\n/home/sensei/プリント/かけ算_10もん.pdf");
}

} // namespace
