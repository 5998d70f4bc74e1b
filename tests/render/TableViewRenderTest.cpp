// A table view shows only the cells inside its view.
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/media/TableView.h"
#include "engine/media/TableViewDataSource.h"

namespace vex {
namespace {

// Three 64 x 40 cells: red, green, blue.
class Stripes : public TableViewDataSource {
public:
    int numberOfCellsInTableView(TableView*) override { return 3; }
    Size tableCellSizeForIndex(TableView*, int) override { return Size(64, 40); }
    // Builds a new cell on every call and does no reuse. The index is used unchecked, so it must
    // stay within 0 to 2, as the count above promises.
    RefPtr<TableViewCell> tableCellAtIndex(TableView*, int idx) override {
        static const Color4B colors[] = {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255)};
        RefPtr<TableViewCell> cell = TableViewCell::create();
        // The temporary RefPtr dies at the end of this statement, so from then on the layer lives
        // only by the reference its parent holds.
        cell->addChild(LayerColor::create(colors[idx], 64, 40).get());
        return cell;
    }
};

TEST(TableViewRender, OnlyTheViewShows) {
    std::string why;
    if (!rendertest::view(&why)) GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;
    // Declared before the table, which gets a bare pointer to it; locals are destroyed in reverse
    // order, so the source outlives the table's reference here.
    Stripes stripes;
    RefPtr<Node> root = Node::create();
    // The view covers 32..96 both ways.
    RefPtr<TableView> table = TableView::create(&stripes, Size(64, 64));
    table->setPosition(32, 32);
    root->addChild(table.get());
    table->reloadData();
    struct Probe {
        int y;  // world y, up from the bottom
        int r, g, b;
        const char* what;
    };
    struct Case {
        float offset;
        std::vector<Probe> probes;
    };
    // The view's top edge is at y 96. At offset 0 the cells span 96 to 56, 56 to 16 and below, so
    // 80 is red, 40 is green, and 20 lies in the green cell but under the view's edge at 32.
    // Offset 50 moves all of them up by 50: green spans 106 to 66 and blue 66 to 26, so 100 and 28
    // hit cells that must be clipped.
    const Case cases[] = {
        {0, {{80, 255, 0, 0, "first cell at the top"}, {40, 0, 255, 0, "second below it"},
             {20, 0, 0, 0, "clipped below the view"}, {110, 0, 0, 0, "nothing above"}}},
        {50, {{80, 0, 255, 0, "second cell"}, {40, 0, 0, 255, "third cell"},
              {100, 0, 0, 0, "clipped above the view"}, {28, 0, 0, 0, "clipped below the view"}}},
    };
    for (const auto& c : cases) {
        table->setScrollOffset(c.offset);
        Image img = rendertest::drawScene(root.get());
        ASSERT_FALSE(img.empty());
        for (const auto& p : c.probes) {
            // Image rows count from the top while the probes count from the bottom: with a 128
            // pixel frame, y 80 is row 48. Column 64 is the middle of the view.
            const uint8_t* px = rendertest::pixel(img, 64, rendertest::kFrame - p.y);
            EXPECT_NEAR(px[0], p.r, 24) << c.offset << ": " << p.what;
            EXPECT_NEAR(px[1], p.g, 24) << c.offset << ": " << p.what;
            EXPECT_NEAR(px[2], p.b, 24) << c.offset << ": " << p.what;
        }
    }
}

}  // namespace
}  // namespace vex
