/*
 * Runs a one-time effect on a timer: appeared() shows the layer and schedules startConfetti(),
 * disappeared() cancels it while it still waits. The optional work handle marks a pending start,
 * so a repeated appeared() schedules nothing twice. The stored flag is written only in
 * startConfetti(), so a cancelled start can be tried again later.
 */
#include "ViewModels/Onboarding/ReadySceneViewModel.h"

#include <QPointer>

#include "Platform/UserDefaults.h"

namespace tidvex {

using namespace std::chrono_literals;

ReadySceneViewModel::ReadySceneViewModel(QObject* parent)
    : ReadySceneViewModel(OnboardingServices::current(), parent)
{
}

ReadySceneViewModel::ReadySceneViewModel(OnboardingServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
}

ReadySceneViewModel::~ReadySceneViewModel()
{
    // Takes the pending work off the scheduler, which can outlive this object.
    disappeared();
}

DelayScheduler& ReadySceneViewModel::scheduler() const
{
    return m_services.scheduler ? *m_services.scheduler : DelayScheduler::main();
}

bool ReadySceneViewModel::hasSeenConfetti() const
{
    return m_services.settings().boolValue(QString::fromLatin1(hasSeenConfettiKey)).value_or(false);
}

void ReadySceneViewModel::appeared()
{
    if (hasSeenConfetti() || m_confettiWork)
        return;
    if (!m_confettiLayerShown) {
        m_confettiLayerShown = true;
        Q_EMIT confettiLayerShownChanged();
    }
    QPointer<ReadySceneViewModel> self(this);
    m_confettiWork = scheduler().schedule(350ms, [self] {
        if (self)
            self->startConfetti();
    });
}

void ReadySceneViewModel::disappeared()
{
    if (m_confettiWork) {
        scheduler().cancel(*m_confettiWork);
        m_confettiWork.reset();
    }
}

void ReadySceneViewModel::startConfetti()
{
    // The work has run, so a later disappeared() must find no handle to cancel.
    m_confettiWork.reset();
    if (!m_fireConfetti) {
        m_fireConfetti = true;
        Q_EMIT fireConfettiChanged();
    }
    m_services.settings().set(QString::fromLatin1(hasSeenConfettiKey), true);
    if (m_services.playLevelChange)
        m_services.playLevelChange();
}

}  // namespace tidvex
