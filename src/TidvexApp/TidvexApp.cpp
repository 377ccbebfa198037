#include "TidvexApp/TidvexApp.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "Models/AppLanguage.h"
#include "Platform/FileViewer.h"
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
    connect(&FileViewer::failures(), &RevealFailures::revealFailed, this, &TidvexApp::revealFailed);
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

void TidvexApp::showSettingsWindow() { Q_EMIT settingsWindowRequested(); }

void TidvexApp::quit()
{
    // Queued, so the menu or shortcut that asked has finished before the loop ends.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

bool TidvexApp::installInterfaceTranslator(const UserDefaults& defaults)
{
    QLocale locale = QLocale::system();
    if (auto list = defaults.stringListValue(QString::fromLatin1(Language::appleLanguagesKey)); list && !list->isEmpty())
        locale = QLocale(list->first().replace(QLatin1Char('_'), QLatin1Char('-')));
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Tables are looked for as ":/i18n/tidvex_<language>.qm", from the most to the least
    // specific form of the locale's name.
    if (!translator->load(locale, QStringLiteral("tidvex"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace tidvex
