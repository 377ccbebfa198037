#include "TidvexApp/TidvexApp.h"

#include "Platform/UserDefaults.h"
#include "Services/Gui/UpdateService.h"
#include "ViewModels/AppState.h"

namespace tidvex {

TidvexApp::TidvexApp(UserDefaults& defaults, AppState* store, QObject* parent)
    : QObject(parent), m_defaults(defaults)
{
    if (!store) {
        m_ownedStore = std::make_unique<AppState>(true);
        store = m_ownedStore.get();
    }
    m_store = store;
}

TidvexApp::~TidvexApp() = default;

bool TidvexApp::onboardingComplete() const
{
    return m_defaults.boolValue(QString::fromLatin1(onboardingKey)).value_or(false);
}

void TidvexApp::setOnboardingComplete(bool value)
{
    if (onboardingComplete() == value && m_defaults.contains(QString::fromLatin1(onboardingKey)))
        return;
    m_defaults.set(QString::fromLatin1(onboardingKey), value);
    Q_EMIT onboardingCompleteChanged();
}

QObject* TidvexApp::appStateObject() const { return m_store; }

void TidvexApp::checkForUpdates() { UpdateService::checkForUpdates(); }

void TidvexApp::openWindow(const QString& identifier)
{
    if (identifier != QLatin1String("main") || !m_mainWindow)
        return;
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->requestActivate();
}

}  // namespace tidvex
