#pragma once

#include <QString>
#include <optional>
#include <string>

namespace tidvex {

// Starting the program when the user logs in. Register and unregister answer nothing on
// success and the error's description on failure. The production form is an XDG autostart
// entry; tests install a fake.
class LoginItemService {
public:
    virtual ~LoginItemService() = default;
    virtual std::optional<QString> registerItem() = 0;
    virtual std::optional<QString> unregisterItem() = 0;

    // The program's own login item (an XdgAutostartLoginItem for this user).
    static LoginItemService& mainApp();
    // Replaces mainApp() (null restores the default); returns the previous replacement.
    static LoginItemService* setMainAppForTesting(LoginItemService* service);
};

// The desktop's autostart entry "<application id>.desktop" in <config folder>/autostart, the config
// folder being $XDG_CONFIG_HOME (when absolute) or ~/.config. Registering writes the entry
// atomically; unregistering removes that one file (a link there is removed, not followed).
// Nothing is written outside the config folder.
class XdgAutostartLoginItem : public LoginItemService {
public:
    // Empty arguments: the user's config folder and the program a relaunch would start.
    explicit XdgAutostartLoginItem(QString configFolder = {}, std::string program = {});

    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;

    QString entryPath() const;
    static QString defaultConfigFolder();
    // The installed command when this is the installed program, else the running
    // executable; empty when it cannot be told.
    static std::string currentProgram();

    // The entry's text for `program`, or absent when the path cannot be written into one
    // (not valid UTF-8).
    static std::optional<QString> desktopEntry(const std::string& program);
    // The Exec value: the path as one quoted argument, escaped so that no character of the
    // path (quotes, "$", "%", a line break) can change the command or the file.
    static QString execValue(const QString& program);

private:
    QString m_configFolder;
    std::string m_program;
};

}  // namespace tidvex
