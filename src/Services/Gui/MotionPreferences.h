#pragma once

#include <QObject>
#include <functional>
#include <optional>

namespace tidvex {

// The one reduce-motion switch every animated view honours. When it is on, views show
// their end state at once. Its first value comes, in this order, from the environment
// (TIDVEX_REDUCE_MOTION=1 or 0), the setting "Tidvex.ReduceMotion" (Bool), and the
// desktop's own animation setting; afterwards it can be switched at run time.
class MotionPreferences : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

public:
    static constexpr const char* environmentVariable = "TIDVEX_REDUCE_MOTION";
    static constexpr const char* settingKey = "Tidvex.ReduceMotion";

    // Answers whether the desktop asks for reduced motion; absent when it cannot tell.
    using DesktopProbe = std::function<std::optional<bool>()>;

    explicit MotionPreferences(DesktopProbe probe = defaultDesktopProbe(), QObject* parent = nullptr);

    static MotionPreferences& shared();

    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);

    // Reads the environment, the setting and the desktop again (the run-time value is
    // replaced).
    void reload();

    // The GNOME interface setting "enable-animations", read through gsettings with a short
    // bounded wait; absent without gsettings or with an unexpected answer.
    static DesktopProbe defaultDesktopProbe();

Q_SIGNALS:
    void reduceMotionChanged();

private:
    std::optional<bool> presetValue() const;
    bool initialValue() const;
    void askDesktopInBackground();

    DesktopProbe m_probe;
    bool m_reduceMotion = false;
    // Counts run-time changes: a desktop answer that arrives after one is dropped.
    unsigned m_changes = 0;
};

}  // namespace tidvex
