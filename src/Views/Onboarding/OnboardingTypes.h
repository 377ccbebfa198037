/*
 * Makes three view models available to QML through empty wrapper structs, which carry the
 * registration macros in place of the view model classes.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ViewModels/Onboarding/FDADemoViewModel.h"
#include "ViewModels/Onboarding/OnboardingViewModel.h"
#include "ViewModels/Onboarding/ReadySceneViewModel.h"

namespace tidvex {

// The onboarding screens' view models, each made by its screen.
struct OnboardingViewModelForeign {
    // Gives the struct the static meta-object that holds the registration data below.
    Q_GADGET
    QML_FOREIGN(tidvex::OnboardingViewModel)
    QML_NAMED_ELEMENT(OnboardingViewModel)
};

struct FDADemoViewModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::FDADemoViewModel)
    QML_NAMED_ELEMENT(FDADemoViewModel)
};

struct ReadySceneViewModelForeign {
    Q_GADGET
    QML_FOREIGN(tidvex::ReadySceneViewModel)
    QML_NAMED_ELEMENT(ReadySceneViewModel)
};

}  // namespace tidvex
