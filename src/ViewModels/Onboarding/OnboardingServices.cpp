#include "ViewModels/Onboarding/OnboardingServices.h"

#include "Platform/DelayScheduler.h"
#include "Platform/UserDefaults.h"
#include "Services/FullDiskAccessManager.h"
#include "Services/Gui/PermissionCoordinator.h"
#include "Services/Haptics.h"
#include "ViewModels/MainWindowViewModel.h"

namespace tidvex {
namespace {

const OnboardingServices* g_testing = nullptr;

OnboardingServices makeSystemServices()
{
    OnboardingServices s;
    s.hasFullDiskAccess = [] { return FullDiskAccessManager::shared().hasFullDiskAccess(); };
    s.triggerRegistration = [] { FullDiskAccessManager::shared().triggerRegistration(); };
    s.revealAppInFinder = [] { FullDiskAccessManager::shared().revealAppInFinder(); };
    s.resetFullDiskAccess = [] { return FullDiskAccessManager::shared().resetFullDiskAccess(); };
    s.openUrl = &PermissionCoordinator::openSystemAddress;
    // The haptics themselves, never the success sound.
    s.playLevelChange = [] { Haptics::player().performLevelChange(); };
    s.playAlignment = [] { Haptics::player().performAlignment(); };
    // The same one-shot request as the tray's "Scan Now": the main window takes it when it
    // appears.
    s.requestSmartScan = [] { MainWindowViewModel::smartScanFlag().set(true); };
    s.scheduler = &DelayScheduler::main();
    s.defaults = nullptr;  // resolved on each read: tests may point the standard store elsewhere
    return s;
}

}  // namespace

const OnboardingServices& OnboardingServices::current()
{
    if (g_testing)
        return *g_testing;
    static const OnboardingServices system = makeSystemServices();
    return system;
}

UserDefaults& OnboardingServices::settings() const
{
    return defaults ? *defaults : UserDefaults::standard();
}

void OnboardingServices::setForTesting(const OnboardingServices* services)
{
    g_testing = services;
}

}  // namespace tidvex
