#include "libs/widget/ScrollBarTableView.h"

#include "libs/resource/ResourceName.h"

namespace vex {

RefPtr<ScrollBarTableView> ScrollBarTableView::create(ResourceKey* key, const Size& viewSize) {
    return RefPtr<ScrollBarTableView>(new ScrollBarTableView(key, viewSize));
}

ScrollBarTableView::ScrollBarTableView(ResourceKey* key, const Size& viewSize) {
    setContentSize(viewSize);
    _tableView = TableView::create(this, viewSize);
    _tableView->setDelegate(this);
    addChild(_tableView.get());
    _scrollBar = widget::ScrollBar::create(key, ResourceName::SCROLLBAR_BG, ResourceName::SCROLLBAR_FG);
    _scrollBar->setMaxLength(viewSize.height);
    _scrollBar->setPosition(viewSize.width - _scrollBar->getContentSize().width, 0);
    addChild(_scrollBar.get(), 1);
}

void ScrollBarTableView::reloadData() {
    float length = 0;
    int count = _dataSource ? _dataSource->numberOfCellsInTableView(_tableView.get()) : 0;
    for (int i = 0; i < count; ++i) length += _dataSource->tableCellSizeForIndex(_tableView.get(), i).height;
    _scrollBar->setScrollableLength(length);
    _tableView->setScrollEnabled(length > _tableView->getViewSize().height);
    _tableView->reloadData();
}

int ScrollBarTableView::numberOfCellsInTableView(TableView* table) {
    return _dataSource ? _dataSource->numberOfCellsInTableView(table) : 0;
}

Size ScrollBarTableView::tableCellSizeForIndex(TableView* table, int idx) {
    return _dataSource ? _dataSource->tableCellSizeForIndex(table, idx) : Size();
}

RefPtr<TableViewCell> ScrollBarTableView::tableCellAtIndex(TableView* table, int idx) {
    return _dataSource ? _dataSource->tableCellAtIndex(table, idx) : nullptr;
}

void ScrollBarTableView::scrollViewDidScroll(TableView* table) {
    _scrollBar->setOffset(table->getScrollOffset());
    if (_delegate) _delegate->scrollViewDidScroll(table);
}

void ScrollBarTableView::tableCellTouched(TableView* table, TableViewCell* cell) {
    if (_delegate) _delegate->tableCellTouched(table, cell);
}

}  // namespace vex
