#pragma once

#include "forms/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace forms {

// What the runtime needs from the world outside: the Qt backend implements it
// with real windows, the test harness with scripted answers and logs.
class Host
{
public:
    virtual ~Host() = default;

    // Handles pending input and repaints (the backend brings its windows in
    // line with the forms first). The runtime runs its own due timers after.
    virtual void processEvents() = 0;

    // A modal message box; returns the button pressed.
    virtual MsgAnswer messageBox(std::string_view title, std::string_view text, MsgButtons buttons)
        = 0;
    // The open message box, if any (for the automation channel).
    struct OpenMessageBox
    {
        std::string title;
        std::string text;
        MsgButtons buttons = MsgButtons::Ok;
    };
    virtual std::optional<OpenMessageBox> openMessageBox() const { return std::nullopt; }
    // Presses a button of the open message box; false when none is open or it
    // has no such button.
    virtual bool answerMessageBox(MsgAnswer) { return false; }

    // Plays a wave file asynchronously; a new sound cuts off the one playing.
    // A missing file plays nothing, or the system's default sound when
    // defaultSoundFallback is set.
    virtual void playSound(const std::string &path, bool defaultSoundFallback) = 0;
    // Cuts off the sound playing, if any (the quiet mode was switched on).
    virtual void stopSound() { }

    // Opens the help file at a topic (0: contents).
    virtual void showHelp(const std::string &helpFile, int topic) = 0;

    // Screen size in twips and twips per pixel (15 at 96 dpi).
    struct ScreenMetrics
    {
        int widthTwips = 1920 * 15;
        int heightTwips = 1080 * 15;
        double twipsPerPixel = 15;
    };
    virtual ScreenMetrics screenMetrics() const { return {}; }

    // The program has ended: leave the event loop.
    virtual void quit() = 0;

    // The set of forms or controls changed (the backend syncs its windows
    // after every event anyway; this lets it schedule that).
    virtual void changed() { }
    // The earliest due timer moved; the backend wakes the runtime then.
    virtual void timersChanged() { }
};

} // namespace forms
