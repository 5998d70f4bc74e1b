#pragma once
// One row of a TableView: a plain node that knows its index.
#include "engine/core/scene/Node.h"

namespace vex {

class TableViewCell : public Node {
public:
    static RefPtr<TableViewCell> create();

    int getIdx() const { return _idx; }
    void setIdx(int idx) { _idx = idx; }

    const char* typeName() const override { return "TableViewCell"; }

protected:
    TableViewCell() = default;

private:
    int _idx = -1;
};

}  // namespace vex
