#pragma once
// A layer of a given size holding a vertical TableView filled from the top,
// with the library's widget::ScrollBar along its right edge. The table's callbacks
// go on to this layer's own data source and delegate; the bar is sized from
// the summed cell heights and follows the scroll offset. Scrolling is
// allowed only when the content is longer than the view.
#include "engine/core/scene/Layer.h"
#include "engine/media/TableView.h"
#include "engine/media/TableViewDataSource.h"
#include "engine/media/TableViewDelegate.h"
#include "libs/widget/ScrollBar.h"

namespace vex {

class ResourceKey;

class ScrollBarTableView : public Layer, public TableViewDataSource, public TableViewDelegate {
public:
    // The bar's frames come through key (SCROLLBAR_BG and SCROLLBAR_FG).
    static RefPtr<ScrollBarTableView> create(ResourceKey* key, const Size& viewSize);

    // Neither is retained.
    void setDataSource(TableViewDataSource* dataSource) { _dataSource = dataSource; }
    void setDelegate(TableViewDelegate* delegate) { _delegate = delegate; }
    // Rebuilds the cells, sizes the bar and jumps to the first cell.
    void reloadData();

    TableView* getTableView() const { return _tableView.get(); }
    widget::ScrollBar* getScrollBar() const { return _scrollBar.get(); }

    int numberOfCellsInTableView(TableView* table) override;
    Size tableCellSizeForIndex(TableView* table, int idx) override;
    RefPtr<TableViewCell> tableCellAtIndex(TableView* table, int idx) override;
    void scrollViewDidScroll(TableView* table) override;
    void tableCellTouched(TableView* table, TableViewCell* cell) override;

    const char* typeName() const override { return "ScrollBarTableView"; }

protected:
    ScrollBarTableView(ResourceKey* key, const Size& viewSize);

private:
    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _delegate = nullptr;
    RefPtr<TableView> _tableView;
    RefPtr<widget::ScrollBar> _scrollBar;
};

}  // namespace vex
