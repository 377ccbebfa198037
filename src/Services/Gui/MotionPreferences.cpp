#include "Services/Gui/MotionPreferences.h"

#include <QByteArray>
#include <chrono>
#include <filesystem>

#include "Platform/ProcessRunner.h"
#include "Platform/UserDefaults.h"

namespace tidvex {

MotionPreferences::MotionPreferences(DesktopProbe probe, QObject* parent)
    : QObject(parent), m_probe(std::move(probe))
{
    m_reduceMotion = initialValue();
}

MotionPreferences& MotionPreferences::shared()
{
    static MotionPreferences* instance = new MotionPreferences;
    return *instance;
}

void MotionPreferences::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    Q_EMIT reduceMotionChanged();
}

void MotionPreferences::reload()
{
    setReduceMotion(initialValue());
}

bool MotionPreferences::initialValue() const
{
    const QByteArray env = qgetenv(environmentVariable).trimmed();
    if (env == "1" || env == "true")
        return true;
    if (env == "0" || env == "false")
        return false;
    if (auto stored = UserDefaults::standard().boolValue(settingKey))
        return *stored;
    if (m_probe) {
        if (auto desktop = m_probe())
            return *desktop;
    }
    return false;
}

MotionPreferences::DesktopProbe MotionPreferences::defaultDesktopProbe()
{
    return []() -> std::optional<bool> {
        static const char* const candidates[] = {"/usr/bin/gsettings", "/bin/gsettings"};
        for (const char* path : candidates) {
            std::error_code ec;
            if (!std::filesystem::exists(path, ec))
                continue;
            ProcessOptions options;
            options.timeout = std::chrono::milliseconds(1500);
            const auto result = ProcessRunner::shared().run(
                path, {"get", "org.gnome.desktop.interface", "enable-animations"}, options);
            if (!result.started || result.timedOut || result.exitStatus != 0)
                return std::nullopt;
            const QByteArray answer = QByteArray::fromStdString(result.standardOutput).trimmed();
            if (answer == "false")
                return true;
            if (answer == "true")
                return false;
            return std::nullopt;
        }
        return std::nullopt;
    };
}

}  // namespace tidvex
