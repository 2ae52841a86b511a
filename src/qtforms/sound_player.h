#pragma once

#include <QObject>
#include <QString>

#include <string>

namespace qtforms {

// Plays wave files asynchronously. A new sound cuts off the one playing; a
// missing file plays nothing, or the system beep when asked.
//
// The playing itself lives in a module beside the executable
// (libnumaro3_sound.so), loaded on the first sound: the multimedia libraries
// and everything they pull in stay out of the program's start. Without the
// module the program runs silently.
class SoundPlayer : public QObject
{
public:
    SoundPlayer();
    ~SoundPlayer() override;
    void play(const std::string &path, bool defaultSoundFallback);
    // Cuts off the sound playing.
    void stop();

    // Where the module is looked for: beside the executable, then where the
    // build put it.
    static QStringList moduleCandidates();
    bool moduleLoaded() const { return m_player != nullptr; }

private:
    bool load();

    using Create = void *(*)();
    using Play = void (*)(void *, const char *);
    using Destroy = void (*)(void *);

    bool m_tried = false;
    void *m_player = nullptr;
    Play m_play = nullptr;
    Destroy m_destroy = nullptr;
};

} // namespace qtforms
