#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// Fills the printf-style placeholders of a text already looked up in QML: "%d", "%lld" and
// "%@" in order, or by position ("%1$@"). The lookup stays in the QML so lupdate sees the
// key, with the count for plural forms:
// Localized.format(qsTranslate("Tidvex", "%d items", "", n), [n]) gives "12 items".
class Localized : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Localized(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString format(const QString& key, const QVariantList& arguments);
};

}  // namespace tidvex
