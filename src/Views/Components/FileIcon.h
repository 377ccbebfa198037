#pragma once

#include "Views/Components/PaintedLayer.h"
#include <QImage>
#include <QtQml/qqmlregistration.h>

namespace tidvex {

// Shows FileIconCache's icon of `path`, fitted into the item keeping its aspect ratio.
class FileIcon : public tidvex::PaintedLayer {  // qualified, so Qt 6.4's QML tools find the base
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)

public:
    explicit FileIcon(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString path() const { return m_path; }
    void setPath(const QString& path);

Q_SIGNALS:
    void pathChanged();

private:
    QString m_path;
    QImage m_image;
};

}  // namespace tidvex
