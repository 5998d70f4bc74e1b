/*
 * Computes the bounding box of a transformed rectangle and the inverse of a transform.
 */
#include "engine/core/math/AffineTransform.h"

#include <algorithm>

namespace vex {

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, as rotation or a negative scale can make any of them the
    // extreme.
    Vec2 p0 = apply(Vec2(r.getMinX(), r.getMinY()));
    Vec2 p1 = apply(Vec2(r.getMaxX(), r.getMinY()));
    Vec2 p2 = apply(Vec2(r.getMinX(), r.getMaxY()));
    Vec2 p3 = apply(Vec2(r.getMaxX(), r.getMaxY()));
    float minX = std::min({p0.x, p1.x, p2.x, p3.x}), maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    float minY = std::min({p0.y, p1.y, p2.y, p3.y}), maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the all-zero result sends every point to
    // (0, 0).
    if (det == 0.f) return AffineTransform{0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
    float inv = 1.f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // For x' = 2x + 10 this gives -5, so x = 0.5x' - 5.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

}  // namespace vex
