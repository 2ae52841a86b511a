/*
 * Opens each screen by creating its form through the application and showing it, handing every
 * form this object so that it can open the next one. It holds the shared program state and the
 * print offers that screens such as the settings read. A key handler installed for the whole
 * application toggles quiet mode on any form. The problem screen is picked by the kind of the
 * current topic.
 */
#include "drill/screens/screens.h"

#include "drill/core/app_state.h"
#include "drill/core/settings.h"
#include "drill/core/start_up.h"
#include "drill/generators/topics.h"
#include "drill/problem/frm_mondai1.h"
#include "drill/problem/frm_mondai2.h"
#include "drill/screens/frm_chooser.h"
#include "drill/screens/frm_finale.h"
#include "drill/screens/frm_graph.h"
#include "drill/screens/frm_map.h"
#include "drill/screens/frm_menu.h"
#include "drill/screens/frm_print.h"
#include "drill/screens/frm_saiten1.h"
#include "drill/screens/frm_seiseki1.h"
#include "drill/screens/frm_seiseki2.h"
#include "drill/screens/frm_select.h"
#include "drill/screens/frm_settings.h"
#include "drill/style/screen_style.h"
#include "forms/application.h"

namespace drill {

namespace {

// The problem screen offers "計算用紙" only while this holds.
constexpr bool scratchPapersReady = true;

} // namespace

Screens::Screens(forms::Application &app, AppState &state)
    : m_app(app)
    , m_state(state)
{
    // Installed once, so the quiet-mode key works on whichever form has the keys; every other key
    // is reported as not handled.
    m_app.setKeyHandler([this](forms::Form &, forms::Key key) {
        if (key == forms::Key::QuietMode) {
            toggleQuietMode();
            return true;
        }
        return false;
    });
}

void Screens::toggleQuietMode()
{
    // The setting and the muting of sounds change together, so the two never disagree during this
    // run.
    const bool quiet = !m_state.settings.quietMode;
    m_state.settings.quietMode = quiet;
    m_app.setSoundsMuted(quiet);
    // Kept for the next start when the file can be written; this run keeps
    // the choice either way, and a child at the keys is not troubled with a
    // message about a settings file.
    writeQuietMode(m_state, quiet);
    // Only an open menu is refreshed; when none is found, or the form is of another type, the cast
    // gives null and nothing happens.
    if (auto *menu = dynamic_cast<FrmMenu *>(m_app.findForm("frmMenu"))) {
        menu->showSoundState();
    }
}

void Screens::showMenu()
{
    // Each call creates a fresh form; the caller unloads or hides its own form afterwards, as
    // FrmSettings::cancel does.
    m_app.create<FrmMenu>(*this).show();
}

void Screens::showPlayerSelect()
{
    m_app.create<FrmSelect>(*this).show();
}

void Screens::showChooser()
{
    m_app.create<FrmChooser>(*this).show();
}

void Screens::showScores()
{
    m_app.create<FrmSeiseki1>(*this).show();
}

void Screens::showHistory()
{
    m_app.create<FrmSeiseki2>(*this).show();
}

void Screens::showGraph()
{
    m_app.create<FrmGraph>(*this).show();
}

void Screens::showSettings()
{
    m_app.create<FrmSettings>(*this).show();
}

void Screens::showPrints(forms::Form &opener)
{
    // The opener is captured by reference, so it must stay alive until the print screen calls
    // back; here it is hidden rather than unloaded.
    m_app.create<FrmPrint>(*this, [&opener] { opener.show(); }).show();
    opener.hide();
}

void Screens::showMap()
{
    m_app.create<FrmMap>(*this).show();
}

void Screens::showFinale()
{
    m_app.create<FrmFinale>(*this).show();
}

void Screens::offerLapCertificate(int slot)
{
    // Nothing is offered without a certificate writer, for a slot outside 1 to playerCount, or
    // before the player has finished a lap.
    if (!m_printOffers.lapCertificate || slot < 1 || slot > m_state.playerCount) {
        return;
    }
    const int lap = m_state.players[static_cast<std::size_t>(slot)].Laps;
    if (lap < 1) {
        return;
    }
    if (m_app.messageBox("しょうじょうを ほぞんしますか？\r\n（大人の人と いっしょに やろうね。）",
                         forms::MsgButtons::YesNo, messageTitle)
        != forms::MsgAnswer::Yes) {
        return;
    }
    const std::string message
        = m_printOffers.lapCertificate(slot, trimmedName(m_state.currentPlayerName), lap);
    // An empty message from the writer means there is nothing to report.
    if (!message.empty()) {
        m_app.messageBox(message, forms::MsgButtons::Ok, messageTitle);
    }
}

void Screens::showProblemScreen()
{
    // Fraction topics go to FrmMondai2, every other kind to FrmMondai1.
    if (problemScreenFor(m_state.currentTopic) == ProblemScreen::Fraction) {
        m_app.create<FrmMondai2>(*this).show();
        return;
    }
    m_app.create<FrmMondai1>(*this).show();
}

void Screens::showGrading()
{
    m_app.create<FrmSaiten1>(*this).show();
}

bool Screens::scratchPapersAvailable() const
{
    // Fixed when the program is built, by scratchPapersReady.
    return scratchPapersReady;
}

} // namespace drill
