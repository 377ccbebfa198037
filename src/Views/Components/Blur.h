#pragma once

#include <QImage>

namespace tidvex {

// Gaussian-looking blur of a premultiplied ARGB image in place: three box passes per axis
// approximating a Gaussian whose standard deviation is half the blur radius (the way a
// shadow's "radius" reads). The blurred edge spreads about 1.5 x radius.
void blurImage(QImage& image, double radius);
// The margin a shape needs around it so its blur is not cut off.
int blurMargin(double radius);

}  // namespace tidvex
