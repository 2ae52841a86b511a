// The sound module: loaded by the programs on their first sound, so that
// starting them loads no audio library at all.

#include "qtforms/sound/effect_player.h"

extern "C" {

__attribute__((visibility("default"))) void *numaro3_sound_create()
{
    return new qtforms::EffectPlayer;
}

__attribute__((visibility("default"))) void numaro3_sound_play(void *player, const char *path)
{
    static_cast<qtforms::EffectPlayer *>(player)->play(path);
}

__attribute__((visibility("default"))) void numaro3_sound_destroy(void *player)
{
    delete static_cast<qtforms::EffectPlayer *>(player);
}
}
