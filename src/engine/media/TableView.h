#pragma once
// A vertical list of cells inside a clipped view of a fixed size. Cells come
// from a data source and are laid from the top, the first cell at the top.
// The scroll offset is 0 with the first cell at the top and at most the
// content height less the view height; dragging moves it within those
// bounds. A touch that ends without having moved more than TAP_SLOP points
// from its start is a tap on the cell under it.
#include <vector>

#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Node.h"
#include "engine/media/TableViewCell.h"

namespace vex {

class ClippingNode;
class TableViewDataSource;
class TableViewDelegate;

class TableView : public Node {
public:
    static constexpr float TAP_SLOP = 4.f;

    // The data source and delegate are not retained; a null one is allowed.
    static RefPtr<TableView> create(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { _dataSource = dataSource; }
    void setDelegate(TableViewDelegate* delegate) { _delegate = delegate; }
    // Rebuilds every cell from the data source and goes back to the first cell.
    void reloadData();

    const Size& getViewSize() const { return _viewSize; }
    float getContentHeight() const { return _contentHeight; }
    float getMaxScrollOffset() const;
    float getScrollOffset() const { return _offset; }
    // Clamped to 0 .. getMaxScrollOffset(); tells the delegate when it changes.
    void setScrollOffset(float offset);
    // When off, drags do not scroll; taps still count.
    void setScrollEnabled(bool enabled) { _scrollEnabled = enabled; }
    bool isScrollEnabled() const { return _scrollEnabled; }

    int getCellCount() const { return int(_cells.size()); }
    TableViewCell* cellAtIndex(int idx) const;
    // The cells' parent; it moves as the list scrolls.
    Node* getContainer() const { return _container.get(); }

    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "TableView"; }

protected:
    TableView(TableViewDataSource* dataSource, const Size& viewSize);

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void placeContainer();

    TableViewDataSource* _dataSource;
    TableViewDelegate* _delegate = nullptr;
    Size _viewSize;
    RefPtr<ClippingNode> _clipper;
    RefPtr<Node> _container;
    std::vector<RefPtr<TableViewCell>> _cells;
    float _contentHeight = 0;
    float _offset = 0;
    bool _scrollEnabled = true;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    Touch* _touch = nullptr;
    bool _touchMoved = false;
};

}  // namespace vex
