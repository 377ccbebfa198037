#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "Platform/DelayScheduler.h"
#include "Services/Gui/PermissionCoordinator.h"
#include "ViewModels/Onboarding/OnboardingServices.h"

namespace tidvex {

// The rules of the first-run walk-through: the four pages in order, the buttons of the
// bottom bar, the once-a-second re-reading of Full Disk Access on the permission page with
// its move to the ready page 0.8 s after access is seen, and the end (Skip on the first
// page, Start on the last). OnboardingView.qml lays it out. Main thread only.
class OnboardingViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    // Sign of the last page move: 1 forward, -1 backward; the side pages slide from.
    Q_PROPERTY(int direction READ direction NOTIFY pageChanged)
    Q_PROPERTY(bool hasFda READ hasFda NOTIFY hasFdaChanged)
    Q_PROPERTY(bool hasOpenedSettings READ hasOpenedSettings NOTIFY hasOpenedSettingsChanged)
    Q_PROPERTY(bool autoAdvanceScheduled READ autoAdvanceScheduled NOTIFY autoAdvanceScheduledChanged)
    // The completion flag; Skip and Start set it, and the window then shows the main window.
    Q_PROPERTY(bool isComplete READ isComplete WRITE setIsComplete NOTIFY isCompleteChanged)
    // The bottom bar's texts (English keys): "Skip" / "Back", and "Next" / "Continue" / "Start".
    Q_PROPERTY(QString leadingTitle READ leadingTitle NOTIFY pageChanged)
    Q_PROPERTY(QString trailingTitle READ trailingTitle NOTIFY pageChanged)
    // The trailing button is the glowing "Start" (last page) rather than a plain prominent one.
    Q_PROPERTY(bool trailingIsStart READ trailingIsStart NOTIFY pageChanged)
    // The colour of the backdrop's glow for the page on screen.
    Q_PROPERTY(QColor tint READ tint NOTIFY pageChanged)

public:
    enum Page { welcome = 0, mission = 1, permission = 2, ready = 3 };
    Q_ENUM(Page)

    static constexpr const char* settingsUrl = PermissionCoordinator::settingsUrl;

    // A page from its number; none outside 0 to 3.
    static std::optional<Page> pageFromRaw(int raw);
    static QColor tintFor(Page page);

    // On OnboardingServices::current().
    explicit OnboardingViewModel(QObject* parent = nullptr);
    OnboardingViewModel(OnboardingServices services, QObject* parent = nullptr);
    ~OnboardingViewModel() override;

    int page() const { return m_page; }
    static constexpr int pageCount() { return 4; }
    int direction() const { return m_direction; }
    bool hasFda() const { return m_hasFda; }
    bool hasOpenedSettings() const { return m_hasOpenedSettings; }
    bool autoAdvanceScheduled() const { return m_autoAdvanceScheduled; }
    bool isComplete() const { return m_isComplete; }
    void setIsComplete(bool value);
    QString leadingTitle() const;
    QString trailingTitle() const;
    bool trailingIsStart() const { return m_page == ready; }
    QColor tint() const { return tintFor(Page(m_page)); }

    // The view came on screen: asks the system to list the program under Full Disk Access,
    // takes a first reading and starts the one-second clock.
    Q_INVOKABLE void appeared();
    // The view left the screen: the clock stops (a pending move or reveal still runs).
    Q_INVOKABLE void disappeared();
    // Reads access anew; on the permission page with access, schedules the move onwards.
    Q_INVOKABLE void refreshFda();
    // Opens the Full Disk Access settings, reveals the program 0.5 s later.
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void revealAppInFinder();
    // Resets the program's Full Disk Access entry (waits for the tool) and asks the system to
    // list it again. Nothing on the page changes.
    Q_INVOKABLE void resetPermissions();
    // Moves by `by` pages (+1 / -1), clamped to the first and last page.
    Q_INVOKABLE void advance(int by);
    // The bottom bar: Skip or Back; Next, Continue or Start.
    Q_INVOKABLE void leadingAction();
    Q_INVOKABLE void trailingAction();

Q_SIGNALS:
    void pageChanged();
    void hasFdaChanged();
    void hasOpenedSettingsChanged();
    void autoAdvanceScheduledChanged();
    void isCompleteChanged();

private:
    void tick();
    void setAutoAdvanceScheduled(bool value);
    DelayScheduler& scheduler() const;

    OnboardingServices m_services;
    int m_page = welcome;
    bool m_hasFda = false;
    bool m_hasOpenedSettings = false;
    bool m_autoAdvanceScheduled = false;
    int m_direction = 1;
    bool m_isComplete = false;
    std::optional<DelayScheduler::Handle> m_pollTimer;
    std::optional<DelayScheduler::Handle> m_autoAdvance;
};

}  // namespace tidvex
