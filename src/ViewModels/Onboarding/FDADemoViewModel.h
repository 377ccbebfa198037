#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

#include "Platform/DelayScheduler.h"

namespace tidvex {

// The self-running miniature of the Full Disk Access list: three fixed rows, in which the
// program's row is highlighted, its switch turns on and a green check shows, every 4.7 s
// while the demo is on screen. Under reduce motion it shows the end state and stands still.
// FDADemoView.qml draws it. Main thread only.
class FDADemoViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int frame READ frame NOTIFY frameChanged)
    // [{name, systemImage, granted, isTidvex, highlighted, checkShown}], in display order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY frameChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)

public:
    enum Frame { idle = 0, highlight = 1, toggleOn = 2, granted = 3, hold = 4 };
    Q_ENUM(Frame)

    struct DemoRow {
        QString name;
        QString systemImage;
        bool granted = false;
        bool isTidvex = false;
        bool highlighted = false;
        bool checkShown = false;
    };

    // One step of the cycle: the frame it shows and when, from the start of the cycle.
    struct Step {
        Frame frame;
        std::chrono::milliseconds at;
    };
    static const std::vector<Step>& steps();
    static constexpr std::chrono::milliseconds cycleLength{4700};

    static std::optional<Frame> frameFromRaw(int raw);
    static std::vector<DemoRow> rowsFor(Frame frame);

    // On OnboardingServices::current()'s scheduler.
    explicit FDADemoViewModel(QObject* parent = nullptr);
    explicit FDADemoViewModel(DelayScheduler& scheduler, QObject* parent = nullptr);
    ~FDADemoViewModel() override;

    int frame() const { return m_frame; }
    QVariantList rows() const;
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool value);
    bool isActive() const { return m_isActive; }

    // The demo came on screen: the end state under reduce motion, else a new cycle at once.
    Q_INVOKABLE void appeared();
    // The demo left the screen: every pending step and restart is dropped.
    Q_INVOKABLE void disappeared();

Q_SIGNALS:
    void frameChanged();
    void reduceMotionChanged();
    void isActiveChanged();

private:
    void cycle();
    void setFrame(Frame frame);
    void setActive(bool value);
    void cancelPending();

    DelayScheduler& m_scheduler;
    int m_frame = idle;
    bool m_reduceMotion = false;
    bool m_isActive = true;
    std::vector<DelayScheduler::Handle> m_pending;
};

}  // namespace tidvex
