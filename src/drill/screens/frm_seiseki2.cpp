#include "drill/screens/frm_seiseki2.h"

#include "drill/core/app_state.h"
#include "drill/core/data_files.h"
#include "drill/core/recommend.h"
#include "drill/core/score_texts.h"
#include "drill/core/start_up.h"
#include "drill/generators/topics.h"
#include "drill/screens/screens.h"
#include "drill/style/screen_style.h"
#include "forms/application.h"
#include "forms/clock.h"
#include "platform/numbers.h"
#include "platform/record_file.h"

#include <algorithm>
#include <string>

namespace drill {

FrmSeiseki2::FrmSeiseki2(forms::Application &app, Screens &screens)
    : Form(app, "frmSeiseki2")
    , lblTitle(add<forms::Label>("lblTitle"))
    , lblName(add<forms::Label>("lblName"))
    , msgSeiseki(add<forms::Grid>("msgSeiseki"))
    , cmdPrev(add<forms::Button>("cmdPrev"))
    , cmdNext(add<forms::Button>("cmdNext"))
    , cmdBack(add<forms::Button>("cmdBack"))
    , cmdGraph(add<forms::Button>("cmdGraph"))
    , cmdSaveReport(add<forms::Button>("cmdSaveReport"))
    , cmdSaveCertificates(add<forms::Button>("cmdSaveCertificates"))
    , lblOsusume(*this, "lblOsusume")
    , m_screens(screens)
    , m_state(screens.state())
{
    setCaption(programCaption);

    placeTitle(lblTitle);
    placeLabel(lblName, 480, 600, 5895, 375, "", 13.5);

    msgSeiseki.move(120, 1080, 9375, 5295);
    msgSeiseki.setRows(gridRows);
    msgSeiseki.setCols(gridCols);
    msgSeiseki.setFixedRows(1);
    msgSeiseki.setFixedCols(1);
    msgSeiseki.setTag("1");

    placeButton(cmdPrev, 6480, 45, 1335, 375, "前のページ", 11.25);
    placeButton(cmdNext, 6480, 480, 1335, 375, "次のページ", 11.25);
    placeButton(cmdBack, 7920, 45, 1335, 375, "もどる", 11.25);
    // Under "もどる", beside "次のページ", above the grid.
    placeButton(cmdGraph, 7920, 480, 1335, 375, "グラフ", 11.25);

    cmdNext.onClick = [this] { nextPage(); };
    cmdPrev.onClick = [this] { previousPage(); };
    cmdBack.onClick = [this] { back(); };
    // Esc goes back as well.
    cmdBack.setCancel(true);
    cmdGraph.onClick = [this] {
        m_screens.showGraph();
        unload();
    };

    // Under the grid: the recommendations at the left, a heading and three
    // lines, and the saving at the right, one button above the other.
    for (int i = 0; i <= recommendationPlaces; ++i) {
        forms::Label &line = lblOsusume.add(i);
        placeLabel(line, 120, 6405 + 225 * i, 7080, 225, "", 9,
                   i == 0 ? forms::colors::yellow : forms::colors::white, i == 0);
        line.setVisible(false);
    }
    placeButton(cmdSaveReport, 7275, 6450, 2220, 390, "せいせきを ほぞん", 9.75);
    placeButton(cmdSaveCertificates, 7275, 6885, 2220, 390, "しょうじょうを ほぞん", 9.75);
    cmdSaveReport.onClick = [this] { save(m_screens.printOffers().report); };
    cmdSaveCertificates.onClick = [this] { save(m_screens.printOffers().certificates); };
}

void FrmSeiseki2::onLoad()
{
    layoutScreen();
    lblName.setCaption(trimmedName(m_state.currentPlayerName) + " の せいせきひょう");
    msgSeiseki.setAccessibleName(lblName.caption());
    layoutGrid();

    m_endOfRecords = false;
    m_recordsRead = 0;
    readPage();
    m_pageNumber = 1;
    fillPage();
    cmdNext.setVisible(!m_endOfRecords);
    cmdNext.setEnabled(true);
    cmdPrev.setVisible(false);

    showRecommendations();

    const PrintOffers &offers = m_screens.printOffers();
    const int slot = m_state.currentPlayer;
    const bool lapDone = slot >= 1 && slot <= maxPlayers
        && m_state.players[static_cast<std::size_t>(slot)].Laps > 0;
    cmdSaveReport.setVisible(static_cast<bool>(offers.report));
    cmdSaveCertificates.setVisible(static_cast<bool>(offers.certificates) && lapDone);
}

void FrmSeiseki2::showRecommendations()
{
    // Read only, after the page has been read (which made the file of a
    // player who had none); a file that cannot be read shows none.
    const std::vector<Recommendation> list
        = playerRecommendations(m_state, m_state.currentPlayer, dayOf(app().clock().localNow()))
              .value_or(std::vector<Recommendation> {});
    lblOsusume(0).setCaption("おすすめの れんしゅう");
    lblOsusume(0).setVisible(!list.empty());
    for (int i = 1; i <= recommendationPlaces; ++i) {
        const bool shown = i <= static_cast<int>(list.size());
        const Recommendation *r = shown ? &list[static_cast<std::size_t>(i - 1)] : nullptr;
        lblOsusume(i).setCaption(r ? recommendLine(i - 1, *r, topicName(r->topic)) : "");
        lblOsusume(i).setVisible(shown);
    }
}

bool FrmSeiseki2::onCloseRequest()
{
    back();
    return false;
}

void FrmSeiseki2::layoutGrid()
{
    // Set after layoutScreen, which would otherwise scale it with the display.
    msgSeiseki.setFontSize(9);
    msgSeiseki.setCellVCenter(true);

    // Shares of the grid's own width; the topic name takes what the others
    // leave.
    const int w = msgSeiseki.width();
    const int h = msgSeiseki.height();
    const int percent[gridCols] = {5, 0, 5, 7, 9, 5, 7, 5};
    for (int c = 0; c < gridCols; ++c) {
        msgSeiseki.setColWidth(c, w * percent[c] / 100);
    }
    msgSeiseki.setColWidth(1, w - w * 44 / 100);
    const int rowHeight = static_cast<int>(platform::roundHalfEven(h / double(gridRows)));
    for (int r = 0; r < gridRows; ++r) {
        msgSeiseki.setRowHeight(r, rowHeight);
    }

    // The topic name reads from the left, the numbers line up on the right,
    // mode and mark stand in the middle.
    for (int r = 0; r < gridRows; ++r) {
        for (int c = 0; c < gridCols; ++c) {
            forms::Alignment a = forms::Alignment::Right;
            if (r == 0 || c == 3 || c == 7) {
                a = forms::Alignment::Center;
            } else if (c == 1) {
                a = forms::Alignment::Left;
            }
            msgSeiseki.setCellAlignment(r, c, a);
        }
    }

    msgSeiseki.setRedraw(false);
    const char *headings[gridCols]
        = {"No", "もんだいのしゅるい", "ﾚﾍﾞﾙ", "モード", "べんきょうした日", "点数", "時間", "○×"};
    for (int c = 0; c < gridCols; ++c) {
        msgSeiseki.setTextMatrix(0, c, headings[c]);
    }
    msgSeiseki.setRedraw(true);
}

void FrmSeiseki2::readPage()
{
    m_pageRecords.fill(StudyRecord {});

    platform::RecordFile file;
    int n = m_recordsRead;
    int read = 0;
    bool ended = true;
    // Opening creates the file of a player who has none yet, so a missing
    // file reads as an empty history.
    if (file.open(dataPath(m_state, recordFileName(m_state.currentPlayer)), StudyRecord::length)) {
        ended = false;
        while (read < perPage) {
            const auto bytes = file.read(n + 1);
            if (!bytes) {
                ended = true;
                break;
            }
            ++n;
            ++read;
            if (auto record = StudyRecord::decode(*bytes)) {
                m_pageRecords[static_cast<std::size_t>(read)] = *record;
            }
        }
        file.close();
    }
    m_endOfRecords = ended;
    m_recordsRead = n;
}

void FrmSeiseki2::fillPage()
{
    msgSeiseki.setRedraw(false);
    for (int r = 1; r < gridRows; ++r) {
        for (int c = 0; c < gridCols; ++c) {
            msgSeiseki.setTextMatrix(r, c, "");
        }
    }

    // A page that ends the file holds its remainder; a full page ten rows,
    // unless nothing was read at all.
    int rows = m_recordsRead % perPage;
    if (rows == 0) {
        rows = m_recordsRead > 0 && !m_endOfRecords ? perPage : 0;
    }
    for (int i = 1; i <= rows; ++i) {
        const StudyRecord &record = m_pageRecords[static_cast<std::size_t>(i)];
        msgSeiseki.setTextMatrix(i, 0, historyNumberText(i + perPage * (m_pageNumber - 1)));
        msgSeiseki.setTextMatrix(i, 1, topicName(record.Topic));
        msgSeiseki.setTextMatrix(i, 2, platform::decimal(record.Topic));
        msgSeiseki.setTextMatrix(i, 3, historyModeText(record));
        msgSeiseki.setTextMatrix(i, 4, record.Stamp.substr(0, 8));
        msgSeiseki.setTextMatrix(i, 5, historyScoreText(record));
        msgSeiseki.setTextMatrix(i, 6, historyTimeText(record.ElapsedSeconds));
        msgSeiseki.setTextMatrix(i, 7, historyMarkText(record));
    }
    msgSeiseki.setRedraw(true);
}

void FrmSeiseki2::nextPage()
{
    ++m_pageNumber;
    m_recordsRead = perPage * (m_pageNumber - 1);
    readPage();
    fillPage();
    cmdPrev.setVisible(true);
    cmdPrev.setEnabled(true);
    if (m_endOfRecords) {
        cmdNext.setVisible(false);
    }
}

void FrmSeiseki2::previousPage()
{
    --m_pageNumber;
    m_recordsRead = std::max(0, perPage * (m_pageNumber - 1));
    readPage();
    fillPage();
    cmdNext.setVisible(true);
    cmdNext.setEnabled(true);
    if (m_pageNumber == 1) {
        cmdPrev.setVisible(false);
    }
}

void FrmSeiseki2::save(const std::function<std::string(int, const std::string &)> &offer)
{
    if (!offer) {
        return;
    }
    // The player as this screen shows it: the slot and the name above the
    // table.
    const std::string message
        = offer(m_state.currentPlayer, trimmedName(m_state.currentPlayerName));
    if (!message.empty()) {
        app().messageBox(message, forms::MsgButtons::Ok, messageTitle);
    }
}

void FrmSeiseki2::back()
{
    m_screens.showScores();
    unload();
}

} // namespace drill
