#pragma once

#include <QObject>

#include <map>
#include <string>

class QSoundEffect;

namespace qtforms {

// Plays wave files without waiting. A new sound cuts off the one playing; a
// missing file plays nothing, or the system beep when asked. The effects are
// made on first use (so that starting the program loads no audio), and kept.
class SoundPlayer : public QObject
{
public:
    SoundPlayer();
    ~SoundPlayer() override;
    void play(const std::string &path, bool defaultSoundFallback);

private:
    std::map<std::string, QSoundEffect *> m_effects;
    QSoundEffect *m_playing = nullptr;
};

} // namespace qtforms
