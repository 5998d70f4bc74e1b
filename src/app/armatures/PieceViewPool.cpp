#include "app/armatures/PieceViewPool.h"

namespace vex {

namespace {
std::unique_ptr<PieceViewPool>& slot() {
    static std::unique_ptr<PieceViewPool> instance;
    return instance;
}
}  // namespace

PieceViewPool& pieceViewPool() {
    if (!slot()) slot() = std::make_unique<PieceViewPool>();
    return *slot();
}

void installPieceViewPool() {
    // The old views go before the new pool stands.
    slot().reset();
    slot() = std::make_unique<PieceViewPool>();
}

bool PieceViewPool::isDone(const std::shared_ptr<BaseNodeView>& view) {
    // Only the pool holds the handle, and only the handle holds the node.
    return view.use_count() == 1 && view->baseNode()->getReferenceCount() == 1;
}

void PieceViewPool::sweep() {
    for (size_t i = 0; i < _views.size(); ++i) {
        Entry& entry = _views[i];
        if (entry.free || !isDone(entry.view)) continue;
        entry.view->reset();
        entry.free = true;
        _free.push_back(i);
    }
}

std::shared_ptr<BaseNodeView> PieceViewPool::take() {
    if (_free.empty()) sweep();
    if (!_free.empty()) {
        Entry& entry = _views[_free.back()];
        _free.pop_back();
        entry.free = false;
        return entry.view;
    }
    _views.push_back({BaseNodeView::wrap(BaseNode::create().get()), false});
    return _views.back().view;
}

std::shared_ptr<BaseNodeView> PieceViewPool::make(int type) {
    std::shared_ptr<BaseNodeView> view = take();
    view->baseNode()->setNodeType(type);
    return view;
}

std::shared_ptr<BaseNodeView> PieceViewPool::clone(BaseNode& from, int count) {
    std::shared_ptr<BaseNodeView> view = take();
    from.cloneInto(*view->baseNode(), count);
    return view;
}

}  // namespace vex
