#include "Platform/AppRelauncher.h"

#include <QCoreApplication>
#include <QProcess>
#include <climits>
#include <unistd.h>

#include "Paths/Paths.h"
#include "Platform/Logger.h"
#include "Platform/PathText.h"
#include "Platform/SingleInstance.h"

namespace tidvex {
namespace {

// The installed command when this is the installed program, so a relaunch goes through
// the same entry as a start from the desktop.
std::string ownExecutable()
{
    return paths::launchProgram();
}

}  // namespace

AppRelauncher::AppRelauncher() : AppRelauncher(Environment{}) {}

AppRelauncher::AppRelauncher(Environment environment) : m_environment(std::move(environment))
{
    if (!m_environment.startDetached) {
        m_environment.startDetached = [](const std::string& program) -> std::optional<QString> {
            // The new copy must find the name on the session bus free, or it would hand its
            // launch to this one, which is about to end.
            SingleInstance::releaseRunning();
            // An argument list and no shell: the path needs no quoting.
            QProcess process;
            process.setProgram(pathText(program));
            if (process.startDetached())
                return std::nullopt;
            return process.errorString();
        };
    }
    if (!m_environment.terminate) {
        m_environment.terminate = [] {
            if (auto* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
        };
    }
    if (!m_environment.isLaunchable)
        m_environment.isLaunchable = [](const std::string& program) {
            return !program.empty() && ::access(program.c_str(), X_OK) == 0;
        };
}

bool AppRelauncher::relaunchApp() const
{
    const std::string program = m_environment.programPath.empty() ? ownExecutable() : m_environment.programPath;
    // A replaced executable reads "<path> (deleted)": there is nothing of ours to start.
    if (!m_environment.isLaunchable(program)) {
        m_environment.terminate();
        return true;
    }
    if (auto error = m_environment.startDetached(program)) {
        Logger::shared().log("Failed to relaunch Tidvex: " + error->toStdString(), LogLevel::error, "relaunchApp()");
        return false;
    }
    m_environment.terminate();
    return true;
}

}  // namespace tidvex
