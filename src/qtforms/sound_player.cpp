#include "qtforms/sound_player.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace qtforms {

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::play(const std::string &path, bool defaultSoundFallback)
{
    if (m_playing) {
        m_playing->stop();
        m_playing = nullptr;
    }
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile()) {
        if (defaultSoundFallback) {
            QApplication::beep();
        }
        return;
    }
    QSoundEffect *&effect = m_effects[path];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(file));
    }
    // Played once loaded when the file is still loading.
    effect->play();
    m_playing = effect;
}

} // namespace qtforms
