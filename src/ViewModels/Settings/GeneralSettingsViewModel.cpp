/*
 * Connects the general switches and pickers to the defaults, with side effects for three of them:
 * the login item, the language list and the menu-bar notification. Writes go through store, which
 * saves first and then emits settingsChanged, and the getters read the saved value back. Stored
 * text that is no known sensitivity or language falls back to a usable choice when read. The
 * relaunch flag lives only in this object and, once set, stays set.
 */
#include "ViewModels/Settings/GeneralSettingsViewModel.h"

#include <QVariantMap>

#include "Platform/Logger.h"
#include "Models/SearchSensitivity.h"
#include "Platform/Localization.h"
#include "Platform/LoginItemService.h"
#include "Platform/UserDefaults.h"
#include "Services/NotificationHub.h"

namespace tidvex {

GeneralSettingsViewModel::GeneralSettingsViewModel(QObject* parent) : GeneralSettingsViewModel(Dependencies{}, parent) {}

// Members are initialized in declaration order, and both m_reader and the default language need
// m_defaults first. The defaults, hub and login item are references, so supplied ones must outlive
// this model.
GeneralSettingsViewModel::GeneralSettingsViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      m_defaults(dependencies.defaults ? *dependencies.defaults : UserDefaults::standard()),
      m_hub(dependencies.hub ? *dependencies.hub : NotificationHub::shared()),
      m_loginItem(dependencies.loginItem ? *dependencies.loginItem : LoginItemService::mainApp()),
      m_relauncher(std::move(dependencies.relaunch)),
      m_reader(m_defaults),
      m_defaultLanguageRaw(Language::rawValue(Language::current(m_defaults)))
{
}

// The write comes before the signal because listeners call the getters again at once and would
// otherwise read the old value.
void GeneralSettingsViewModel::store(const char* key, const QVariant& value)
{
    m_defaults.set(QString::fromLatin1(key), value);
    Q_EMIT settingsChanged();
}

bool GeneralSettingsViewModel::launchAtLogin() const
{
    return m_reader.boolean(QString::fromLatin1(launchAtLoginKey), false);
}

void GeneralSettingsViewModel::setLaunchAtLogin(bool on)
{
    // The wish is stored before the login item is touched, so that a failure can write the
    // opposite last. In the other order this store would overwrite the revert and leave the switch
    // showing a state that was not reached.
    store(launchAtLoginKey, on);
    toggleLaunchAtLogin(on);
}

void GeneralSettingsViewModel::toggleLaunchAtLogin(bool on)
{
    // Both calls answer with an error only on failure; without one the value already stored
    // stands.
    const auto error = on ? m_loginItem.registerItem() : m_loginItem.unregisterItem();
    if (!error)
        return;
    Logger::shared().log(std::string("Failed to ") + (on ? "enable" : "disable") +
                             " launch at login: " + error->toStdString(),
                         LogLevel::error, "toggleLaunchAtLogin(_:)");
    // The revert is written directly; it does not register or unregister again.
    store(launchAtLoginKey, !on);
}

QString GeneralSettingsViewModel::sensitivity() const
{
    const QString key = QString::fromLatin1(Sensitivity::settingKey);
    const QString fallback = Sensitivity::rawValue(SearchSensitivity::enhanced);
    const QString stored = m_reader.string(key, fallback);
    // Text that names no sensitivity is reported to the reader and shown as Enhanced. The stored
    // text itself is left alone until the user picks a value.
    if (Sensitivity::fromRawValue(stored))
        return stored;
    m_reader.noteUnusable(key, QStringLiteral("an unknown sensitivity \"%1\"").arg(stored));
    return fallback;
}

void GeneralSettingsViewModel::setSensitivity(const QString& raw)
{
    // An unknown value is dropped without a write or a signal, so the earlier choice stays.
    if (!Sensitivity::fromRawValue(raw))
        return;
    store(Sensitivity::settingKey, raw);
}

QVariantList GeneralSettingsViewModel::sensitivityOptions() const
{
    QVariantList out;
    for (SearchSensitivity s : Sensitivity::allCases()) {
        const QString raw = Sensitivity::rawValue(s);
        // The raw value doubles as the translation key of the title. The temporary byte array
        // lives until the end of the statement, so its pointer holds for the call.
        out << QVariantMap{{QStringLiteral("raw"), raw},
                           {QStringLiteral("title"), localized(raw.toLatin1().constData())},
                           {QStringLiteral("description"), localized(Sensitivity::description(s))}};
    }
    return out;
}

QString GeneralSettingsViewModel::appLanguageRaw() const
{
    // A language must be shown even when none is stored. The fallback was taken at construction,
    // so it stays the same while the tab is open.
    return m_reader.string(QString::fromLatin1(Language::appLanguageKey), m_defaultLanguageRaw);
}

// languageIndex casts this result to int while languageOptions lists allCases, so the enum's
// values must follow the order of that list.
AppLanguage GeneralSettingsViewModel::selectedLanguage() const
{
    return Language::fromRawValue(appLanguageRaw()).value_or(AppLanguage::system);
}

QVariantList GeneralSettingsViewModel::languageOptions() const
{
    QVariantList out;
    for (AppLanguage language : Language::allCases())
        out << QVariantMap{{QStringLiteral("raw"), Language::rawValue(language)},
                           {QStringLiteral("title"), localized(Language::title(language))}};
    return out;
}

void GeneralSettingsViewModel::chooseLanguage(const QString& raw)
{
    // An unknown code ends here, before anything is stored or the relaunch note appears.
    const auto language = Language::fromRawValue(raw);
    if (!language)
        return;
    store(Language::appLanguageKey, raw);
    AppLanguagePreferences::apply(*language, m_defaults);
    // Signals only on the first choice; later choices find the flag set. It is set before the
    // signal so that listeners read true.
    if (!m_languageNeedsRelaunch) {
        m_languageNeedsRelaunch = true;
        Q_EMIT languageNeedsRelaunchChanged();
    }
}

void GeneralSettingsViewModel::chooseLanguageAt(int index)
{
    const auto& all = Language::allCases();
    // An index of -1 or one past the end chooses nothing.
    if (index >= 0 && size_t(index) < all.size())
        chooseLanguage(Language::rawValue(all[size_t(index)]));
}

void GeneralSettingsViewModel::relaunchApp() { m_relauncher.relaunchApp(); }

bool GeneralSettingsViewModel::menuBarMonitor() const
{
    return m_reader.boolean(QString::fromLatin1(menuBarMonitorKey), true);
}

void GeneralSettingsViewModel::setMenuBarMonitor(bool on)
{
    store(menuBarMonitorKey, on);
    // After the store, so the delegate reads the new value.
    m_hub.post(QString::fromLatin1(NotificationHub::tidvexMenuBarMonitorChanged));
}

bool GeneralSettingsViewModel::soundEffects() const { return m_reader.boolean(QString::fromLatin1(soundEffectsKey), true); }

void GeneralSettingsViewModel::setSoundEffects(bool on) { store(soundEffectsKey, on); }

bool GeneralSettingsViewModel::confirmBeforeDelete() const
{
    // On when nothing is stored, like the menu-bar monitor and the sounds; launch at login is the
    // switch that starts off.
    return m_reader.boolean(QString::fromLatin1(confirmBeforeDeleteKey), true);
}

void GeneralSettingsViewModel::setConfirmBeforeDelete(bool on) { store(confirmBeforeDeleteKey, on); }

}  // namespace tidvex
