/*
 * Turns starting at login on and off by writing or removing one desktop entry file. Registering
 * settles the program's path, builds the entry's text, creates the folder, and only then replaces
 * the file, so a path that cannot be written down fails before the disk is touched. Callers reach
 * the item through mainApp(), which a test can redirect.
 */
#include "Platform/LoginItemService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "Paths/Paths.h"
#include "Platform/PathText.h"
#include "Platform/ProcessRunner.h"

namespace tidvex {
namespace {

LoginItemService*& replacement()
{
    static LoginItemService* service = nullptr;
    return service;
}

}  // namespace

LoginItemService& LoginItemService::mainApp()
{
    if (LoginItemService* fake = replacement())
        return *fake;
    // Built with empty arguments, so the folder and the program are worked out again at each call,
    // not fixed at the first one.
    static XdgAutostartLoginItem item;
    return item;
}

LoginItemService* LoginItemService::setMainAppForTesting(LoginItemService* service)
{
    LoginItemService* old = replacement();
    // Only the pointer is kept: the caller owns the fake and must keep it alive until it is
    // replaced.
    replacement() = service;
    return old;
}

XdgAutostartLoginItem::XdgAutostartLoginItem(QString configFolder, std::string program)
    : m_configFolder(std::move(configFolder)), m_program(std::move(program))
{
}

QString XdgAutostartLoginItem::defaultConfigFolder()
{
    const QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is ignored, as the XDG base directory rules ask.
    if (!base.isEmpty() && QDir::isAbsolutePath(base))
        return base;
    return pathText(paths::homeDirectory()) + QStringLiteral("/.config");
}

std::string XdgAutostartLoginItem::currentProgram()
{
    return paths::launchProgram();
}

QString XdgAutostartLoginItem::entryPath() const
{
    const QString folder = m_configFolder.isEmpty() ? defaultConfigFolder() : m_configFolder;
    return folder + QStringLiteral("/autostart/") + QString::fromStdString(paths::desktopEntryName());
}

QString XdgAutostartLoginItem::execValue(const QString& program)
{
    // Inside double quotes the command line gives '"', '`', '$' and '\' a meaning, so each
    // gets a backslash; '%' starts a field code, so it is doubled.
    QString quoted = QStringLiteral("\"");
    // A path /opt/a$b becomes "/opt/a\$b" here, and 50% becomes 50%%.
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // Then the file's own escapes for a string value, so a line break stays in the value.
    QString value;
    // This pass has to come second, because it also doubles the backslashes added above: \$ is
    // stored as \\$, and reading the file's string value gives \$ back.
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case '\\': value += QStringLiteral("\\\\"); break;
        case '\n': value += QStringLiteral("\\n"); break;
        case '\r': value += QStringLiteral("\\r"); break;
        case '\t': value += QStringLiteral("\\t"); break;
        default: value += c;
        }
    }
    return value;
}

std::optional<QString> XdgAutostartLoginItem::desktopEntry(const std::string& program)
{
    // Converting invalid bytes to QString would replace them, and the entry would then name a
    // different path.
    if (!isValidUtf8(program))
        return std::nullopt;
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tidvex\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(execValue(QString::fromStdString(program)));
}

std::optional<QString> XdgAutostartLoginItem::registerItem()
{
    const std::string program = m_program.empty() ? currentProgram() : m_program;
    // A relative path would depend on the working directory at login, so only an absolute one is
    // accepted.
    if (program.empty() || program.front() != '/')
        return QStringLiteral("The program's own file could not be found");
    const auto entry = desktopEntry(program);
    if (!entry)
        return QStringLiteral("The program's path is not valid UTF-8");
    const QString path = entryPath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return folder + QStringLiteral(": could not create the folder");
    // The save replaces the file through a rename, but it would write where a link at the
    // entry's name leads; such a link is removed first, so nothing outside is written.
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // lstat looks at the link itself, so a dangling link is found too. When nothing is there lstat
    // fails and the save goes ahead.
    if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(native.constData()) != 0)
        return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    QSaveFile file(path);
    // Nothing replaces the old entry until commit() succeeds; a failed open or write returns
    // before it, and the old file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(entry->toUtf8()) < 0 || !file.commit())
        return path + QStringLiteral(": ") + file.errorString();
    return std::nullopt;
}

std::optional<QString> XdgAutostartLoginItem::unregisterItem()
{
    const QString path = entryPath();
    const QByteArray native = QFile::encodeName(path);
    // An entry that is already gone counts as success, so unregistering twice is fine.
    if (::unlink(native.constData()) != 0 && errno != ENOENT)
        return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    return std::nullopt;
}

}  // namespace tidvex
