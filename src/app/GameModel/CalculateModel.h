#pragma once
// List and curve helpers of the board: a seeded shuffle, a merge of two
// lists, and the arc a thrown piece flies along.
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/action/ActionInterval.h"
#include "engine/core/base/Random.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class CalculateModel {
public:
    // Shuffles in place, front to back, with the game's generator; a
    // missing or empty list comes back unchanged.
    template <class T>
    static std::vector<T>* getRandomTable(std::vector<T>* list) {
        if (!list || list->empty()) return list;
        const int n = static_cast<int>(list->size());
        for (int i = 0; i < n; ++i) {
            const int j = i + Random::getInstance().nextInt(1, n - i) - 1;
            std::swap((*list)[i], (*list)[j]);
        }
        return list;
    }

    // Nothing when either list is missing; b when a is empty; otherwise a
    // with b's items appended in order (a is changed).
    template <class T>
    static std::vector<T>* getMergedTable(std::vector<T>* a, std::vector<T>* b) {
        if (!a || !b) return nullptr;
        if (a->empty()) return b;
        a->insert(a->end(), b->begin(), b->end());
        return a;
    }

    // A cubic curve from start to end: both control points above the
    // midpoint by the straight distance; nothing when a point is missing.
    static std::optional<BezierConfig> getSimpleBezierConfig(std::optional<Vec2> start, std::optional<Vec2> end);
};

// The one instance the start-up makes; its operations need none.
CalculateModel& calculateModel();

}  // namespace vex
