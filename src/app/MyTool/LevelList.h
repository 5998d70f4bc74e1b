#pragma once
// A read-only list of a level definition's items. Every LevelConfig made from
// one definition holds the same items: the list keeps the definition alive
// and reads its vector in place, so starting a level copies no items.
// Positions count from 1 at either end, as in Array.
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace vex {

template <typename T>
class LevelList {
public:
    LevelList() = default;
    LevelList(std::shared_ptr<const void> owner, const std::vector<T>* items)
        : _owner(std::move(owner)), _items(items) {}

    int getObjCounts() const { return _items ? static_cast<int>(_items->size()) : 0; }
    bool empty() const { return getObjCounts() == 0; }

    std::optional<T> getAtFromFront(int i) const {
        if (i < 1 || i > getObjCounts()) return std::nullopt;
        return (*_items)[static_cast<size_t>(i - 1)];
    }
    std::optional<T> getAtFromBehind(int i) const {
        if (i < 1 || i > getObjCounts()) return std::nullopt;
        return (*_items)[_items->size() - static_cast<size_t>(i)];
    }
    std::optional<T> getFirst() const { return getAtFromFront(1); }
    std::optional<T> getLast() const { return getAtFromBehind(1); }

    // The items in place; empty for an empty list.
    const std::vector<T>& items() const { return _items ? *_items : emptyItems(); }
    auto begin() const { return items().begin(); }
    auto end() const { return items().end(); }

    // True when both lists read the very same items.
    bool sharesItemsWith(const LevelList& other) const { return _items != nullptr && _items == other._items; }

private:
    static const std::vector<T>& emptyItems() {
        static const std::vector<T> none;
        return none;
    }

    std::shared_ptr<const void> _owner;
    const std::vector<T>* _items = nullptr;
};

}  // namespace vex
