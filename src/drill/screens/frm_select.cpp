/*
 * Picks the player who is about to study and starts an exam or a practice drill. The player's
 * option buttons are shown and captioned on load. The exam and practice buttons both go through
 * pickPlayer first. pickPlayer sets currentPlayer, the name, the next topic and clears reviewMode.
 * exam and practice then set the drill's mode, pass mark and time limit, and open the map or the
 * topic chooser.
 */
#include "drill/screens/frm_select.h"

#include "drill/core/data_files.h"
#include "drill/core/start_up.h"
#include "drill/screens/screens.h"
#include "drill/style/screen_style.h"

namespace drill {

FrmSelect::FrmSelect(forms::Application &app, Screens &screens)
    : Form(app, "frmSelect")
    , lblTitle(add<forms::Label>("lblTitle"))
    , lblPrompt(add<forms::Label>("lblPrompt"))
    , fraPlayers(add<forms::Frame>("fraPlayers"))
    , optPlayer(*this, "optPlayer")
    , cmdExam(add<forms::Button>("cmdExam"))
    , cmdPractice(add<forms::Button>("cmdPractice"))
    , cmdBack(add<forms::Button>("cmdBack"))
    , m_screens(screens)
    , m_state(screens.state())
{
    setCaption(programCaption);

    placeLabel(lblTitle, 600, 240, 4575, 495, messageTitle, 18, forms::colors::yellow);
    placeLabel(lblPrompt, 1680, 960, 6375, 375, "勉強する人をえらんでください。", 13.5);

    fraPlayers.move(1920, 1440, 6015, 3615);
    fraPlayers.setAccessibleName("勉強する人");
    fraPlayers.setForeColor(forms::colors::white);
    fraPlayers.setTag("1");
    // There is one option per possible slot, all hidden; option i stands for slot i+1.
    for (int i = 0; i < maxPlayers; ++i) {
        forms::OptionButton &option = optPlayer.add(i);
        option.setContainer(&fraPlayers);
        option.move(840, 360 + 600 * i, 4335, 495);
        option.setForeColor(forms::colors::white);
        option.setFontSize(13.5);
        option.setFontBold(true);
        option.setTag("1");
        option.setVisible(false);
    }

    auto button = [](forms::Button &b, int left, const char *caption) {
        placeButton(b, left, 5760, 1455, 495, caption, 12);
    };
    button(cmdExam, 3720, "しけん");
    button(cmdPractice, 5400, "れんしゅう");
    button(cmdBack, 7110, "もどる");
    // Esc presses "れんしゅう".
    cmdPractice.setCancel(true);

    cmdExam.onClick = [this] { exam(); };
    cmdPractice.onClick = [this] { practice(); };
    cmdBack.onClick = [this] { back(); };
}

void FrmSelect::onLoad()
{
    layoutScreen();
    // Only options for slots 1 to playerCount are shown; the rest stay hidden.
    for (int s = 1; s <= m_state.playerCount; ++s) {
        forms::OptionButton &option = optPlayer(s - 1);
        option.setCaption(playerNameText(m_state.players[static_cast<std::size_t>(s)]));
        option.setVisible(true);
    }
}

bool FrmSelect::onCloseRequest()
{
    back();
    return false;
}

bool FrmSelect::pickPlayer()
{
    int slot = 0;
    // The first checked option gives the slot. If none is checked, a message is shown and false is
    // returned, which stops both exam and practice.
    for (int s = 1; s <= m_state.playerCount; ++s) {
        if (optPlayer(s - 1).value()) {
            slot = s;
            break;
        }
    }
    if (slot == 0) {
        msgBox("勉強する人をえらんでください。", forms::MsgButtons::Ok, programCaption);
        return false;
    }
    const PlayerRecord &player = m_state.players[static_cast<std::size_t>(slot)];
    m_state.currentPlayer = slot;
    m_state.currentPlayerName = playerNameText(player);
    // The topic after the one passed last; after the last position of the
    // order (possible when topic 40 was moved away from it) the order starts
    // again at position 1.
    int next = orderPosition(m_state, player.Progress) + 1;
    if (next > topicCount) {
        next = 1;
    }
    // topicOrder is indexed by position, 1 to topicCount. With Progress at position 5, the drill's
    // topic is the one at position 6.
    m_state.currentTopic = m_state.topicOrder[static_cast<std::size_t>(next)].Topic;
    // Cleared so the new drill is not taken as the review of a previous one.
    m_state.reviewMode = false;
    return true;
}

void FrmSelect::exam()
{
    if (!pickPlayer()) {
        return;
    }
    // The map is opened with mapVisit 1; grading sets 2 after a full-marks exam.
    m_state.mapVisit = 1;
    m_state.drillMode = DrillMode::Exam;
    // The settings are copied into the drill's own fields, which grading compares the score
    // against.
    m_state.drillPassMark = m_state.settings.passMark;
    m_state.drillTimeLimit = m_state.settings.limitTime;
    m_screens.showMap();
    unload();
}

void FrmSelect::practice()
{
    if (!pickPlayer()) {
        return;
    }
    // Practice whose topic is not chosen yet.
    m_state.drillMode = DrillMode::None;
    m_state.drillPassMark = m_state.settings.passMark;
    m_state.drillTimeLimit = m_state.settings.limitTime;
    m_screens.showChooser();
    unload();
}

void FrmSelect::back()
{
    m_screens.showMenu();
    unload();
}

} // namespace drill
