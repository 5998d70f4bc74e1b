/*
 * Builds a panel with a title, a close button and a scrolling grid of tool cells from a fixed item
 * table. The constructor does all the work: it makes one row node per grid row, fills it through
 * makeCell and hands it to the scroll list. Grid places beyond the end of the table become empty
 * cells.
 */
#include "app/layers/layerBaggage.h"

#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/ScrollBar.h"
#include "app/define/ToolType.h"
#include "app/MyTool/PanelArt.h"
#include "app/sprites/toolSprite.h"
#include "engine/core/scene/LayerColor.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
// These sizes are in design units and go through pts() before use.
constexpr float PANEL_W = 504.f;
constexpr float PANEL_H = 658.f;
constexpr float WINDOW_W = 439.f;
constexpr float WINDOW_H = 483.f;
}  // namespace

const std::vector<layerBaggage::Item>& layerBaggage::contents() {
    // Being static, the table is built on the first call and lives on, so the returned reference
    // and the item pointers given to makeCell stay valid.
    static const std::vector<Item> items = {
        {ToolType::rearrange, 1, true},    {ToolType::rearrange, 1, false},    {ToolType::forceremove, 1, true},
        {ToolType::forceremove, 1, false}, {ToolType::arrowsetting, 1, true}, {ToolType::arrowsetting, 1, false},
    };
    return items;
}

RefPtr<layerBaggage> layerBaggage::create() { return RefPtr<layerBaggage>(new layerBaggage()); }

layerBaggage::layerBaggage() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size size(pts(PANEL_W), pts(PANEL_H));
    setContentSize(size);
    addBackPanel(this, getResourceKey());

    auto title = MyLabel::create(localizedText(LocalizationKeys::baggage), "", 46);
    title->setColor(TEXT_COLOUR);
    title->setPosition(size.width / 2, size.height - pts(50));
    addChild(title.get(), 2);

    RefPtr<Node> cross = makeSprite(getResourceKey(), ResourceName::STARTCLOSE);
    cross->setScale(pts(1.f));
    auto close = NodeButton::create(cross.get(), true);
    close->setTag(TAG_CLOSE);
    close->setSwallow(true);
    close->setPosition(topRightCorner(size, close->getContentSize()));
    // The close button belongs to this layer, so its callback holds the layer weakly to avoid a
    // cycle.
    WeakRef<layerBaggage> weak(this);
    close->setTouchEndCallBack([weak] {
        if (RefPtr<layerBaggage> self = weak.lock()) self->closeLayer();
    });
    addChild(close.get(), 3);

    const Size window(pts(WINDOW_W), pts(WINDOW_H));
    auto list = ScrollBar::create(getResourceKey(), ScrollBar::DU);
    list->setTag(TAG_LIST);
    list->setClipModel(LayerColor::create(Color4B(0, 0, 0, 255), window.width, window.height).get());
    // Four rows fill the window exactly. The row nodes below use the same size and have to match
    // it.
    list->setItemSize(Size(window.width, window.height / 4));
    list->setSeperateLine("");
    list->setPosition((size.width - window.width) / 2, pts(50));
    addChild(list.get(), 2);
    _list = list.get();

    const auto& items = contents();
    for (int r = 0; r < ROWS; ++r) {
        RefPtr<Node> row = Node::create();
        row->setContentSize(Size(window.width, window.height / 4));
        for (int c = 0; c < COLUMNS; ++c) {
            // Turns row and column into a table index, row by row from the left.
            const size_t i = static_cast<size_t>(r * COLUMNS + c);
            RefPtr<Node> cell = makeCell(i < items.size() ? &items[i] : nullptr);
            cell->setTag(c);
            // Centres the cell in its column; an eighth of the window height is half of a row.
            cell->setPosition(window.width / COLUMNS * (c + 0.5f), window.height / 8);
            row->addChild(cell.get());
        }
        list->addItemSprite(row.get());
    }
}

// A null item gives just the back panel, which keeps the grid regular.
RefPtr<Node> layerBaggage::makeCell(const Item* item) {
    // The cell is 8 units narrower than its column, so neighbours have an 8-unit gap.
    const float side = pts(WINDOW_W / COLUMNS - 8.f);
    RefPtr<Node> back = makePanel(getResourceKey(), ResourceName::BACKFRIENDS, Rect(), Size(side, side));
    back->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (!item) return back;
    RefPtr<Node> icon = makeSprite(getResourceKey(), toolSprite::iconOf(item->toolType));
    icon->setScale(pts(1.f));
    icon->setPosition(side / 2, side / 2);
    back->addChild(icon.get(), 1);
    if (item->limited) {
        RefPtr<Node> limit = makeSprite(getResourceKey(), ResourceName::LIMIT);
        limit->setTag(TAG_LIMIT);
        limit->setScale(pts(0.8f));
        // Puts the limit badge near the upper left corner, away from the count at the lower right.
        limit->setPosition(side * 0.22f, side * 0.78f);
        back->addChild(limit.get(), 2);
    }
    auto count = MyLabel::create(std::to_string(item->count), "", 26);
    count->setColor(TEXT_COLOUR);
    // Anchored at its lower right corner, the count grows to the left and longer numbers stay
    // inside the cell's right edge.
    count->setAnchorPoint(Vec2(1.f, 0.f));
    count->setPosition(side - pts(8), pts(4));
    back->addChild(count.get(), 2);
    return back;
}

void layerBaggage::CloseFunc() { customManager().decLayerGray(); }

}  // namespace vex
