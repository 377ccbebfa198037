// Runner of the onboarding's Qt Quick tests. The pages take their outside world from
// OnboardingServices; here that is a fake access answer, recorders of the system actions
// and haptics, a clock the tests move by hand and a settings file of the fixture area, all
// reached through the context property "harness".
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <memory>

#include "ManualDelayScheduler.h"
#include "Platform/UserDefaults.h"
#include "Services/Gui/ThemeManager.h"
#include "QuickItemSearch.h"
#include "TestSupport.h"
#include "ViewModels/Onboarding/OnboardingServices.h"
#include "ViewModels/Onboarding/ReadySceneViewModel.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

using namespace tidvex;

class Harness : public QObject {
    Q_OBJECT
    // The answer of the access probe.
    Q_PROPERTY(bool access MEMBER m_access)
    Q_PROPERTY(int registrations MEMBER m_registrations)
    Q_PROPERTY(int reveals MEMBER m_reveals)
    Q_PROPERTY(int resets MEMBER m_resets)
    Q_PROPERTY(QStringList openedUrls MEMBER m_openedUrls)
    Q_PROPERTY(int levelChanges MEMBER m_levelChanges)
    Q_PROPERTY(int alignments MEMBER m_alignments)

public:
    Harness()
    {
        m_services.hasFullDiskAccess = [this] { return m_access; };
        m_services.triggerRegistration = [this] { ++m_registrations; };
        m_services.revealAppInFinder = [this] { ++m_reveals; };
        m_services.resetFullDiskAccess = [this] {
            ++m_resets;
            return true;
        };
        m_services.openUrl = [this](const QString& url) { m_openedUrls << url; };
        m_services.playLevelChange = [this] { ++m_levelChanges; };
        m_services.playAlignment = [this] { ++m_alignments; };
        m_services.scheduler = &m_scheduler;
        OnboardingServices::setForTesting(&m_services);
    }
    ~Harness() override { OnboardingServices::setForTesting(nullptr); }

    // Fresh recorders, no access, and the welcome confetti not yet seen.
    Q_INVOKABLE void reset()
    {
        m_access = false;
        m_registrations = m_reveals = m_resets = m_levelChanges = m_alignments = 0;
        m_openedUrls.clear();
        UserDefaults::standard().remove(QString::fromLatin1(ReadySceneViewModel::hasSeenConfettiKey));
    }
    // Moves the onboarding's clock: every delayed step that falls due runs.
    Q_INVOKABLE void advance(int milliseconds) { m_scheduler.advance(std::chrono::milliseconds(milliseconds)); }
    Q_INVOKABLE bool hasSeenConfetti() const
    {
        return UserDefaults::standard()
            .boolValue(QString::fromLatin1(ReadySceneViewModel::hasSeenConfettiKey))
            .value_or(false);
    }
    // "light" or "dark".
    Q_INVOKABLE void setAppearance(const QString& appearance) { ThemeManager::shared().setRawValue(appearance); }

private:
    OnboardingServices m_services;
    test::ManualDelayScheduler m_scheduler;
    bool m_access = false;
    int m_registrations = 0;
    int m_reveals = 0;
    int m_resets = 0;
    QStringList m_openedUrls;
    int m_levelChanges = 0;
    int m_alignments = 0;
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        test::useFreshStandardDefaults(QStringLiteral("quicktest-onboarding"));
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // One harness for every test file: each file gets an engine of its own.
        if (!m_harness)
            m_harness = std::make_unique<Harness>();
        engine->rootContext()->setContextProperty(QStringLiteral("harness"), m_harness.get());
    }
    void cleanupTestCase() { m_harness.reset(); }

private:
    std::unique_ptr<Harness> m_harness;
};

QUICK_TEST_MAIN_WITH_SETUP(tidvex_onboarding, Setup)

#include "onboarding_quicktest_main.moc"
