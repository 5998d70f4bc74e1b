/*
 * Keeps an unordered list of countdowns and, on each advance, moves the expired ones to a second
 * list, sorts them and runs them.
 */
#include "app/board/BoardTimers.h"

#include <algorithm>
#include <utility>

namespace vex {

void BoardTimers::runLater(float seconds, Step step, bool fresh) {
    if (!step) return;
    _timers.push_back({seconds, _order++, fresh, std::move(step)});
}

void BoardTimers::advance(float dt) {
    if (_timers.empty()) return;
    _due.clear();
    for (size_t i = 0; i < _timers.size();) {
        if (_timers[i].fresh) {
            _timers[i].fresh = false;
            ++i;
            continue;
        }
        _timers[i].left -= dt;
        if (_timers[i].left <= 1e-6f) {
            _due.push_back(std::move(_timers[i]));
            // The last timer fills the gap, so i stays put to examine it next.
            _timers[i] = std::move(_timers.back());
            _timers.pop_back();
        } else {
            ++i;
        }
    }
    // The most overdue step runs first: -0.02 before -0.01, equal times in the order they were
    // added.
    std::sort(_due.begin(), _due.end(), [](const Timer& a, const Timer& b) {
        return a.left != b.left ? a.left < b.left : a.order < b.order;
    });
    // Steps may add timers; those count from the next frame.
    std::vector<Timer> due;
    // A local list keeps the running steps apart from the members they may change.
    due.swap(_due);
    for (Timer& t : due) t.step();
    due.clear();
    if (_due.capacity() < due.capacity()) _due.swap(due);
}

}  // namespace vex
