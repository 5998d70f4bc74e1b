/*
 * Makes an empty cell whose index stays -1 until it is set.
 */
#include "engine/media/TableViewCell.h"

namespace vex {

RefPtr<TableViewCell> TableViewCell::create() { return RefPtr<TableViewCell>(new TableViewCell()); }

}  // namespace vex
