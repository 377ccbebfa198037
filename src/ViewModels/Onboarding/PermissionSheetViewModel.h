#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "Services/Gui/PermissionCoordinator.h"

namespace tidvex {

class DelayScheduler;

// The permission sheet's rules over the coordinator's state: which body and primary button
// show, the header's look and caption, the blocked-path list, and the button actions.
// Granted takes precedence over relaunch-needed, which takes precedence over the request.
class PermissionSheetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tidvex::PermissionCoordinator* coordinator READ coordinator WRITE setCoordinator NOTIFY
                   coordinatorChanged)
    Q_PROPERTY(Body body READ body NOTIFY stateChanged)
    Q_PROPERTY(PrimaryButton primaryButton READ primaryButton NOTIFY stateChanged)
    Q_PROPERTY(bool granted READ granted NOTIFY stateChanged)
    Q_PROPERTY(QString headerSymbol READ headerSymbol NOTIFY stateChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY stateChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY headlineChanged)
    Q_PROPERTY(QStringList shownPaths READ shownPaths NOTIFY pathsChanged)
    Q_PROPERTY(int morePathCount READ morePathCount NOTIFY pathsChanged)
    Q_PROPERTY(QString blockedTitle READ blockedTitle NOTIFY pathsChanged)
    Q_PROPERTY(QString moreText READ moreText NOTIFY pathsChanged)

public:
    enum class Body { Request, Relaunch, Granted };
    Q_ENUM(Body)
    enum class PrimaryButton { NoButton, RetryButton, RelaunchButton };
    Q_ENUM(PrimaryButton)

    // How many failed paths the list shows before "+ N more".
    static constexpr int shownPathLimit = 6;
    // Delay between "I granted it — retry"'s re-probe and its check.
    static constexpr int retryCheckDelayMs = 200;

    // What the buttons reach beyond the coordinator; tests replace them.
    struct Actions {
        std::function<void()> revealApp;
        std::function<void()> relaunch;
        std::function<void()> alignmentHaptic;
    };
    static Actions standardActions();

    // Delays run on the coordinator's scheduler (the main one in the application).
    explicit PermissionSheetViewModel(QObject* parent = nullptr);
    PermissionSheetViewModel(Actions actions, DelayScheduler& scheduler, QObject* parent = nullptr);

    PermissionCoordinator* coordinator() const { return m_coordinator; }
    void setCoordinator(PermissionCoordinator* coordinator);

    Body body() const;
    PrimaryButton primaryButton() const;
    bool granted() const;
    QString headerSymbol() const;
    QString caption() const;
    QString headline() const;
    QStringList shownPaths() const;
    int morePathCount() const;
    QString blockedTitle() const;
    QString moreText() const;

    // "Open Settings & reveal Tidvex": the alignment haptic, then the coordinator's action.
    Q_INVOKABLE void openSettings();
    // "I granted it — retry": a background re-probe, then shortly after, when access is
    // there, the request closes and its retry runs; otherwise nothing changes.
    Q_INVOKABLE void retry();
    // "Skip for now": closes the request, dropping its retry.
    Q_INVOKABLE void skip();
    Q_INVOKABLE void relaunch();
    Q_INVOKABLE void revealApp();
    Q_INVOKABLE void resetAndReprime();

Q_SIGNALS:
    void coordinatorChanged();
    void stateChanged();
    void headlineChanged();
    void pathsChanged();

private:
    Actions m_actions;
    DelayScheduler* m_scheduler;  // none: the coordinator's
    QPointer<PermissionCoordinator> m_coordinator;
};

}  // namespace tidvex
