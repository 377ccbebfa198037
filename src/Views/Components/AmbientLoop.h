#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace tidvex {

// An endless decorative loop (a breath, a drift, a pulse): `value` runs from 0 to 1 over
// `duration` milliseconds along `easing`, then back to 0 the same way when `reverses`, or
// starts again from 0. It is set a dozen times a second from one shared timer rather than
// on every frame of the animation driver: these curves are slow and soft enough that the
// steps do not show, and every running loop takes its step on the same tick, so all of the
// window's ambient motion together asks for at most a dozen frames a second. The loop
// starts at 0 and is 0 again when stopped.
class AmbientLoop : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(QEasingCurve easing READ easing WRITE setEasing NOTIFY easingChanged)
    Q_PROPERTY(bool reverses READ reverses WRITE setReverses NOTIFY reversesChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)

public:
    static constexpr int stepsPerSecond = 12;
    // Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit AmbientLoop(QObject* parent = nullptr);
    ~AmbientLoop() override;

    bool running() const { return m_running; }
    void setRunning(bool running);
    int duration() const { return m_duration; }
    void setDuration(int duration);
    QEasingCurve easing() const { return m_easing; }
    void setEasing(const QEasingCurve& easing);
    bool reverses() const { return m_reverses; }
    void setReverses(bool reverses);
    double value() const { return m_value; }

    // The value `elapsed` milliseconds after the loop started.
    double valueAt(qint64 elapsed) const;

    // Tests give the loops a clock of their own; an empty one restores the monotonic clock.
    static void setClock(Clock clock);

Q_SIGNALS:
    void runningChanged();
    void durationChanged();
    void easingChanged();
    void reversesChanged();
    void valueChanged();

private:
    friend class AmbientTicker;
    void step(qint64 now);
    void setValue(double value);

    bool m_running = false;
    int m_duration = 1000;
    QEasingCurve m_easing{QEasingCurve::Linear};
    bool m_reverses = false;
    double m_value = 0;
    qint64 m_start = 0;
};

}  // namespace tidvex
