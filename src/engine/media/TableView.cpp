/*
 * Builds one node per row under a single container and scrolls by moving that container inside a
 * clipper. reloadData asks the data source for the rows and stacks them; setScrollOffset and drags
 * end in placeContainer, which turns the offset into a position. The touch handlers follow one
 * touch from its start to its end, then decide whether it was a tap. The constructor leaves the
 * list empty, so rows appear only after reloadData.
 */
#include "engine/media/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/core/event/Touch.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/TableViewDataSource.h"
#include "engine/media/TableViewDelegate.h"

namespace vex {

RefPtr<TableView> TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return RefPtr<TableView>(new TableView(dataSource, viewSize));
}

TableView::TableView(TableViewDataSource* dataSource, const Size& viewSize)
    : _dataSource(dataSource), _viewSize(viewSize) {
    setContentSize(viewSize);
    // A transparent colour layer still covers the view in the stencil.
    _clipper = ClippingNode::create(LayerColor::create(Color4B(0, 0, 0, 0), viewSize.width, viewSize.height).get());
    _clipper->setContentSize(viewSize);
    addChild(_clipper.get());
    _container = Node::create();
    _clipper->addChild(_container.get());
    placeContainer();
}

void TableView::reloadData() {
    for (auto& cell : _cells) cell->removeFromParent();
    _cells.clear();
    _contentHeight = 0;
    // A null data source or a negative count gives an empty list.
    int count = _dataSource ? std::max(0, _dataSource->numberOfCellsInTableView(this)) : 0;
    std::vector<float> heights;
    for (int i = 0; i < count; ++i) {
        Size size = _dataSource->tableCellSizeForIndex(this, i);
        RefPtr<TableViewCell> cell = _dataSource->tableCellAtIndex(this, i);
        // A blank cell stands in for a null answer, so positions in _cells still match row
        // indexes.
        if (!cell) cell = TableViewCell::create();
        // A cell the data source hands out again may still hang under an old parent, and must
        // leave it before addChild below.
        if (cell->getParent()) cell->removeFromParent(false);
        cell->setIdx(i);
        cell->setAnchorPoint(Vec2(0, 0));
        cell->setContentSize(size);
        _cells.push_back(cell);
        heights.push_back(size.height);
        _contentHeight += size.height;
    }
    // The container spans 0 .. content height; the first cell sits at its top.
    float top = _contentHeight;
    for (size_t i = 0; i < _cells.size(); ++i) {
        // With heights 30 and 50, top starts at 80: the first cell gets y = 50, the second y = 0.
        top -= heights[i];
        _cells[i]->setPosition(0, top);
        _container->addChild(_cells[i].get());
    }
    _container->setContentSize(Size(_viewSize.width, _contentHeight));
    // Set directly, because setScrollOffset returns early when the offset is already 0 and would
    // skip the move that a new content height needs.
    _offset = 0;
    placeContainer();
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

// Content of 500 in a view of 200 scrolls up to 300; content shorter than the view gives 0 and
// stays put.
float TableView::getMaxScrollOffset() const { return std::max(0.f, _contentHeight - _viewSize.height); }

void TableView::setScrollOffset(float offset) {
    offset = std::clamp(offset, 0.f, getMaxScrollOffset());
    // Dragging on against either end stops here, so the delegate is not told of a change that did
    // not happen.
    if (offset == _offset) return;
    _offset = offset;
    placeContainer();
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

TableViewCell* TableView::cellAtIndex(int idx) const {
    return idx >= 0 && idx < int(_cells.size()) ? _cells[size_t(idx)].get() : nullptr;
}

// For a view of 200 and content of 500, y runs from -300 at offset 0, with the content's top at
// the view's top, to 0 at offset 300.
void TableView::placeContainer() { _container->setPosition(0, _viewSize.height - _contentHeight + _offset); }

void TableView::onEnter() {
    Node::onEnter();
    // A listener that is still registered is kept when the table enters again; a second one would
    // be a duplicate.
    if (_touchListener && _touchListener->isRegistered()) return;
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    // The callbacks hold the table weakly, so the listener does not keep it alive, and they do
    // nothing once it is gone.
    WeakRef<TableView> self(this);
    _touchListener->onTouchBegan = [self](Touch* touch, Event*) {
        TableView* table = self.get();
        return table ? table->onTouchBegan(touch) : false;
    };
    _touchListener->onTouchMoved = [self](Touch* touch, Event*) {
        if (TableView* table = self.get()) table->onTouchMoved(touch);
    };
    _touchListener->onTouchEnded = [self](Touch* touch, Event*) {
        if (TableView* table = self.get()) table->onTouchEnded(touch);
    };
    _touchListener->onTouchCancelled = [self](Touch*, Event*) {
        if (TableView* table = self.get()) table->_touch = nullptr;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void TableView::onExit() {
    // A touch in progress is not heard any more.
    _touch = nullptr;
    Node::onExit();
}

bool TableView::onTouchBegan(Touch* touch) {
    // One touch is followed at a time; a second finger is refused until the first ends or is
    // cancelled.
    if (_touch || !isEffectivelyVisible()) return false;
    Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, _viewSize.width, _viewSize.height).containsPoint(local)) return false;
    _touch = touch;
    _touchMoved = false;
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    if (touch != _touch) return;
    Vec2 from = touch->getStartLocation();
    Vec2 to = touch->getLocation();
    // Once set, this stays set until the next touch begins, so a drag that returns to its start is
    // still no tap.
    if (std::abs(to.x - from.x) > TAP_SLOP || std::abs(to.y - from.y) > TAP_SLOP) _touchMoved = true;
    if (!_scrollEnabled) return;
    // Both points through this node, so a scaled table scrolls by its own units.
    float dy = convertToNodeSpace(to).y - convertToNodeSpace(touch->getPreviousLocation()).y;
    setScrollOffset(_offset + dy);
}

void TableView::onTouchEnded(Touch* touch) {
    if (touch != _touch) return;
    // Cleared before the returns below, so that each way out leaves the table ready for a new
    // touch.
    _touch = nullptr;
    if (_touchMoved || !_delegate) return;
    // Cell boxes are in the container's space, so converting through it takes the scroll into
    // account.
    Vec2 local = _container->convertToNodeSpace(touch->getLocation());
    for (auto& cell : _cells) {
        if (!cell->getBoundingBox().containsPoint(local)) continue;
        // The delegate may reload the table, which empties _cells. The extra reference keeps the
        // tapped cell alive through the call, and returning at once avoids walking a changed
        // vector.
        RefPtr<TableViewCell> hold = cell;
        _delegate->tableCellTouched(this, hold.get());
        return;
    }
}

}  // namespace vex
