#pragma once

#include <string>

namespace tidvex {

// The feedback of a successful clean. There is no haptic hardware on a Linux desktop, so
// the haptic part does nothing by default; the sound comes from the freedesktop sound theme
// when a player for it is installed, and follows "Tidvex.SoundEffects".
class Haptics {
public:
    static constexpr const char* soundEffectsKey = "Tidvex.SoundEffects";
    // The system sound of a successful clean.
    static constexpr const char* successSound = "Glass";

    // What actually makes the feedback; tests install a recording fake.
    class Player {
    public:
        virtual ~Player() = default;
        virtual void performLevelChange() = 0;
        // The alignment pattern (a button that opens settings, a page move); nothing here
        // unless a player makes it.
        virtual void performAlignment() {}
        // Plays a named sound; an unknown name, or no way to play sounds, plays nothing.
        virtual void playSound(const std::string& name) = 0;
    };

    // The level-change haptic, then the success sound unless sound effects are off.
    // Main thread; returns at once.
    static void successWithSound();

    // The setting, read anew on every call: true unless "Tidvex.SoundEffects" holds false.
    static bool soundEnabled();

    // Returns the player in use before.
    static Player* setPlayer(Player* player);
    static Player& player();

    // The freedesktop sound-theme event that stands for a named system sound ("" if none).
    static std::string soundThemeEvent(const std::string& name);

private:
    Haptics() = delete;
};

}  // namespace tidvex
