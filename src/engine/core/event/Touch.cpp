/*
 * Builds a reference-counted touch whose three locations all start equal.
 */
#include "engine/core/event/Touch.h"

namespace vex {

RefPtr<Touch> Touch::create(int id, const Vec2& location) { return RefPtr<Touch>(new Touch(id, location)); }

}  // namespace vex
