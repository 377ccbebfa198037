#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace tidvex {

// Whether the window is in use, for the decorative loops (glows, floating symbols, pulses):
// they run only while `awake`, so a window left alone draws nothing and costs no CPU. Awake
// means some input reached one of the application's windows within `quietInterval`, the
// application is the active one and one of its windows is shown. An application-wide event
// filter sees the input, the activation changes and the windows being shown or hidden.
// Coming to rest also hands the memory freed since back to the system.
class IdleMonitor : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool awake READ awake NOTIFY awakeChanged)
    Q_PROPERTY(bool windowShown READ windowShown NOTIFY windowShownChanged)

public:
    // Milliseconds of a monotonic clock; injectable so tests can let time pass.
    using Clock = std::function<qint64()>;
    static constexpr int defaultQuietInterval = 10'000;

    explicit IdleMonitor(Clock clock = {}, QObject* parent = nullptr);
    ~IdleMonitor() override;

    // The one the views follow; installed on the application when first asked for.
    static IdleMonitor& shared();

    bool awake() const { return m_recentInput && m_applicationActive && m_windowShown; }
    bool recentInput() const { return m_recentInput; }
    bool applicationActive() const { return m_applicationActive; }
    bool windowShown() const { return m_windowShown; }

    int quietInterval() const { return m_quietInterval; }
    void setQuietInterval(int milliseconds);
    void setClock(Clock clock);

    // Input now (what the filter calls for every input event).
    void noteInput();
    // Takes the quiet interval's end into account now (the timer calls it when the interval
    // may have run out; tests call it after moving their clock).
    void reevaluate();

Q_SIGNALS:
    void awakeChanged();
    void windowShownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update(bool recentInput, bool applicationActive, bool windowShown);
    bool anyWindowShown() const;
    static void releaseFreedMemory();

    Clock m_clock;
    QTimer m_quietTimer;
    int m_quietInterval = defaultQuietInterval;
    qint64 m_lastInput = 0;
    bool m_recentInput = true;
    bool m_applicationActive = false;
    bool m_windowShown = false;
};

}  // namespace tidvex
