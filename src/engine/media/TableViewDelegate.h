#pragma once
// What a TableView tells about scrolling and taps.
namespace vex {

class TableView;
class TableViewCell;

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // The scroll offset changed (also when a reload puts it back to the top).
    virtual void scrollViewDidScroll(TableView*) {}
    // A touch ended on the cell without having moved.
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
};

}  // namespace vex
