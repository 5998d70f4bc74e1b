/*
 * Drives a ScrollBarTableView with simulated touches and checks cell layout, scrolling, the scroll
 * bar and tap reports. Rows acts as both data source and delegate: it supplies the cell heights
 * and records the calls it receives. Touches go through the Director to the scene, and the results
 * are read back from the inner table, the bar and those records. Each test loads its heights
 * first, which also empties the records. Positions are in world coordinates with y growing
 * upwards, so scrolling down the list moves the cells up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene/Scene.h"
#include "libs/LibsTestEnv.h"
#include "libs/widget/ScrollBarTableView.h"

namespace vex {
namespace {

using Phase = Director::TouchPhase;

// Cells of the given heights; remembers what the table told it.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<float> heights;
    std::vector<TableView*> asked;  // the table of every data-source call
    std::vector<float> scrolled;    // the offset at each scroll callback
    std::vector<int> touched;       // the index of each touched cell
    // Plain pointers that do not keep the cells alive, so compare them before the next reload
    // replaces the cells.
    std::vector<TableViewCell*> touchedCells;
    TableView* scrolledTable = nullptr;

    int numberOfCellsInTableView(TableView* table) override {
        asked.push_back(table);
        return int(heights.size());
    }
    Size tableCellSizeForIndex(TableView* table, int idx) override {
        asked.push_back(table);
        // The width equals that of the view; only the heights vary between tests.
        return Size(100, heights[size_t(idx)]);
    }
    // Ignores the index and returns a new blank cell each time. The cell's size comes from
    // tableCellSizeForIndex and its index from the table.
    RefPtr<TableViewCell> tableCellAtIndex(TableView* table, int) override {
        asked.push_back(table);
        return TableViewCell::create();
    }
    void scrollViewDidScroll(TableView* table) override {
        scrolledTable = table;
        // Reads the offset during the callback, so the table must have stored the new offset
        // before it notifies.
        scrolled.push_back(table->getScrollOffset());
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
        touchedCells.push_back(cell);
    }
};

// A 100 x 200 view whose bottom-left corner is at (50, 100): its top is at 300.
class ScrollBarTableViewTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene.get());
        view = ScrollBarTableView::create(nullptr, Size(100, 200));
        view->setPosition(50, 100);
        view->setDataSource(&rows);
        view->setDelegate(&rows);
        scene->addChild(view.get());
        frames(1);
    }
    // Assigns over the same Rows object, so the pointers given to the view in SetUp stay valid.
    // The records are cleared before reloadData, so whatever they hold afterwards comes from this
    // reload or later.
    void load(std::vector<float> heights) {
        rows = Rows();
        rows.heights = std::move(heights);
        view->reloadData();
    }
    // The touch id is fixed at 1, so successive phases belong to the same finger.
    static void touch(Phase phase, float x, float y) { Director::getInstance()->handleTouch(phase, 1, Vec2(x, y)); }
    // x = 100 is the middle of the view, which spans 50 to 150. The touch ends where it last moved
    // to, so the scroll distance is toY - fromY before limits apply.
    static void drag(float fromY, float toY) {
        touch(Phase::Began, 100, fromY);
        touch(Phase::Moved, 100, toY);
        touch(Phase::Ended, 100, toY);
    }
    Rect cellBox(int idx) const {
        TableViewCell* cell = view->getTableView()->cellAtIndex(idx);
        // A missing cell gives an empty box, so a wrong index shows up as a failed comparison
        // instead of a null access.
        return cell ? cell->getWorldBoundingBox() : Rect();
    }
    float offset() const { return view->getTableView()->getScrollOffset(); }

    Rows rows;
    RefPtr<Scene> scene;
    RefPtr<ScrollBarTableView> view;
};

TEST_F(ScrollBarTableViewTest, CellsFillFromTheTopAndSizeTheBar) {
    struct Case {
        const char* name;
        std::vector<float> heights;
        bool scrollable;
    };
    // The "exact" rows add up to 120 + 80 = 200, the height of the view: content has to be taller
    // than the view, not just equal to it, before it scrolls.
    const Case cases[] = {
        {"shorter", {50, 30, 80}, false},
        {"exact", {120, 80}, false},
        {"longer", {60, 60, 60, 60, 60, 60}, true},
        {"empty", {}, false},
    };
    for (const auto& c : cases) {
        load(c.heights);
        // Stops here on a wrong count, because the loop below dereferences each cell.
        ASSERT_EQ(view->getTableView()->getCellCount(), int(c.heights.size())) << c.name;
        // Walks down from the top edge of the view; each cell must begin where the one above
        // ended. Heights 50, 30, 80 give the boxes 250..300, 220..250 and 140..220.
        float top = 300, sum = 0;
        for (size_t i = 0; i < c.heights.size(); ++i) {
            Rect box = cellBox(int(i));
            EXPECT_FLOAT_EQ(box.getMaxY(), top) << c.name << " cell " << i;
            EXPECT_FLOAT_EQ(box.getMinY(), top - c.heights[i]) << c.name << " cell " << i;
            EXPECT_FLOAT_EQ(box.getMinX(), 50) << c.name << " cell " << i;
            EXPECT_EQ(view->getTableView()->cellAtIndex(int(i))->getIdx(), int(i)) << c.name;
            top -= c.heights[i];
            sum += c.heights[i];
        }
        widget::ScrollBar* bar = view->getScrollBar();
        EXPECT_EQ(view->getTableView()->isScrollEnabled(), c.scrollable) << c.name;
        EXPECT_EQ(bar->isVisible(), c.scrollable) << c.name;
        EXPECT_FLOAT_EQ(bar->getTrackLength(), 200) << c.name;
        if (c.scrollable) {
            // The thumb takes the same share of the track as the view takes of the content: 360
            // high gives 200 * 200 / 360 = 111.1.
            EXPECT_FLOAT_EQ(bar->getThumbLength(), 200 * 200 / sum) << c.name;
        }
    }
    // Along the right edge, from the bottom of the view.
    Rect bar = view->getScrollBar()->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(bar.getMaxX(), 150);
    EXPECT_FLOAT_EQ(bar.getMinY(), 100);
    EXPECT_FLOAT_EQ(bar.getMaxY(), 300);
}

TEST_F(ScrollBarTableViewTest, DragScrollsWithinTheContent) {
    load({60, 60, 60, 60, 60, 60});  // 360 high: at most 160 down
    const float thumb = 200.f * 200.f / 360.f;
    struct Case {
        float fromY, toY, offset;
    };
    // The cases run in order without a reload, each starting from the offset the previous one
    // left: 0 + 50 = 50, 50 - 10 = 40, 40 + 180 = 220 held at 160, 160 - 180 = -20 held at 0.
    const Case cases[] = {
        {200, 250, 50},  // up by 50 shows later cells
        {150, 140, 40},  // and down again
        {110, 290, 160}, // held at the last cell
        {290, 110, 0},   // held at the first
    };
    for (const auto& c : cases) {
        drag(c.fromY, c.toY);
        EXPECT_FLOAT_EQ(offset(), c.offset) << c.fromY << " to " << c.toY;
        EXPECT_FLOAT_EQ(cellBox(0).getMaxY(), 300 + c.offset) << c.fromY << " to " << c.toY;
        // The thumb travels over the part of the track it does not fill, 200 - 111.1 = 88.9. At
        // offset 50 its top is at 50 / 160 * 88.9 = 27.8, and at 160 it touches the end.
        EXPECT_FLOAT_EQ(view->getScrollBar()->getThumbTop(), c.offset / 160.f * (200 - thumb));
        ASSERT_FALSE(rows.scrolled.empty());
        EXPECT_FLOAT_EQ(rows.scrolled.back(), c.offset);
        EXPECT_EQ(rows.scrolledTable, view->getTableView());
    }
    // None of the drags may count as a tap, although each began on a cell.
    EXPECT_TRUE(rows.touched.empty());
    // A drag that begins outside the view does nothing.
    size_t calls = rows.scrolled.size();
    // y = 350 lies above the view's top edge at 300.
    touch(Phase::Began, 100, 350);
    touch(Phase::Moved, 100, 450);
    touch(Phase::Ended, 100, 450);
    EXPECT_FLOAT_EQ(offset(), 0);
    EXPECT_EQ(rows.scrolled.size(), calls);
}

TEST_F(ScrollBarTableViewTest, ContentThatFitsDoesNotScroll) {
    const std::vector<float> fits[] = {{50, 50}, {200}};
    for (const auto& heights : fits) {
        load(heights);
        // Counted after load, because the reload itself reports a scroll.
        size_t calls = rows.scrolled.size();
        drag(150, 290);
        drag(290, 110);
        EXPECT_FLOAT_EQ(offset(), 0) << heights.size();
        EXPECT_FLOAT_EQ(cellBox(0).getMaxY(), 300) << heights.size();
        EXPECT_EQ(rows.scrolled.size(), calls) << heights.size();
    }
}

TEST_F(ScrollBarTableViewTest, ReloadJumpsToTheFirstCell) {
    load({60, 60, 60, 60, 60, 60});
    drag(150, 250);
    ASSERT_FLOAT_EQ(offset(), 100);
    load({100, 100, 100, 100});
    EXPECT_FLOAT_EQ(offset(), 0);
    EXPECT_FLOAT_EQ(cellBox(0).getMaxY(), 300);
    ASSERT_FALSE(rows.scrolled.empty());
    // load emptied the records, so this 0 was reported by the reload and not left over from the
    // drag.
    EXPECT_FLOAT_EQ(rows.scrolled.back(), 0);
    EXPECT_FLOAT_EQ(view->getScrollBar()->getThumbTop(), 0);
    // Four rows of 100 make 400, so the thumb is 200 * 200 / 400 = 100 long.
    EXPECT_FLOAT_EQ(view->getScrollBar()->getThumbLength(), 100);
    // The old cells are gone from the list.
    EXPECT_EQ(view->getTableView()->getContainer()->getChildrenCount(), 4u);
}

TEST_F(ScrollBarTableViewTest, TapTellsTheDelegateWhichCell) {
    struct Step {
        Phase phase;
        float x, y;
    };
    struct Case {
        const char* name;
        float scrollBy;  // dragged up first
        std::vector<Step> steps;
        std::vector<int> touched;
    };
    // Cells 0: 240..300, 1: 180..240, 2: 120..180, 3: 60..120 (clipped below 100);
    // 40 up at most, which puts cell 1 at 220..280.
    const Case cases[] = {
        {"first", 0, {{Phase::Began, 60, 290}, {Phase::Ended, 60, 290}}, {0}},
        {"third", 0, {{Phase::Began, 140, 150}, {Phase::Ended, 140, 150}}, {2}},
        {"small jitter", 0, {{Phase::Began, 100, 200}, {Phase::Moved, 103, 197}, {Phase::Ended, 102, 198}}, {1}},
        {"moved away and back", 0, {{Phase::Began, 100, 200}, {Phase::Moved, 100, 230}, {Phase::Ended, 100, 200}}, {}},
        {"cancelled", 0, {{Phase::Began, 100, 200}, {Phase::Cancelled, 100, 200}}, {}},
        {"outside the view", 0, {{Phase::Began, 100, 80}, {Phase::Ended, 100, 80}}, {}},
        {"after scrolling", 40, {{Phase::Began, 100, 270}, {Phase::Ended, 100, 270}}, {1}},
    };
    // The jitter case strays by 3 on each axis and still counts as a tap. Moving 30 away cancels
    // it, even though the finger returns to its starting point before lifting.
    for (const auto& c : cases) {
        load({60, 60, 60, 60});
        // This drag must leave no entry in touched, or the comparison below would see an extra
        // cell.
        if (c.scrollBy > 0) drag(150, 150 + c.scrollBy);
        for (const auto& s : c.steps) touch(s.phase, s.x, s.y);
        EXPECT_EQ(rows.touched, c.touched) << c.name;
        // The delegate must receive the very cell object that the table holds at that index.
        for (size_t i = 0; i < rows.touchedCells.size(); ++i)
            EXPECT_EQ(rows.touchedCells[i], view->getTableView()->cellAtIndex(rows.touched[i])) << c.name;
    }
}

TEST_F(ScrollBarTableViewTest, EmptySpaceBelowShortContentIsNoCell) {
    // The rows cover 220 to 300, so the touch at y = 150 is inside the view but below the last
    // cell.
    load({50, 30});
    touch(Phase::Began, 100, 150);
    touch(Phase::Ended, 100, 150);
    EXPECT_TRUE(rows.touched.empty());
}

TEST_F(ScrollBarTableViewTest, DataSourceIsAskedAboutTheInnerTable) {
    load({60, 60});
    // Keeps the loop below from passing just because nothing was recorded.
    ASSERT_FALSE(rows.asked.empty());
    for (TableView* table : rows.asked) EXPECT_EQ(table, view->getTableView());
    // Without a data source or delegate the layer stays empty and quiet.
    view->setDataSource(nullptr);
    view->setDelegate(nullptr);
    // Clearing the data source does not by itself prove the list is empty; the count is checked
    // after this reload. The tap at y = 290 would land on the old first cell if that were still
    // there.
    view->reloadData();
    EXPECT_EQ(view->getTableView()->getCellCount(), 0);
    touch(Phase::Began, 100, 290);
    touch(Phase::Ended, 100, 290);
    EXPECT_FALSE(view->getScrollBar()->isVisible());
    EXPECT_TRUE(rows.touched.empty());
}

}  // namespace
}  // namespace vex
