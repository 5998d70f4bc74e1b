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
    size_t kept = 0;
    for (size_t i : _lent) {
        Entry& entry = _views[i];
        if (!isDone(entry.view)) {
            _lent[kept++] = i;
            continue;
        }
        entry.view->reset();
        entry.free = true;
        _free.push_back(i);
    }
    _lent.resize(kept);
}

std::shared_ptr<BaseNodeView> PieceViewPool::take() {
    if (_free.empty()) sweep();
    if (!_free.empty()) {
        const size_t i = _free.back();
        _free.pop_back();
        _views[i].free = false;
        _lent.push_back(i);
        return _views[i].view;
    }
    _lent.push_back(_views.size());
    RefPtr<BaseNode> node = BaseNode::create();
    // Its look, and the rings and marks a turn puts on a piece.
    node->reserveChildren(VIEW_CHILD_ROOM);
    _views.push_back({BaseNodeView::wrap(node.get()), false});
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
