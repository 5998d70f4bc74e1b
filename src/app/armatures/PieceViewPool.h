#pragma once
// The piece views of the level screens, kept for the whole run: a view that
// its record and the scene have both let go of is made as new again (its
// content back in its pools) and lent to the next piece, so a warm board
// makes no new views.
#include <cstddef>
#include <memory>
#include <vector>

#include "app/armatures/BaseNodeView.h"

namespace vex {

class PieceViewPool {
public:
    PieceViewPool() = default;
    PieceViewPool(const PieceViewPool&) = delete;
    PieceViewPool& operator=(const PieceViewPool&) = delete;

    // A view showing the type, as BaseNodeView::make makes it.
    std::shared_ptr<BaseNodeView> make(int type);
    // A copy of a piece, as BaseNode::clone makes it.
    std::shared_ptr<BaseNodeView> clone(BaseNode& from, int count);
    // Makes every view that is done as new again: their armatures go back
    // to their pools.
    void sweep();

    // For tests and diagnostics: views made, and those free to lend.
    size_t size() const { return _views.size(); }
    size_t freeCount() const { return _free.size(); }

private:
    static constexpr size_t VIEW_CHILD_ROOM = 4;
    // A view as new: a free or done one, else a new one.
    std::shared_ptr<BaseNodeView> take();
    static bool isDone(const std::shared_ptr<BaseNodeView>& view);

    struct Entry {
        std::shared_ptr<BaseNodeView> view;
        bool free = false;
    };
    std::vector<Entry> _views;
    std::vector<size_t> _free;  // indices of free entries
    std::vector<size_t> _lent;  // indices of lent ones, the only ones a sweep looks at
};

// The one instance, made by AppInit (made on first use otherwise).
PieceViewPool& pieceViewPool();
// A new, empty pool; the old one's views go with it.
void installPieceViewPool();

}  // namespace vex
