#pragma once

#include <QByteArray>
#include <QCache>
#include <QColor>
#include <QImage>
#include <mutex>

namespace tidvex {

// Gaussian-looking blur of a premultiplied ARGB image in place: three box passes per axis
// approximating a Gaussian whose standard deviation is half the blur radius (the way a
// shadow's "radius" reads). The blurred edge spreads about 1.5 x radius. An Alpha8 image
// (the coverage of a one-colour shape) is blurred the same way, a quarter of the work.
void blurImage(QImage& image, double radius);
// A premultiplied ARGB layer of `color` at each pixel's strength in `coverage` (Alpha8; the
// coverage carries the colour's own alpha, so only its red, green and blue are used).
QImage colourised(const QImage& coverage, const QColor& color);
// The margin a shape needs around it so its blur is not cut off.
int blurMargin(double radius);

// Blurred layers kept under a key that names everything that shapes them (size, pixel
// density, radius, colour, shape), so a shadow is blurred once per look rather than at every
// repaint; the least recently used go first beyond `maxBytes`, and all of them when the
// window comes to rest (Theme). Safe from any render thread.
class BlurCache {
public:
    explicit BlurCache(qsizetype maxBytes) : m_images(int(std::max<qsizetype>(1, maxBytes / 1024))) {}
    // The one the painted items share: 16 MB.
    static BlurCache& shared();

    QImage find(const QByteArray& key) const;
    void insert(const QByteArray& key, const QImage& image);
    int count() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    QCache<QByteArray, QImage> m_images;  // cost in KB
};

}  // namespace tidvex
