#include "Views/Components/Blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// sum / window, rounded down, as a multiply and a shift: with 2^shift >= 255 * window^2 the
// result is exact for every sum of `window` bytes. Up to a window of 255 the product fits in
// 32 bits.
template <typename Sum>
struct Divider {
    Sum multiplier;
    int shift;
    explicit Divider(int window)
    {
        shift = 0;
        while ((uint64_t(1) << shift) < uint64_t(255) * uint64_t(window) * uint64_t(window))
            ++shift;
        multiplier = Sum(((uint64_t(1) << shift) + uint64_t(window) - 1) / uint64_t(window));
    }
    uint8_t operator()(Sum sum) const { return uint8_t((sum * multiplier) >> shift); }
};

// One box pass along every row, `channels` interleaved bytes per pixel, in place (each row is
// read from a copy). Outside the image is transparent: the window's ends are handled in
// separate loops rather than by a check per sample.
template <int channels, typename Sum>
void boxRows(uint8_t* bits, int width, int height, qsizetype bytesPerLine, int r, std::vector<uint8_t>& scratch)
{
    const Divider<Sum> divide(2 * r + 1);
    const int addEnd = std::max(0, width - r - 1);  // the pixel entering the window exists below this
    const int subStart = std::min(r, width);  // the pixel leaving it exists from here
    scratch.resize(size_t(width) * channels);
    const uint8_t* in = scratch.data();
    for (int y = 0; y < height; ++y) {
        uint8_t* out = bits + y * bytesPerLine;
        std::memcpy(scratch.data(), out, scratch.size());
        Sum sum[channels] = {};
        for (int i = 0, last = std::min(r, width - 1); i <= last; ++i)
            for (int c = 0; c < channels; ++c)
                sum[c] += in[i * channels + c];
        int i = 0;
        auto step = [&](bool add, bool sub) {
            for (int c = 0; c < channels; ++c) {
                out[i * channels + c] = divide(sum[c]);
                if (add)
                    sum[c] += in[(i + r + 1) * channels + c];
                if (sub)
                    sum[c] -= in[(i - r) * channels + c];
            }
        };
        for (const int end = std::min(addEnd, subStart); i < end; ++i)
            step(true, false);
        if (addEnd > subStart)
            for (; i < addEnd; ++i)
                step(true, true);
        else
            for (; i < subStart; ++i)
                step(false, false);
        for (; i < width; ++i)
            step(false, true);
    }
}

// One row of the column pass: writes the averages, then moves every column's window down by
// adding the row entering it and taking off the row leaving it.
template <typename Sum, bool add, bool sub>
void columnStep(Sum* __restrict sums, uint8_t* __restrict out, const uint8_t* __restrict entering,
                const uint8_t* __restrict leaving, int count, const Divider<Sum>& divide)
{
    for (int x = 0; x < count; ++x) {
        Sum s = sums[x];
        out[x] = divide(s);
        if constexpr (add)
            s += entering[x];
        if constexpr (sub)
            s -= leaving[x];
        sums[x] = s;
    }
}

// One box pass down every column, in place, done a row at a time with a running sum per
// column (byte): memory is read in order instead of striding down the image. The rows the
// window still has to take off are kept, as they were, in a ring of r + 1 rows.
template <typename Sum>
void boxColumns(uint8_t* bits, int rowBytes, int height, qsizetype bytesPerLine, int r, std::vector<Sum>& sums,
                std::vector<uint8_t>& ring)
{
    const Divider<Sum> divide(2 * r + 1);
    sums.assign(size_t(rowBytes), 0);
    for (int j = 0, last = std::min(r, height - 1); j <= last; ++j) {
        const uint8_t* row = bits + j * bytesPerLine;
        for (int x = 0; x < rowBytes; ++x)
            sums[size_t(x)] += row[x];
    }
    const int ringRows = std::min(r + 1, height);
    ring.resize(size_t(ringRows) * size_t(rowBytes));
    auto slot = [&](int y) { return ring.data() + size_t(y % ringRows) * size_t(rowBytes); };
    for (int y = 0; y < height; ++y) {
        uint8_t* out = bits + y * bytesPerLine;
        // Row y - r - 1, in this slot before, has left the window.
        std::memcpy(slot(y), out, size_t(rowBytes));
        const bool add = y + r + 1 < height;
        const bool sub = y - r >= 0;
        const uint8_t* entering = add ? bits + (y + r + 1) * bytesPerLine : nullptr;
        const uint8_t* leaving = sub ? slot(y - r) : nullptr;
        if (add && sub)
            columnStep<Sum, true, true>(sums.data(), out, entering, leaving, rowBytes, divide);
        else if (add)
            columnStep<Sum, true, false>(sums.data(), out, entering, leaving, rowBytes, divide);
        else if (sub)
            columnStep<Sum, false, true>(sums.data(), out, entering, leaving, rowBytes, divide);
        else
            columnStep<Sum, false, false>(sums.data(), out, entering, leaving, rowBytes, divide);
    }
}

template <int channels, typename Sum>
void boxBlur(QImage& image, const std::array<int, 3>& sizes)
{
    const int w = image.width();
    const int h = image.height();
    const qsizetype bpl = image.bytesPerLine();
    uint8_t* bits = image.bits();
    std::vector<uint8_t> line;
    std::vector<uint8_t> ring;
    std::vector<Sum> sums;
    for (int size : sizes) {
        const int r = (size - 1) / 2;
        if (r <= 0)
            continue;
        boxRows<channels, Sum>(bits, w, h, bpl, r, line);
        boxColumns<Sum>(bits, w * channels, h, bpl, r, sums, ring);
    }
}

template <int channels>
void blurChannels(QImage& image, double radius)
{
    const auto sizes = boxSizes(radius / 2);
    if (*std::max_element(sizes.begin(), sizes.end()) <= 255)
        boxBlur<channels, uint32_t>(image, sizes);
    else
        boxBlur<channels, uint64_t>(image, sizes);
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
    if (image.format() == QImage::Format_Alpha8) {
        blurChannels<1>(image, radius);
        return;
    }
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    blurChannels<4>(image, radius);
}

QImage colourised(const QImage& coverage, const QColor& color)
{
    if (coverage.isNull())
        return {};
    const QImage alpha =
        coverage.format() == QImage::Format_Alpha8 ? coverage : coverage.convertToFormat(QImage::Format_Alpha8);
    QImage layer(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return layer;
    layer.setDevicePixelRatio(alpha.devicePixelRatio());
    // Every pixel is the colour at one of 256 strengths.
    std::array<QRgb, 256> shades{};
    const QRgb rgb = color.rgb();
    for (int a = 0; a < 256; ++a)
        shades[size_t(a)] = qRgba(qRed(rgb) * a / 255, qGreen(rgb) * a / 255, qBlue(rgb) * a / 255, a);
    const int w = alpha.width();
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* in = alpha.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = shades[in[x]];
    }
    return layer;
}

}  // namespace tidvex
