#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// Texts with printf-style placeholders for QML: the English key is looked up in the
// installed translator, then "%d", "%lld" and "%@" are filled in order
// (Localized.format("%d items", [12]) gives "12 items").
class Localized : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Localized(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString format(const QString& key, const QVariantList& arguments);
};

}  // namespace tidvex
