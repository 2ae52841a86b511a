/*
 * Plays sounds through a module loaded at run time: load tries each candidate once, binds its
 * three C entry points and makes one player, which play and stop then drive and the destructor
 * frees.
 */
#include "qtforms/sound_player.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibrary>

namespace qtforms {

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer()
{
    if (m_player && m_destroy) {
        m_destroy(m_player);
    }
}

QStringList SoundPlayer::moduleCandidates()
{
    QStringList candidates {QCoreApplication::applicationDirPath() + "/libnumaro3_sound.so"};
#ifdef NUMARO_SOUND_MODULE_PATH
    candidates << QStringLiteral(NUMARO_SOUND_MODULE_PATH);
#endif
    return candidates;
}

bool SoundPlayer::load()
{
    // Only one attempt per run: after a failure every later sound is silent without searching
    // again.
    if (m_tried) {
        return m_player != nullptr;
    }
    m_tried = true;
    for (const QString &candidate : moduleCandidates()) {
        if (!QFileInfo::exists(candidate)) {
            continue;
        }
        // The module stays loaded for the rest of the run.
        QLibrary library(candidate);
        auto create = reinterpret_cast<Create>(library.resolve("numaro3_sound_create"));
        m_play = reinterpret_cast<Play>(library.resolve("numaro3_sound_play"));
        m_destroy = reinterpret_cast<Destroy>(library.resolve("numaro3_sound_destroy"));
        // All three must resolve; a candidate missing one is passed over for the next.
        if (create && m_play && m_destroy) {
            m_player = create();
            return m_player != nullptr;
        }
    }
    return false;
}

void SoundPlayer::stop()
{
    if (m_player) {
        // An empty path makes the module stop the sound without starting one.
        m_play(m_player, "");
    }
}

void SoundPlayer::play(const std::string &path, bool defaultSoundFallback)
{
    // Checked before load, so a missing file never loads the module.
    const bool exists = QFileInfo(QString::fromStdString(path)).isFile();
    if (!exists) {
        // A missing file still cuts off the sound playing.
        if (m_player) {
            m_play(m_player, "");
        }
        if (defaultSoundFallback) {
            QApplication::beep();
        }
        return;
    }
    if (load()) {
        m_play(m_player, path.c_str());
    }
}

} // namespace qtforms
