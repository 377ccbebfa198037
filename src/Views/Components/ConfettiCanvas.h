#pragma once

#include "Views/Components/PaintedLayer.h"
#include <QElapsedTimer>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include "Views/Components/ConfettiSimulation.h"

namespace tidvex {

// Draws the confetti celebration of ConfettiView.qml. Every change of `trigger` after the
// item is complete fires a fresh celebration (both directions alike); the item never takes
// clicks. While `active`, its owner repaints it every frame.
class ConfettiCanvas : public tidvex::PaintedLayer {  // qualified, so Qt 6.4's QML tools find the base
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool trigger READ trigger WRITE setTrigger NOTIFY triggerChanged)
    // "burst" (from `origin`, a unit point of the item) or "rain" (across the width).
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QPointF origin READ origin WRITE setOrigin NOTIFY modeChanged)
    Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY modeChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY modeChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(int generation READ generation NOTIFY activeChanged)
    Q_PROPERTY(int particleCount READ particleCount NOTIFY activeChanged)

public:
    explicit ConfettiCanvas(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    bool trigger() const { return m_trigger; }
    void setTrigger(bool value);
    QString mode() const { return m_mode; }
    void setMode(const QString& mode);
    QPointF origin() const { return m_origin; }
    void setOrigin(QPointF origin);
    double duration() const { return m_duration; }
    void setDuration(double seconds);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    bool active() const { return m_simulation.isActive(); }
    int generation() const { return m_simulation.generation(); }
    int particleCount() const { return int(m_simulation.particles().size()); }

Q_SIGNALS:
    void triggerChanged();
    void modeChanged();
    void activeChanged();

private:
    // A fresh celebration, as every trigger change fires.
    void fire();
    double now() const;

    ConfettiSimulation m_simulation;
    QElapsedTimer m_elapsed;
    bool m_trigger = false;
    QString m_mode = QStringLiteral("burst");
    QPointF m_origin{0.5, 0.5};
    double m_duration = 2.6;
    bool m_reduceMotion = false;
};

}  // namespace tidvex
