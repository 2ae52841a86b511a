#pragma once

#include <QObject>

#include <map>
#include <string>

class QSoundEffect;

namespace qtforms {

// Plays wave files through the multimedia module without waiting. A new
// sound cuts off the one playing. The effects are made on first use and
// kept, so a key pressed again plays at once.
class EffectPlayer : public QObject
{
public:
    EffectPlayer();
    ~EffectPlayer() override;
    // Plays an existing wave file; an empty path only stops the sound playing.
    void play(const std::string &path);

private:
    std::map<std::string, QSoundEffect *> m_effects;
    QSoundEffect *m_playing = nullptr;
};

} // namespace qtforms
