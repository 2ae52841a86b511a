/*
 * Keeps one QSoundEffect per path, owned by the player, and stops the last one started before each
 * new sound.
 */
#include "qtforms/sound/effect_player.h"

#include <QSoundEffect>
#include <QUrl>

namespace qtforms {

EffectPlayer::EffectPlayer() = default;
EffectPlayer::~EffectPlayer() = default;

void EffectPlayer::play(const std::string &path)
{
    if (m_playing) {
        m_playing->stop();
        m_playing = nullptr;
    }
    if (path.empty()) {
        return;
    }
    // A reference into the map, so an effect made here stays stored under its path.
    QSoundEffect *&effect = m_effects[path];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
    // Played once loaded when the file is still loading.
    effect->play();
    m_playing = effect;
}

} // namespace qtforms
