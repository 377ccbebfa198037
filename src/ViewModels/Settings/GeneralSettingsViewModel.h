#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "Models/AppLanguage.h"
#include "Platform/AppRelauncher.h"
#include "ViewModels/Settings/SettingReader.h"

namespace tidvex {

class LoginItemService;
class NotificationHub;
class UserDefaults;

// The General tab: launch at login, the uninstaller's search sensitivity, the interface
// language with its relaunch, the menu-bar monitor, sound effects and the delete
// confirmation. Every setting is read from the defaults on each access and stored at once.
// The tab builds a new model each time it is shown, so the relaunch note starts hidden.
// Main thread only.
class GeneralSettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY settingsChanged)
    // The raw value of the chosen SearchSensitivity ("Strict", "Enhanced", "Deep").
    Q_PROPERTY(QString sensitivity READ sensitivity WRITE setSensitivity NOTIFY settingsChanged)
    // [{raw, title, description}] in order, texts localized.
    Q_PROPERTY(QVariantList sensitivityOptions READ sensitivityOptions CONSTANT)
    Q_PROPERTY(QString appLanguageRaw READ appLanguageRaw NOTIFY settingsChanged)
    // The language the picker shows: the stored code, System Default when it is no code.
    Q_PROPERTY(int languageIndex READ languageIndex NOTIFY settingsChanged)
    // [{raw, title}] in order, titles localized.
    Q_PROPERTY(QVariantList languageOptions READ languageOptions CONSTANT)
    Q_PROPERTY(bool languageNeedsRelaunch READ languageNeedsRelaunch NOTIFY languageNeedsRelaunchChanged)
    Q_PROPERTY(bool menuBarMonitor READ menuBarMonitor WRITE setMenuBarMonitor NOTIFY settingsChanged)
    Q_PROPERTY(bool soundEffects READ soundEffects WRITE setSoundEffects NOTIFY settingsChanged)
    Q_PROPERTY(bool confirmBeforeDelete READ confirmBeforeDelete WRITE setConfirmBeforeDelete NOTIFY settingsChanged)

public:
    static constexpr const char* launchAtLoginKey = "settings.general.launchAtLogin";
    static constexpr const char* confirmBeforeDeleteKey = "settings.general.confirmBeforeDelete";
    static constexpr const char* menuBarMonitorKey = "settings.general.menuBarMonitor";
    static constexpr const char* soundEffectsKey = "Tidvex.SoundEffects";

    struct Dependencies {
        // Null: the process-wide ones.
        UserDefaults* defaults = nullptr;
        NotificationHub* hub = nullptr;
        LoginItemService* loginItem = nullptr;
        AppRelauncher::Environment relaunch;
    };

    explicit GeneralSettingsViewModel(QObject* parent = nullptr);
    explicit GeneralSettingsViewModel(Dependencies dependencies, QObject* parent = nullptr);

    bool launchAtLogin() const;
    // Stores the value, then registers or unregisters the login item; on failure logs and
    // stores the opposite, so the switch flips back.
    void setLaunchAtLogin(bool on);

    QString sensitivity() const;
    void setSensitivity(const QString& raw);
    QVariantList sensitivityOptions() const;

    QString appLanguageRaw() const;
    AppLanguage selectedLanguage() const;
    int languageIndex() const { return int(selectedLanguage()); }
    QVariantList languageOptions() const;
    // Stores the code, writes the language list the next launch reads, shows the relaunch
    // note. Choosing the language already shown does the same.
    Q_INVOKABLE void chooseLanguage(const QString& raw);
    Q_INVOKABLE void chooseLanguageAt(int index);
    bool languageNeedsRelaunch() const { return m_languageNeedsRelaunch; }
    Q_INVOKABLE void relaunchApp();

    bool menuBarMonitor() const;
    // Stores the value, then posts "Tidvex.MenuBarMonitorChanged".
    void setMenuBarMonitor(bool on);
    bool soundEffects() const;
    void setSoundEffects(bool on);
    bool confirmBeforeDelete() const;
    void setConfirmBeforeDelete(bool on);

Q_SIGNALS:
    void settingsChanged();
    void languageNeedsRelaunchChanged();

private:
    void toggleLaunchAtLogin(bool on);
    void store(const char* key, const QVariant& value);

    UserDefaults& m_defaults;
    NotificationHub& m_hub;
    LoginItemService& m_loginItem;
    AppRelauncher m_relauncher;
    SettingReader m_reader;
    // The language shown when none is stored: the current one when the tab was built.
    QString m_defaultLanguageRaw;
    bool m_languageNeedsRelaunch = false;
};

}  // namespace tidvex
