/*
 * Turns a percentage into a polygon in fractions of the sprite's quad, then maps its points
 * through the sprite's corners and texture coordinates into triangles. The geometry lives in
 * shownPolygon and the mapping in draw, so bar and radial timers differ only in their points and
 * indices. The setters store clamped values and the polygon is worked out again on drawing. The
 * point, vertex and index buffers are members that are refilled by draw.
 */
#include "engine/media/ProgressTimer.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <nlohmann/json.hpp>

namespace vex {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Clockwise angle from straight up of direction (dx, dy), in [0, 2pi).
float clockwiseAngle(float dx, float dy) {
    // Passing x before y measures from straight up and clockwise: right (1, 0) gives pi/2 and down
    // (0, -1) gives pi.
    float a = std::atan2(dx, dy);
    if (a < 0) a += kTwoPi;
    return a;
}

// Where the ray from m at the given clockwise angle leaves the unit square.
Vec2 exitPoint(const Vec2& m, float angle) {
    float dx = std::sin(angle), dy = std::cos(angle);
    // The nearest side the ray heads for sets t. From (0.5, 0.5) at pi/2 the right side gives t =
    // 0.5, so the ray leaves at (1, 0.5). Directions almost parallel to a side skip it, which
    // avoids dividing by nearly zero, and the final clamp takes up rounding.
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - m.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -m.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - m.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -m.y / dy);
    return Vec2(std::clamp(m.x + dx * t, 0.f, 1.f), std::clamp(m.y + dy * t, 0.f, 1.f));
}

}  // namespace

// The largest radial fan: the midpoint, the start, four corners and the end.
constexpr size_t MAX_POINTS = 7;

ProgressTimer::ProgressTimer() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The drawn buffers never grow while the timer runs.
    _poly.reserve(MAX_POINTS);
    _vertices.reserve(MAX_POINTS);
    // A fan of n points has n - 2 triangles, so 7 points need 15 indices; a bar needs 6.
    _indices.reserve(3 * (MAX_POINTS - 2));
}

RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
    RefPtr<ProgressTimer> p(new ProgressTimer());
    p->setSprite(sprite);
    return p;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    _sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    // Must come before the clamp, which would let NaN through. Infinity also becomes 0, not 100.
    if (!std::isfinite(percentage)) percentage = 0;
    _percentage = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& m) { _midpoint = Vec2(std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f)); }

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    _barChangeRate = Vec2(std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f));
}

std::vector<Vec2> ProgressTimer::shownPolygon() const {
    std::vector<Vec2> poly;
    shownPolygon(poly);
    return poly;
}

void ProgressTimer::shownPolygon(std::vector<Vec2>& poly) const {
    poly.clear();
    float alpha = _percentage / 100.f;
    if (alpha <= 0) return;
    if (_type == Type::Bar) {
        // A rate of 1 makes the shown share follow alpha, and 0 keeps it at 1. The midpoint
        // divides the hidden rest between both sides: midpoint 0.25 at 40 percent hides 0.25 * 0.6
        // = 0.15 on the left and shows 0.15 to 0.55. The points go out as bl, br, tl, tr, the
        // order the bar indices in draw expect.
        float sx = (1 - _barChangeRate.x) + _barChangeRate.x * alpha;
        float sy = (1 - _barChangeRate.y) + _barChangeRate.y * alpha;
        float x0 = _midpoint.x * (1 - sx), y0 = _midpoint.y * (1 - sy);
        poly.assign({Vec2(x0, y0), Vec2(x0 + sx, y0), Vec2(x0, y0 + sy), Vec2(x0 + sx, y0 + sy)});
        return;
    }
    // Radial, worked out clockwise; counter-clockwise mirrors x about the midpoint.
    Vec2 m = _midpoint;
    // The midpoint is mirrored here and all points are mirrored back at the end, so the code
    // between handles only the clockwise case.
    if (_reverse) m.x = 1 - m.x;
    float sweep = kTwoPi * alpha;
    poly.push_back(m);
    poly.push_back(Vec2(m.x, 1));
    const Vec2 corners[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    std::pair<float, Vec2> passed[4];
    size_t count = 0;
    for (const Vec2& c : corners) {
        float a = clockwiseAngle(c.x - m.x, c.y - m.y);
        // Keeps the corners the sweep has already passed. An angle of 0 is left out because such a
        // corner lies straight above the midpoint, where the start point already is, or on the
        // midpoint itself.
        if (a > 0 && a < sweep) passed[count++] = {a, c};
    }
    // At most four: an insertion sort (std::sort over the fixed array trips a
    // false array-bounds warning in GCC 12).
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && passed[j].first < passed[j - 1].first; --j) std::swap(passed[j], passed[j - 1]);
    // The fan needs its corners in rising angle. At 30 percent from the centre the sweep is 108
    // degrees, so only the corner at 45 degrees is in: the points are the midpoint, (0.5, 1), (1,
    // 1) and an exit at about (1, 0.34).
    for (size_t i = 0; i < count; ++i) poly.push_back(passed[i].second);
    // A full turn closes exactly on the start point, as the sine of a rounded 2pi is not quite
    // zero.
    poly.push_back(alpha >= 1 ? Vec2(m.x, 1) : exitPoint(m, sweep));
    if (_reverse)
        for (Vec2& p : poly) p.x = 1 - p.x;
}

