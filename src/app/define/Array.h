#pragma once
// The game's list object: a double-ended list read by position from the
// front or from the back, with gaps that removeNil closes, and a separate
// append-only list (used for engine actions). Stored form: [count, [items]].
#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/action/ActionInterval.h"
#include "engine/core/base/Log.h"

namespace vex {

// Plain equality for values; JSON objects compare as "every key of a holds
// an equal value in b" (keys only b has are ignored), recursively.
template <typename T>
bool ObjectEqual(const T& a, const T& b) {
    return a == b;
}

inline bool ObjectEqual(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_object() && b.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !ObjectEqual(it.value(), *other)) return false;
        }
        return true;
    }
    return a == b;
}

template <typename T>
class Array {
public:
    using Slot = std::optional<T>;

    Array() = default;

    // Empties the list; the append-only list is kept.
    void Empty() { _objects.clear(); }

    void pushLast(T value) { _objects.emplace_back(std::move(value)); }
    void pushFirst(T value) { _objects.emplace_front(std::move(value)); }

    // Nothing (and a log line) when the list is empty.
    Slot popLast() {
        if (_objects.empty()) {
            Log::warn("Array: popLast on an empty list");
            return std::nullopt;
        }
        Slot out = std::move(_objects.back());
        _objects.pop_back();
        return out;
    }

    Slot popFirst() {
        if (_objects.empty()) {
            Log::warn("Array: popFirst on an empty list");
            return std::nullopt;
        }
        Slot out = std::move(_objects.front());
        _objects.pop_front();
        return out;
    }

    Slot getFirst() const { return _objects.empty() ? Slot() : _objects.front(); }
    Slot getLast() const { return _objects.empty() ? Slot() : _objects.back(); }

    // Positions count from 1 at either end; outside 1..count reads nothing.
    Slot getAtFromFront(int i) const {
        if (!inRange(i)) return std::nullopt;
        return _objects[static_cast<std::size_t>(i - 1)];
    }
    Slot getAtFromBehind(int i) const {
        if (!inRange(i)) return std::nullopt;
        return _objects[_objects.size() - static_cast<std::size_t>(i)];
    }

    // Storing nothing leaves a gap for removeNil. Outside 1..count nothing
    // is written and a line is logged.
    void setAtFromFront(int i, Slot value) {
        if (!inRange(i)) {
            Log::warn("Array: setAtFromFront out of range " + std::to_string(i));
            return;
        }
        _objects[static_cast<std::size_t>(i - 1)] = std::move(value);
    }
    void setAtFromBehind(int i, Slot value) {
        if (!inRange(i)) {
            Log::warn("Array: setAtFromBehind out of range " + std::to_string(i));
            return;
        }
        _objects[_objects.size() - static_cast<std::size_t>(i)] = std::move(value);
    }

    int getObjCounts() const { return static_cast<int>(_objects.size()); }

    // Closes every gap, keeping the order.
    void removeNil() {
        std::deque<Slot> kept;
        for (auto& slot : _objects)
            if (slot) kept.push_back(std::move(slot));
        _objects = std::move(kept);
    }

    bool isObjExist(const T& value) const {
        for (const auto& slot : _objects)
            if (slot && ObjectEqual(value, *slot)) return true;
        return false;
    }

    void removeFromFront(const T& value) {
        for (auto it = _objects.begin(); it != _objects.end(); ++it) {
            if (*it && ObjectEqual(value, **it)) {
                _objects.erase(it);
                return;
            }
        }
    }

    void printObj() const {
        if (!Log::enabled(LogLevel::Debug)) return;
        Log::debug("Array: " + std::to_string(_objects.size()) + " elements");
    }

    // The stored pair: count and a copy of the elements, first to last.
    std::pair<int, std::vector<Slot>> getData() const {
        return {getObjCounts(), std::vector<Slot>(_objects.begin(), _objects.end())};
    }

    // Takes a copy of the first n items of list; n beyond the list is cut to
    // the items present. n of 0 (or less) changes nothing.
    void initWithInfo(const std::vector<Slot>& list, int n) {
        if (n <= 0) return;
        std::size_t take = std::min(static_cast<std::size_t>(n), list.size());
        if (take < static_cast<std::size_t>(n))
            Log::warn("Array: stored count " + std::to_string(n) + " exceeds " +
                      std::to_string(list.size()) + " items");
        _objects.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(take));
    }
    void initWithInfo(const std::vector<T>& list, int n) {
        std::vector<Slot> slots(list.begin(), list.end());
        initWithInfo(slots, n);
    }

    // The append-only list.
    void addObject(T value) { _actions.push_back(std::move(value)); }
    int count() const { return static_cast<int>(_actions.size()); }
    const std::vector<T>& actions() const { return _actions; }
    // For a list of engine actions: one action running them one after the
    // other, in the order added, or all at once.
    RefPtr<Sequence> getActionSequence() const { return Sequence::create(actionList()); }
    RefPtr<Spawn> getActionSpawn() const { return Spawn::create(actionList()); }

    // Stored form [count, [items]]; a gap is written as null.
    nlohmann::json toJson() const {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& slot : _objects) {
            if (slot)
                items.push_back(*slot);
            else
                items.push_back(nullptr);
        }
        return nlohmann::json::array({getObjCounts(), items});
    }

    // Reads [count, items] or {num, data}; items may be a list or an empty
    // object, a null item is a gap. Returns false (and changes nothing) on a
    // malformed value or an item of the wrong type.
    bool fromJson(const nlohmann::json& stored) {
        const nlohmann::json* countValue = nullptr;
        const nlohmann::json* itemsValue = nullptr;
        if (stored.is_array() && stored.size() == 2) {
            countValue = &stored[0];
            itemsValue = &stored[1];
        } else if (stored.is_object() && stored.contains("num") && stored.contains("data")) {
            countValue = &stored["num"];
            itemsValue = &stored["data"];
        } else {
            return false;
        }
        if (!countValue->is_number_integer() && !countValue->is_number_unsigned()) return false;
        long long n = countValue->get<long long>();
        if (n < 0 || n > 10000000) return false;
        std::vector<Slot> slots;
        if (itemsValue->is_array()) {
            try {
                for (const auto& item : *itemsValue) {
                    if (item.is_null())
                        slots.emplace_back();
                    else
                        slots.emplace_back(item.template get<T>());
                }
            } catch (const nlohmann::json::exception&) {
                return false;
            }
        } else if (!(itemsValue->is_object() && itemsValue->empty())) {
            return false;
        }
        initWithInfo(slots, static_cast<int>(n));
        return true;
    }

private:
    std::vector<RefPtr<FiniteTimeAction>> actionList() const {
        return std::vector<RefPtr<FiniteTimeAction>>(_actions.begin(), _actions.end());
    }
    bool inRange(int i) const { return i >= 1 && static_cast<std::size_t>(i) <= _objects.size(); }

    std::deque<Slot> _objects;
    std::vector<T> _actions;
};

template <typename T>
void to_json(nlohmann::json& out, const Array<T>& list) {
    out = list.toJson();
}

// Throws std::invalid_argument on a malformed stored form; a count of 0
// leaves the list as it was.
template <typename T>
void from_json(const nlohmann::json& in, Array<T>& list) {
    if (!list.fromJson(in)) throw std::invalid_argument("Array: malformed stored list");
}

}  // namespace vex
