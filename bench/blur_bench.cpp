// What blurring one shadow layer costs: milliseconds per layer (median of the rounds) for the
// sizes the screens use, three ways: the former per-channel blur with a division per sample
// (kept here as the baseline), the four-channel blur (layers of several colours) and a
// one-colour shadow as it is made now (coverage blurred, then coloured).
//   blur_bench [rounds]
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Views/Components/Blur.h"

using namespace tidvex;

namespace {

// The former blur: in place, a copy of each line, a bounds check and four divisions per sample,
// the column pass striding down the image.
void formerBoxLine(uint32_t* data, int count, int stride, int r, std::vector<uint32_t>& scratch)
{
    if (r <= 0 || count <= 0)
        return;
    scratch.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        scratch[size_t(i)] = data[i * stride];
    const int window = 2 * r + 1;
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](int index, int sign) {
        if (index < 0 || index >= count)
            return;
        const uint32_t p = scratch[size_t(index)];
        sum[0] += sign * int(p & 0xff);
        sum[1] += sign * int((p >> 8) & 0xff);
        sum[2] += sign * int((p >> 16) & 0xff);
        sum[3] += sign * int((p >> 24) & 0xff);
    };
    for (int i = -r; i <= r; ++i)
        add(i, 1);
    for (int i = 0; i < count; ++i) {
        data[i * stride] = uint32_t(sum[0] / window) | (uint32_t(sum[1] / window) << 8) |
                           (uint32_t(sum[2] / window) << 16) | (uint32_t(sum[3] / window) << 24);
        add(i + r + 1, 1);
        add(i - r, -1);
    }
}

void formerBlur(QImage& image, double radius)
{
    const double sigma = radius / 2;
    const double ideal = std::sqrt(4 * sigma * sigma + 1);
    int wl = int(std::floor(ideal));
    if (wl % 2 == 0)
        --wl;
    const long m = std::lround((12 * sigma * sigma - 3 * wl * wl - 12 * wl - 9) / (-4.0 * wl - 4));
    auto* bits = reinterpret_cast<uint32_t*>(image.bits());
    const int stride = int(image.bytesPerLine() / 4);
    std::vector<uint32_t> scratch;
    for (int i = 0; i < 3; ++i) {
        const int r = ((i < m ? wl : wl + 2) - 1) / 2;
        for (int y = 0; y < image.height(); ++y)
            formerBoxLine(bits + y * stride, image.width(), 1, r, scratch);
        for (int x = 0; x < image.width(); ++x)
            formerBoxLine(bits + x, image.height(), stride, r, scratch);
    }
}

// A rounded rectangle inside the blur's margin, as a card's shadow draws it.
QImage shape(QSize size, double radius, QImage::Format format, const QColor& color)
{
    QImage image(size, format);
    image.fill(0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int m = blurMargin(radius);
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(m, m), QSizeF(size) - QSizeF(2 * m, 2 * m)), 12, 12);
    p.fillPath(path, color);
    return image;
}

// The median time of `run` on a fresh copy of `image` (the copy not timed).
double medianMs(int rounds, const QImage& image, const std::function<void(QImage&)>& run)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QImage copy = image.copy();
        QElapsedTimer timer;
        timer.start();
        run(copy);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const QColor color(0, 0, 0, 60);
    struct Layer {
        const char* name;
        QSize size;
        double radius;
    };
    const Layer layers[] = {
        {"window-wide card", {1000, 700}, 24}, {"large card", {640, 420}, 16}, {"card at 2x", {520, 280}, 32},
        {"small card", {260, 120}, 8},         {"icon glow", {48, 48}, 6},
    };
    std::printf("%-18s %10s %7s %10s %10s %10s %8s\n", "layer", "size", "radius", "former ms", "4-chan ms",
                "1-colour ms", "speed-up");
    for (const Layer& layer : layers) {
        const QImage argb = shape(layer.size, layer.radius, QImage::Format_ARGB32_Premultiplied, color);
        const QImage coverage = shape(layer.size, layer.radius, QImage::Format_Alpha8, color);
        const double former = medianMs(rounds, argb, [&](QImage& image) { formerBlur(image, layer.radius); });
        const double four = medianMs(rounds, argb, [&](QImage& image) { blurImage(image, layer.radius); });
        const double one = medianMs(rounds, coverage, [&](QImage& image) {
            blurImage(image, layer.radius);
            image = colourised(image, color);
        });
        std::printf("%-18s %4dx%-5d %7.0f %10.3f %10.3f %11.3f %7.1fx\n", layer.name, layer.size.width(),
                    layer.size.height(), layer.radius, former, four, one, former / one);
    }
    return 0;
}
