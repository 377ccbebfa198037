/*
 * Settles whether motion is reduced from a preset, else from a desktop probe, and announces
 * changes. The constructor runs the probe on a pool thread when an application object exists, so
 * the value stays false until the answer is queued back; reload runs it on the calling thread
 * instead. Calls to setReduceMotion advance a counter, by which a late background answer is
 * recognised and dropped.
 */
#include "Services/Gui/MotionPreferences.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <chrono>
#include <filesystem>

#include "Platform/ProcessRunner.h"
#include "Platform/UserDefaults.h"

namespace tidvex {

MotionPreferences::MotionPreferences(DesktopProbe probe, QObject* parent)
    : QObject(parent), m_probe(std::move(probe))
{
    // The desktop is asked through a child process: off the main thread, so that the first
    // window does not wait for it.
    if (auto preset = presetValue())
        m_reduceMotion = *preset;
    else if (m_probe && QCoreApplication::instance())
        askDesktopInBackground();
    else
        m_reduceMotion = initialValue();
}

void MotionPreferences::askDesktopInBackground()
{
    QPointer<MotionPreferences> self(this);
    // Taken as 0 from the constructor; a setReduceMotion call before the answer makes the counter
    // 1, and the answer no longer matches.
    const unsigned changes = m_changes;
    QThreadPool::globalInstance()->start([self, changes, probe = m_probe] {
        const std::optional<bool> desktop = probe();
        if (!desktop)
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, changes, on = *desktop] {
                if (self && self->m_changes == changes)
                    self->setReduceMotion(on);
            },
            Qt::QueuedConnection);
    });
}

MotionPreferences& MotionPreferences::shared()
{
    static MotionPreferences* instance = new MotionPreferences;
    return *instance;
}

void MotionPreferences::setReduceMotion(bool on)
{
    // Counted before the equality check, so that choosing the value already in force also outranks
    // a pending desktop answer.
    ++m_changes;
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    Q_EMIT reduceMotionChanged();
}

void MotionPreferences::reload()
{
    setReduceMotion(initialValue());
}

std::optional<bool> MotionPreferences::presetValue() const
{
    const QByteArray env = qgetenv(environmentVariable).trimmed();
    if (env == "1" || env == "true")
        return true;
    if (env == "0" || env == "false")
        return false;
    // An unset variable or other text, such as "yes", falls through to the stored setting.
    return UserDefaults::standard().boolValue(settingKey);
}

bool MotionPreferences::initialValue() const
{
    if (auto preset = presetValue())
        return *preset;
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
            // The first gsettings found decides alone: if it fails, the second path is not tried.
            if (!result.started || result.timedOut || result.exitStatus != 0)
                return std::nullopt;
            const QByteArray answer = QByteArray::fromStdString(result.standardOutput).trimmed();
            // The sense is inverted: animations off means reduced motion on.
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