void ProgressTimer::dumpExtra(nlohmann::json& entry) const {
    entry["percentage"] = _percentage;
    if (_type != Type::Radial) return;
    const Size& size = getContentSize();
    const Vec2 m(size.width * _midpoint.x, size.height * _midpoint.y);
    const Vec2 centre = convertToWorldSpace(m);
    // Both directions are measured after the world transform, so rotation and scale of the node
    // and its parents show in the arc.
    const Vec2 up = convertToWorldSpace(Vec2(m.x, m.y + size.height / 2)) - centre;
    const Vec2 side = convertToWorldSpace(Vec2(m.x + size.width / 2, m.y)) - centre;
    const float start = clockwiseAngle(up.x, up.y) * 360.f / kTwoPi;
    // A mirrored node turns the other way.
    const bool mirrored = up.x * side.y - up.y * side.x > 0;
    // One percent is 3.6 degrees. Reversal and mirroring cancel out: 25 percent gives 90, either
    // one alone gives -90, and both together give 90 again.
    const float sweep = 3.6f * _percentage * ((_reverse != mirrored) ? -1.f : 1.f);
    auto r2 = [](float v) { return std::round(v * 100.f) / 100.f; };
    entry["arc"] = {{"centre", {r2(centre.x), r2(centre.y)}},
                    {"radius", r2(std::sqrt(side.x * side.x + side.y * side.y))},
                    {"start", r2(start)},
                    {"sweep", r2(sweep)}};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!_sprite || !_sprite->getSpriteFrame()) return;
    shownPolygon(_poly);
    const std::vector<Vec2>& poly = _poly;
    if (poly.size() < 3) return;
    Vec2 q[4];
    float uv[4][2];
    _sprite->getQuad(q, uv);
    // The sprite's own opacity and colour multiply with the timer's, and the colour is then
    // premultiplied by the combined opacity.
    uint8_t o = uint8_t(getDisplayedOpacity() * _sprite->getDisplayedOpacity() / 255);
    const Color3B& c = _sprite->getDisplayedColor();
    const Color3B& own = getDisplayedColor();
    Color4B color(uint8_t(c.r * own.r / 255 * o / 255), uint8_t(c.g * own.g / 255 * o / 255),
                  uint8_t(c.b * own.b / 255 * o / 255), o);
    _vertices.clear();
    _indices.clear();
    for (const Vec2& p : poly) {
        // Bilinear over the sprite's quad: bl, br, tl, tr.
        float a = p.x, b = p.y;
        // The four weights add up to 1. Point (0, 0) takes the first corner alone, and (1, 0.5)
        // lies halfway between br and tr. Position and texture coordinates share the weights, so
        // the image stays in place while the shown part changes.
        float w[4] = {(1 - a) * (1 - b), a * (1 - b), (1 - a) * b, a * b};
        Vec2 local(0, 0);
        float u = 0, v = 0;
        for (int i = 0; i < 4; ++i) {
            local.x += q[i].x * w[i];
            local.y += q[i].y * w[i];
            u += uv[i][0] * w[i];
            v += uv[i][1] * w[i];
        }
        Vec2 world = transform.apply(local);
        QuadVertex vert;
        vert.x = world.x;
        vert.y = world.y;
        vert.color = color;
        vert.u = u;
        vert.v = v;
        _vertices.push_back(vert);
    }
    if (_type == Type::Bar) {
        for (uint16_t i : {0, 1, 2, 2, 1, 3}) _indices.push_back(i);
    } else {
        // All triangles share point 0, the midpoint: four points give (0, 1, 2) and (0, 2, 3).
        for (size_t i = 1; i + 1 < poly.size(); ++i) {
            _indices.push_back(0);
            _indices.push_back(uint16_t(i));
            _indices.push_back(uint16_t(i + 1));
        }
    }
    TrianglesCommand cmd;
    cmd.texture = _sprite->getTexture();
    cmd.program = getShaderProgram();
    cmd.uniforms = &getUniforms();
    // The blend comes from the sprite, while the program and uniforms are the timer's own.
    cmd.blend = _sprite->getBlendFunc();
    // The command carries bare pointers, so the buffers must not be changed between here and the
    // draw call.
    cmd.vertices = _vertices.data();
    cmd.vertexCount = int(_vertices.size());
    cmd.indices = _indices.data();
    cmd.indexCount = int(_indices.size());
    renderer.drawTriangles(cmd);
}

}  // namespace vex
