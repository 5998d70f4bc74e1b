/*
 * Computes the arc of a flying piece from its two end points.
 */
#include "app/GameModel/CalculateModel.h"

namespace vex {

std::optional<BezierConfig> CalculateModel::getSimpleBezierConfig(std::optional<Vec2> start, std::optional<Vec2> end) {
    if (!start || !end) return std::nullopt;
    const Vec2 mid((start->x + end->x) / 2.f, (start->y + end->y) / 2.f);
    const float d = start->distance(*end);
    BezierConfig config;
    // From (0, 0) to (30, 40) the distance is 50 and the midpoint (15, 20), giving a control point
    // of (15, 70).
    config.controlPoint1 = Vec2(mid.x, mid.y + d);
    config.controlPoint2 = config.controlPoint1;
    config.endPosition = *end;
    return config;
}

CalculateModel& calculateModel() {
    static CalculateModel model;
    return model;
}

}  // namespace vex
