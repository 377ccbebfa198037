#pragma once

#include <QImage>
#include <QtQml/qqmlregistration.h>

#include "Views/Components/PaintedLayer.h"

namespace tidvex {

// An application's icon file (.icns, .png, .svg, ... through Qt's image plugins), loaded
// off the main thread into a process-wide cache and fitted into the item. `loaded` stays
// false while the file is read and when it cannot be, so the view can show its fallback.
class AppIconImage : public tidvex::PaintedLayer {  // qualified, so Qt 6.4's QML tools find the base
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    // Pixels the icon is decoded at: sharp at 48 points on a 2x screen.
    static constexpr int decodeSize = 128;

    explicit AppIconImage(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString path() const { return m_path; }
    void setPath(const QString& path);
    bool loaded() const { return !m_image.isNull(); }

    // Reads the largest image of the file up to decodeSize (an .icns holds several), scaled
    // down to decodeSize; null when the file is missing or no plugin can read it.
    static QImage read(const QString& path);

Q_SIGNALS:
    void pathChanged();
    void loadedChanged();

private:
    void setImage(const QImage& image);

    QString m_path;
    QImage m_image;
};

}  // namespace tidvex
