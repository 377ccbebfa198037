/*
 * Draws confetti whose pieces come from a simulation, started by a change of the trigger property.
 * fire() starts a run and schedules its clean-up, and paint() asks the simulation for the pieces
 * at the current time. Both read the same elapsed clock, which the constructor starts, so their
 * times can be compared.
 */
#include "Views/Components/ConfettiCanvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <cmath>
#include <numbers>

namespace tidvex {

ConfettiCanvas::ConfettiCanvas(QQuickItem* parent) : PaintedLayer(parent)
{
    setAntialiasing(true);
    // The canvas takes no clicks or hover, so items beneath it stay usable.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    m_elapsed.start();
}

double ConfettiCanvas::now() const { return m_elapsed.nsecsElapsed() / 1e9; }

void ConfettiCanvas::setTrigger(bool value)
{
    if (m_trigger == value)
        return;
    // A change in either direction fires, so the owner flips the value to start another run and
    // needn't reset it. The new value is stored and announced before the run starts.
    m_trigger = value;
    Q_EMIT triggerChanged();
    // The first value set while the item is being created is not a change.
    if (isComponentComplete())
        fire();
}

void ConfettiCanvas::setMode(const QString& mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
}

void ConfettiCanvas::setOrigin(QPointF origin)
{
    if (m_origin == origin)
        return;
    m_origin = origin;
    // Origin, duration and reduced motion share the mode's change signal.
    Q_EMIT modeChanged();
}

void ConfettiCanvas::setDuration(double seconds)
{
    if (m_duration == seconds)
        return;
    m_duration = seconds;
    Q_EMIT modeChanged();
}

void ConfettiCanvas::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    Q_EMIT modeChanged();
}

void ConfettiCanvas::fire()
{
    const auto mode = m_mode == QLatin1String("rain") ? ConfettiSimulation::Mode::rain
                                                      : ConfettiSimulation::Mode::burst;
    // An empty result means no run was started, so there is nothing to announce or clean up.
    const auto generation = m_simulation.fire(size(), mode, m_origin, now(), m_reduceMotion);
    if (!generation)
        return;
    Q_EMIT activeChanged();
    update();
    const int g = *generation;
    // A duration of 3 seconds gives 3100 ms; the extra tenth lets the run end before its clean-up,
    // and a negative sum is held at 0.
    const int delay = int(std::lround(std::max(m_duration + 0.1, 0.0) * 1000));
    // With `this` as the timer's context, the callback is dropped if the item is destroyed first.
    // It hands back its own run's number, and nothing is announced unless cleanUp() accepts it.
    QTimer::singleShot(delay, this, [this, g] {
        if (m_simulation.cleanUp(g)) {
            Q_EMIT activeChanged();
            update();
        }
    });
}

void ConfettiCanvas::paint(QPainter* painter)
{
    const auto drawn = m_simulation.frame(now(), height(), m_duration);
    if (drawn.empty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    for (const auto& d : drawn) {
        painter->save();
        // Moving the origin to the piece before rotating makes it spin about its own centre, which
        // is why the shapes below are laid out around (0, 0). save() and restore() keep these
        // transforms from piling up.
        painter->translate(d.x, d.y);
        painter->rotate(d.angle * 180.0 / std::numbers::pi);
        painter->setOpacity(d.opacity);
        switch (d.shape) {
        case ConfettiSimulation::Shape::streamer: {
            const QRectF r(-d.width / 2, -d.height / 2, d.width, d.height);
            const double radius = 0.45 * std::min(d.width, d.height);
            QPainterPath path;
            path.addRoundedRect(r, radius, radius);
            painter->fillPath(path, d.color);
            break;
        }
        case ConfettiSimulation::Shape::disc:
            painter->setPen(Qt::NoPen);
            painter->setBrush(d.color);
            painter->drawEllipse(QRectF(-d.height / 2, -d.height / 2, d.height, d.height));
            break;
        case ConfettiSimulation::Shape::ring:
            // The pen straddles the outline: a height of 8 with a line width of 2 measures 10
            // across outside.
            painter->setPen(QPen(d.color, d.lineWidth));
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(QRectF(-d.height / 2, -d.height / 2, d.height, d.height));
            break;
        }
        painter->restore();
    }
}

}  // namespace tidvex
