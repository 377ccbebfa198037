/*
 * Connects the window's requests to the services behind them: the onboarding flag in the user
 * defaults, the update check, raising the main window, hand-overs from later launches and the
 * interface language. Results come back as signals, such as updateCheckFailed() or
 * settingsWindowRequested().
 */
#include "TidvexApp/TidvexApp.h"

#include <QCoreApplication>
#include <QTranslator>

#include "Models/AppLanguage.h"
#include "Platform/ByteCountFormatter.h"
#include "Platform/FileViewer.h"
#include "Platform/Localization.h"
#include "Platform/UserDefaults.h"
#include "Services/Gui/UpdateService.h"
#include "TidvexApp/AppDelegate.h"
#include "TidvexApp/WindowActivation.h"
#include "ViewModels/AppState.h"

namespace tidvex {

TidvexApp::TidvexApp(UserDefaults& defaults, AppState* store, QObject* parent)
    : QObject(parent), m_defaults(defaults)
{
    // A store passed in stays the caller's and must outlive this object; without one, the object
    // makes and owns its own.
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
    // An absent key reads as false, so contains() is needed for a first explicit false to be
    // written and signalled.
    if (onboardingComplete() == value && m_defaults.contains(QString::fromLatin1(onboardingKey)))
        return;
    m_defaults.set(QString::fromLatin1(onboardingKey), value);
    Q_EMIT onboardingCompleteChanged();
}

QObject* TidvexApp::appStateObject() const { return m_store; }

void TidvexApp::checkForUpdates()
{
    // The answer may come after this object is gone; the QPointer is then null and the error is
    // dropped.
    UpdateService::checkForUpdates([self = QPointer<TidvexApp>(this)](const QString& error) {
        if (!error.isEmpty() && self)
            Q_EMIT self->updateCheckFailed(UpdateService::failureMessage(UpdateService::latestReleaseAddress(), error));
    });
}

void TidvexApp::openWindow(const QString& identifier)
{
    if (identifier == QLatin1String("main"))
        bringToFront({});
}

void TidvexApp::bringToFront(const SingleInstance::Activation& activation)
{
    // Without a main window the request does nothing.
    if (m_mainWindow)
        activateWindow(*m_mainWindow, activation);
}

void TidvexApp::takeHandOvers(SingleInstance& instance, AppDelegate& delegate)
{
    // The handler keeps `this` and a reference to the delegate, so both must live as long as the
    // instance can call it. The text it returns is the delegate's answer.
    instance.setHandler([this, &delegate](const QStringList& arguments, const SingleInstance::Activation& activation) {
        bringToFront(activation);
        return delegate.handOver(arguments);
    });
}

void TidvexApp::showSettingsWindow() { Q_EMIT settingsWindowRequested(); }

void TidvexApp::quit()
{
    // Queued, so the menu or shortcut that asked has finished before the loop ends.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

bool TidvexApp::installInterfaceTranslator(const UserDefaults& defaults, const QStringList& systemLanguages)
{
    // Installed again by tests that start the window in several languages: the previous
    // tables go first.
    static QTranslator* english = nullptr;
    static QTranslator* chosen = nullptr;
    // Both pointers are cleared after deletion, so a table that fails to load below leaves null
    // rather than a stale pointer for the next call.
    for (QTranslator** installed : {&chosen, &english})
        if (*installed) {
            QCoreApplication::removeTranslator(*installed);
            delete *installed;
            *installed = nullptr;
        }

    const Language::InterfaceLanguage language = Language::interfaceLanguage(defaults, systemLanguages);
    setFormattingLocale(language.locale);
    setSmallByteCountText(&smallByteCountText);
    // English holds only the plural forms ("1 item"); it sits under every other table so a
    // text a table lacks still reads as correct English.
    auto load = [](const QString& table) -> QTranslator* {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QStringLiteral(":/i18n/tidvex_") + table + QStringLiteral(".qm"))) {
            delete translator;
            return nullptr;
        }
        QCoreApplication::installTranslator(translator);
        return translator;
    };
    // Qt searches the translator installed last first, so English has to be installed before the
    // chosen table.
    english = load(QStringLiteral("en"));
    if (language.table == QLatin1String("en"))
        return english != nullptr;
    chosen = load(language.table);
    // False means the chosen table did not load; the English one, if it loaded, stays installed.
    return chosen != nullptr;
}

}  // namespace tidvex
