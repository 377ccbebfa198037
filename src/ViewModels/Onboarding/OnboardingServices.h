#pragma once

#include <QString>
#include <functional>

namespace tidvex {

class DelayScheduler;
class UserDefaults;

// What the first-run pages ask of the outside world: the access probe and the few system
// actions that go with it, the haptics, the clock for their delays and the settings store
// (the one-time confetti flag). The pages are created by QML without arguments, so they
// take the process-wide set; tests install one on fakes.
struct OnboardingServices {
    std::function<bool()> hasFullDiskAccess;
    std::function<void()> triggerRegistration;
    std::function<void()> revealAppInFinder;
    std::function<bool()> resetFullDiskAccess;
    std::function<void(const QString& url)> openUrl;
    std::function<void()> playLevelChange;
    std::function<void()> playAlignment;
    // Asks the main window to run a Smart Scan as it comes on screen (Start with access).
    std::function<void()> requestSmartScan;
    DelayScheduler* scheduler = nullptr;
    UserDefaults* defaults = nullptr;  // null: UserDefaults::standard() at each use

    UserDefaults& settings() const;

    // The set in use: FullDiskAccessManager::shared(), the desktop's URL opener, the haptic
    // player, the main-thread scheduler and the standard settings, unless a test installed
    // its own.
    static const OnboardingServices& current();
    // Installs `services` for tests; nullptr goes back to the real ones.
    static void setForTesting(const OnboardingServices* services);
};

}  // namespace tidvex
