/*
 * Runs the confetti once per settings store: appearing shows the layer and schedules the start,
 * and leaving before then cancels it. The seen flag is written only when the confetti starts, so a
 * cancelled run gets another chance. m_confettiWork marks a pending start for all of these steps.
 */
#include "Views/Onboarding/ReadySceneController.h"

#include <QPointer>

#include "Platform/UserDefaults.h"

namespace tidvex {

using namespace std::chrono_literals;

ReadySceneController::ReadySceneController(QObject* parent)
    : ReadySceneController(OnboardingServices::current(), parent)
{
}

ReadySceneController::ReadySceneController(OnboardingServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
}

ReadySceneController::~ReadySceneController()
{
    disappeared();
}

DelayScheduler& ReadySceneController::scheduler() const
{
    return m_services.scheduler ? *m_services.scheduler : DelayScheduler::main();
}

bool ReadySceneController::hasSeenConfetti() const
{
    return m_services.settings().boolValue(QString::fromLatin1(hasSeenConfettiKey)).value_or(false);
}

void ReadySceneController::appeared()
{
    // A pending start blocks a second one when appeared() is called twice in a row.
    if (hasSeenConfetti() || m_confettiWork)
        return;
    if (!m_confettiLayerShown) {
        m_confettiLayerShown = true;
        Q_EMIT confettiLayerShownChanged();
    }
    QPointer<ReadySceneController> self(this);
    m_confettiWork = scheduler().schedule(350ms, [self] {
        if (self)
            self->startConfetti();
    });
}

void ReadySceneController::disappeared()
{
    if (m_confettiWork) {
        scheduler().cancel(*m_confettiWork);
        m_confettiWork.reset();
    }
}

void ReadySceneController::startConfetti()
{
    // This work has already run, so its handle is dropped before disappeared() could try to cancel
    // it.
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
