#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "Platform/DelayScheduler.h"
#include "ViewModels/Onboarding/OnboardingServices.h"

namespace tidvex {

// The welcome confetti of the onboarding's last page, once per user account: the first
// time the page is on screen for 0.35 s the rain fires, the stored flag is set and the
// level-change haptic plays. A page left sooner fires nothing and keeps the flag unset.
// One controller per visit of the page. Main thread only.
class ReadySceneViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The page carries a confetti layer: it came on screen before the confetti was seen.
    // Stays true after the start so that the rain plays to its end.
    Q_PROPERTY(bool confettiLayerShown READ confettiLayerShown NOTIFY confettiLayerShownChanged)
    // The confetti trigger; turns true when the rain starts.
    Q_PROPERTY(bool fireConfetti READ fireConfetti NOTIFY fireConfettiChanged)

public:
    static constexpr const char* hasSeenConfettiKey = "Tidvex.HasSeenWelcomeConfetti";

    explicit ReadySceneViewModel(QObject* parent = nullptr);
    ReadySceneViewModel(OnboardingServices services, QObject* parent = nullptr);
    ~ReadySceneViewModel() override;

    bool confettiLayerShown() const { return m_confettiLayerShown; }
    bool fireConfetti() const { return m_fireConfetti; }
    // "Tidvex.HasSeenWelcomeConfetti", false when absent.
    bool hasSeenConfetti() const;

    // The page's emblem came on screen / left it.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();

Q_SIGNALS:
    void confettiLayerShownChanged();
    void fireConfettiChanged();

private:
    void startConfetti();
    DelayScheduler& scheduler() const;

    OnboardingServices m_services;
    bool m_confettiLayerShown = false;
    bool m_fireConfetti = false;
    std::optional<DelayScheduler::Handle> m_confettiWork;
};

}  // namespace tidvex
