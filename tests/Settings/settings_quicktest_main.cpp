// Runner of the Settings window's Qt Quick tests. The tabs read and write the standard
// settings, redirected into the fixture folder; the login item is a recorder, so no
// autostart entry is written; the Schedule tab edits a store built on fakes.
#include <QDir>
#include <QJSValue>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <optional>

#include "FakeStoreEngines.h"
#include "Guards.h"
#include "Paths/Paths.h"
#include "Platform/LoginItemService.h"
#include "Platform/UserDefaults.h"
#include "Services/Gui/UpdateService.h"
#include "Services/SchedulerService.h"
#include "TestSupport.h"
#include "ViewModels/AppState.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

using namespace tidvex;

namespace {

class RecordingLoginItem final : public LoginItemService {
public:
    bool fail = false;
    QStringList calls;
    std::optional<QString> registerItem() override { return record("register"); }
    std::optional<QString> unregisterItem() override { return record("unregister"); }

private:
    std::optional<QString> record(const QString& call)
    {
        calls << call;
        if (fail)
            return QStringLiteral("autostart: Permission denied");
        return std::nullopt;
    }
};

class SettingsHarness : public QObject {
    Q_OBJECT
    Q_PROPERTY(tidvex::AppState* store READ store NOTIFY storeChanged)
    Q_PROPERTY(QString home READ home CONSTANT)
    Q_PROPERTY(bool failLogin READ failLogin WRITE setFailLogin)
    Q_PROPERTY(QStringList loginCalls READ loginCalls)
    // The web pages asked for since the last reset.
    Q_PROPERTY(QStringList openedPages MEMBER m_openedPages)

public:
    SettingsHarness()
    {
        LoginItemService::setMainAppForTesting(&m_login);
        reset();
    }
    ~SettingsHarness() override
    {
        LoginItemService::setMainAppForTesting(nullptr);
        restorePageOpener();
    }

    AppState* store() const { return m_store.get(); }
    QString home() const { return QString::fromStdString(paths::homeDirectory()); }
    bool failLogin() const { return m_login.fail; }
    void setFailLogin(bool fail) { m_login.fail = fail; }
    QStringList loginCalls() const { return m_login.calls; }

    // Empties the settings the tabs use and starts a new store.
    Q_INVOKABLE void reset()
    {
        for (const char* key :
             {"settings.general.launchAtLogin", "settings.general.searchSensitivity", "settings.general.appLanguage",
              "AppleLanguages", "settings.general.menuBarMonitor", "settings.general.confirmBeforeDelete",
              "Tidvex.SoundEffects", "settings.cleaning.skipHiddenFiles", "settings.cleaning.largeFileThreshold",
              "settings.cleaning.oldFileMonths", "settings.cleaning.largeFileExcludedFolders",
              "settings.orphans.ignored"})
            UserDefaults::standard().remove(QString::fromLatin1(key));
        m_login.fail = false;
        m_login.calls.clear();
        restorePageOpener();
        m_openedPages.clear();
        m_store.reset();
        m_env = std::make_unique<test::StoreHarness>();
        m_store = m_env->make(false);
        Q_EMIT storeChanged();
    }
    Q_INVOKABLE void set(const QString& key, QVariant value)
    {
        if (value.userType() == qMetaTypeId<QJSValue>())
            value = value.value<QJSValue>().toVariant();
        // QML hands lists over as variant lists; the tabs read lists of strings.
        if (value.typeId() == QMetaType::QVariantList)
            UserDefaults::standard().set(key, value.toStringList());
        else
            UserDefaults::standard().set(key, value);
    }
    // What a new reader of the file sees.
    Q_INVOKABLE QVariant value(const QString& key) const
    {
        return UserDefaults(UserDefaults::standard().filePath()).object(key);
    }
    Q_INVOKABLE bool savedScheduleEnabled() const
    {
        const auto data = m_env->defaults.dataValue(SchedulerService::configKey);
        const auto config = data ? ScheduleConfig::fromJson(*data) : std::nullopt;
        return config && config->isEnabled;
    }
    Q_INVOKABLE bool schedulerArmed() const { return m_store->scheduler()->isArmed(); }
    // Web pages open no browser: the opener records the page and answers `error`.
    Q_INVOKABLE void failWebPages(const QString& error)
    {
        auto previous = UpdateService::setOpener([this, error](const QUrl& url, UpdateService::Done done) {
            m_openedPages << url.toString();
            done(error);
        });
        if (!m_realOpener)
            m_realOpener = std::move(previous);
    }

Q_SIGNALS:
    void storeChanged();

private:
    void restorePageOpener()
    {
        if (m_realOpener)
            UpdateService::setOpener(std::move(*m_realOpener));
        m_realOpener.reset();
    }

    RecordingLoginItem m_login;
    QStringList m_openedPages;
    std::optional<UpdateService::Opener> m_realOpener;
    std::unique_ptr<test::StoreHarness> m_env;
    std::unique_ptr<AppState> m_store;
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        const QString folder = test::useFreshStandardDefaults(QStringLiteral("quicktest-settings"));
        QDir().mkpath(folder + "/home");
        m_home.emplace("HOME", QFile::encodeName(folder + "/home").toStdString());
        m_config.emplace("XDG_CONFIG_HOME", QFile::encodeName(folder + "/config").toStdString());
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        m_harness = std::make_unique<SettingsHarness>();
        engine->rootContext()->setContextProperty(QStringLiteral("harness"), m_harness.get());
    }
    void cleanupTestCase() { m_harness.reset(); }

private:
    // For the whole run; the real ones come back when it ends.
    std::optional<test::EnvironmentGuard> m_home, m_config;
    std::unique_ptr<SettingsHarness> m_harness;
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(tidvex_settings_views, Setup)

#include "settings_quicktest_main.moc"
