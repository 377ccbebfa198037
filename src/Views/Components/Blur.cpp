#include "Views/Components/Blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tidvex {
namespace {

std::array<int, 3> boxSizes(double sigma)
{
    constexpr int n = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int wl = static_cast<int>(std::floor(ideal));
    if (wl % 2 == 0)
        --wl;
    const int wu = wl + 2;
    const double mIdeal = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4.0 * wl - 4);
    const int m = static_cast<int>(std::lround(mIdeal));
    std::array<int, 3> sizes{};
    for (int i = 0; i < n; ++i)
        sizes[i] = i < m ? wl : wu;
    return sizes;
}

// One box pass along a line of `count` pixels `stride` apart (in uint32 units).
void boxLine(uint32_t* data, int count, int stride, int r, std::vector<uint32_t>& scratch)
{
    if (r <= 0 || count <= 0)
        return;
    scratch.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        scratch[i] = data[i * stride];
    const int window = 2 * r + 1;
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](int index, int sign) {
        if (index < 0 || index >= count)
            return;  // outside is transparent
        const uint32_t p = scratch[index];
        sum[0] += sign * int(p & 0xff);
        sum[1] += sign * int((p >> 8) & 0xff);
        sum[2] += sign * int((p >> 16) & 0xff);
        sum[3] += sign * int((p >> 24) & 0xff);
    };
    for (int i = -r; i <= r; ++i)
        add(i, 1);
    for (int i = 0; i < count; ++i) {
        const uint32_t b = uint32_t(sum[0] / window);
        const uint32_t g = uint32_t(sum[1] / window);
        const uint32_t rr = uint32_t(sum[2] / window);
        const uint32_t a = uint32_t(sum[3] / window);
        data[i * stride] = b | (g << 8) | (rr << 16) | (a << 24);
        add(i + r + 1, 1);
        add(i - r, -1);
    }
}

}  // namespace

BlurCache& BlurCache::shared()
{
    static BlurCache cache(16 * 1024 * 1024);
    return cache;
}

QImage BlurCache::find(const QByteArray& key) const
{
    std::lock_guard lock(m_mutex);
    const QImage* image = m_images.object(key);
    return image ? *image : QImage();
}

void BlurCache::insert(const QByteArray& key, const QImage& image)
{
    std::lock_guard lock(m_mutex);
    m_images.insert(key, new QImage(image), int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)));
}

int BlurCache::count() const
{
    std::lock_guard lock(m_mutex);
    return int(m_images.count());
}

void BlurCache::clear()
{
    std::lock_guard lock(m_mutex);
    m_images.clear();
}

int blurMargin(double radius)
{
    return radius > 0 ? int(std::ceil(radius * 1.5)) + 2 : 0;
}

void blurImage(QImage& image, double radius)
{
    if (radius <= 0 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double sigma = radius / 2;
    const auto sizes = boxSizes(sigma);
    const int w = image.width();
    const int h = image.height();
    auto* bits = reinterpret_cast<uint32_t*>(image.bits());
    const int stride = int(image.bytesPerLine() / 4);
    std::vector<uint32_t> scratch;
    for (int size : sizes) {
        const int r = (size - 1) / 2;
        for (int y = 0; y < h; ++y)
            boxLine(bits + y * stride, w, 1, r, scratch);
        for (int x = 0; x < w; ++x)
            boxLine(bits + x, h, stride, r, scratch);
    }
}

}  // namespace tidvex
