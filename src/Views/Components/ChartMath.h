#pragma once

#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// ChartGeometry and the number texts for QML. Pure functions: a binding that passes its
// inputs as arguments is evaluated again whenever they change.
class ChartMath : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ChartMath(QObject* parent = nullptr) : QObject(parent) {}

    // [{start, end}] for the donut's segment values.
    Q_INVOKABLE static QVariantList donutArcs(const QVariantList& values, double gap);
    Q_INVOKABLE static double clampFraction(double fraction);
    Q_INVOKABLE static bool ringWarns(double fraction, double stressThreshold);
    Q_INVOKABLE static bool ringShowsEndDot(double sweep);
    Q_INVOKABLE static QPointF ringEndDotCentre(double width, double height, double lineWidth);
    Q_INVOKABLE static double barScaleTop(const QVariantList& sizes);
    Q_INVOKABLE static double barChartHeight(int barCount);
    Q_INVOKABLE static int barRowAt(double yInPlot, double plotHeight, int barCount);
    Q_INVOKABLE static double gaugeArcEnd(double progress);
    Q_INVOKABLE static double progressFillWidth(double progress, double width);
    // {usedFraction, junkFraction, usedWidth, junkWidth, junkOffset}
    Q_INVOKABLE static QVariantMap storageBar(double used, double total, double junk, double barWidth);

    // File-style byte text of a count; fractional counts are cut toward zero first and
    // negative ones shown as 0 (the rolling byte counter).
    Q_INVOKABLE static QString fileBytes(double bytes);
    Q_INVOKABLE static QString memoryBytes(double bytes);
    Q_INVOKABLE static double truncatedPercent(double fraction);
    Q_INVOKABLE static double roundedPercent(double fraction);

    // A category's named colour and symbol by its raw value; empty for an unknown one.
    Q_INVOKABLE static QString categoryColorName(const QString& rawValue);
    Q_INVOKABLE static QString categoryIcon(const QString& rawValue);
};

}  // namespace tidvex
