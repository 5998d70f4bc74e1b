#pragma once
// What a TableView asks for when it (re)builds its cells.
#include "engine/core/scene/Ref.h"
#include "engine/core/math/Size.h"

namespace vex {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, int idx) = 0;
    virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, int idx) = 0;
};

}  // namespace vex
