/*
 * Shows four boost rows in a list node that slides behind a fixed clipping window. The constructor
 * builds everything through initLayer; onEnter then adds one touch listener that claims every
 * touch reaching it, and onExit takes it away. Moves go to onTouchMoved, which shifts the list,
 * and the end of a touch goes to onTouchEnded, which tests the close button itself, since that
 * button is given no callback. The list's y position is the only scroll state: offset() and the
 * dump read it back from there.
 */
#include "app/level/layerChooseBoost.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/define/ToolType.h"
#include "app/MyTool/PanelArt.h"
#include "app/sprites/toolSprite.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/media/ClippingNode.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
constexpr float SHEET_W = 560.f;
constexpr float SHEET_H = 658.f;
}  // namespace

RefPtr<layerChooseBoost> layerChooseBoost::create() { return RefPtr<layerChooseBoost>(new layerChooseBoost()); }

// Rows count from 1, so row 1 reads types[0]. The range test comes before the index: rows 0 and 5
// give lock. If ROWS grows without a new entry here, the language fills the rest of the array with
// zeros and no error shows.
int layerChooseBoost::typeOfRow(int row) {
    static constexpr int types[ROWS] = {ToolType::rearrange, ToolType::arrowsetting, ToolType::forceremove,
                                        ToolType::moveadd5};
    return row >= 1 && row <= ROWS ? types[row - 1] : ToolType::lock;
}

// Knows the same four types as typeOfRow and getDescriptionByType. A type missing here gives an
// empty name, so its row would still appear, with a blank label.
std::string layerChooseBoost::getWordByType(int type) {
    switch (type) {
        case ToolType::rearrange: return "刷新";
        case ToolType::arrowsetting: return "喂食";
        case ToolType::forceremove: return "铲子";
        case ToolType::moveadd5: return "加步数";
        default: return "";
    }
}

std::string layerChooseBoost::getDescriptionByType(int type) {
    switch (type) {
        case ToolType::rearrange: return localizedText(LocalizationKeys::rearrange_descrip);
        case ToolType::arrowsetting: return localizedText(LocalizationKeys::arrowsetting_descrip);
        case ToolType::forceremove: return localizedText(LocalizationKeys::forceremove_descrip);
        case ToolType::moveadd5: return localizedText(LocalizationKeys::moveadd5_descrip);
        default: return "";
    }
}

layerChooseBoost::layerChooseBoost() {
    setTag(ConstantsManager::layerChooseBoost);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(pts(SHEET_W), pts(SHEET_H)));
    initLayer();
}

void layerChooseBoost::initLayer() {
    ResourceKey* key = getResourceKey();
    Node* panel = addBackPanel(this, key);

    auto title = MyLabel::create(localizedText(LocalizationKeys::help), "", 38);
    title->setColor(TEXT_COLOUR);
    panel->addChild(title.get(), 2);
    title->setPosition(Vec2(pts(SHEET_W / 2), pts(SHEET_H - 50)));

    auto intro = MyLabel::create(introduction, "", 20);
    intro->setColor(TEXT_COLOUR);
    intro->setDimensions(Size(pts(800), pts(100)));
    intro->setAlignment(TextHAlign::Center, TextVAlign::Center);
    panel->addChild(intro.get(), 2);
    intro->setPosition(Vec2(pts(SHEET_W / 2), pts(SHEET_H - 90 - 40)));

    RefPtr<Node> closePicture = makeSprite(key, ResourceName::STARTCLOSE);
    closePicture->setScale(0.5f);
    auto close = NodeButton::create(closePicture.get(), true);
    close->setTag(CLOSE_TAG);
    panel->addChild(close.get(), 3);
    close->setPosition(Vec2(pts(SHEET_W - 40), pts(SHEET_H - 40)));
    // A plain pointer: the panel owns the button, and onTouchEnded relies on it staying there.
    _close = close.get();

    // The window: only its rectangle of the list shows.
    RefPtr<LayerColor> stencil = LayerColor::create(Color4B(255, 255, 255, 255), pts(WINDOW_W), pts(WINDOW_H));
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil.get());
    clip->setContentSize(Size(pts(WINDOW_W), pts(WINDOW_H)));
    panel->addChild(clip.get(), 2);
    // Centred across the sheet, (560 - 454) / 2 = 53, and a little below its middle: 329 - 35 -
    // 210 = 84. The window therefore covers heights 84 to 504, under the introduction centred at
    // 528.
    clip->setPosition(Vec2(pts((SHEET_W - WINDOW_W) / 2), pts(SHEET_H / 2 - 35 - WINDOW_H / 2)));
    _window = clip.get();

    RefPtr<Node> list = Node::create();
    // As large as the window, not as the rows: the later ones hang out below it and come into view
    // as the list is raised.
    list->setContentSize(Size(pts(WINDOW_W), pts(WINDOW_H)));
    clip->addChild(list.get());
    layer = list.get();
    _topY = 0.f;
    for (int k = 1; k <= ROWS; ++k) {
        const int type = typeOfRow(k);
        RefPtr<Node> row =
            makePanel(key, ResourceName::BACKFRIENDS, Rect(pts(30), pts(30), pts(20), pts(20)), Size(pts(WINDOW_W), pts(ROW_H)));
        row->setAnchorPoint(Vec2(0.f, 1.f));
        // Rows hang from their top edge, at 420, 280, 140 and 0. The fourth starts right at the
        // window's lower edge, so it is fully hidden until the list is scrolled. A step of 140
        // against a height of 134 leaves a gap of 6.
        row->setPosition(Vec2(0.f, pts(WINDOW_H - ROW_STEP * (k - 1))));
        list->addChild(row.get());
        RefPtr<toolSprite> widget = toolSprite::create(false);
        widget->setTool(type, true);
        row->addChild(widget.get(), 1);
        widget->setPosition(Vec2(pts(70), pts(ROW_H / 2)));
        auto name = MyLabel::create(getWordByType(type), "", 32);
        name->setColor(TEXT_COLOUR);
        name->setAnchorPoint(Vec2(0.f, 1.f));
        row->addChild(name.get(), 1);
        name->setPosition(Vec2(pts(142), pts(ROW_H - 12)));
        auto text = MyLabel::create(getDescriptionByType(type), "", 24);
        text->setColor(TEXT_COLOUR);
        text->setAnchorPoint(Vec2(0.f, 0.5f));
        text->setDimensions(Size(pts(600), pts(150)));
        text->setAlignment(TextHAlign::Left, TextVAlign::Center);
        row->addChild(text.get(), 1);
        text->setPosition(Vec2(pts(142), pts(ROW_H / 2 - 18)));
    }
}

// Divides the screen scale out again, so the same scroll gives the same number on every screen.
// Without a list it is 0.
float layerChooseBoost::offset() const {
    return layer ? layer->getPosition().y / static_cast<float>(Screen::getScaleRatio()) : 0.f;
}

void layerChooseBoost::onEnter() {
    layerPop::onEnter();
    // The listener is a member of this layer, so its callbacks hold the layer weakly; strong
    // references would keep both alive for good.
    WeakRef<layerChooseBoost> weak(this);
    listener = EventListenerTouchOneByOne::create();
    // Swallowing works on claimed touches only, so onTouchBegan has to return true. That answer is
    // also what makes the later moves and the end arrive.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [weak](Touch* touch, Event*) {
        if (RefPtr<layerChooseBoost> self = weak.lock()) self->onTouchMoved(touch->getLocation(), touch->getDelta());
    };
    listener->onTouchEnded = [weak](Touch* touch, Event*) {
        if (RefPtr<layerChooseBoost> self = weak.lock()) self->onTouchEnded(touch->getLocation());
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
}

void layerChooseBoost::onExit() {
    if (listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
        // Cleared so that a second exit does nothing and a new onEnter starts with a fresh
        // listener.
        listener = nullptr;
    }
    layerPop::onExit();
}

void layerChooseBoost::onTouchMoved(const Vec2& world, const Vec2& delta) {
    if (!layer || !_window) return;
    // Within the list's width; its height does not matter.
    const float centre = _window->convertToWorldSpace(Vec2(pts(WINDOW_W / 2), 0.f)).x;
    const float half = _window->convertToWorldSpace(Vec2(pts(WINDOW_W), 0.f)).x - centre;
    if (world.x <= centre - half || world.x >= centre + half) return;
    // World length of one unit inside the window. Dividing by it keeps the list under the finger:
    // on a sheet drawn at half size, a drag of 10 moves the list by 20. The lower bound prevents a
    // division by zero while the sheet is scaled to nothing.
    const float scale = std::max(0.0001f, _window->convertToWorldSpace(Vec2(1.f, 0.f)).x - _window->convertToWorldSpace(Vec2::ZERO).x);
    // What the rows need beyond the window: 4 * 140 - 420 = 140, just enough to bring up the
    // fourth row. It must not fall below 0, as std::clamp is undefined when its upper bound is the
    // smaller: two rows would give -140.
    const float most = pts(ROWS * ROW_STEP - WINDOW_H);
    const float y = std::clamp(layer->getPosition().y + delta.y / scale, 0.f, most);
    layer->setPosition(Vec2(layer->getPosition().x, y));
}

void layerChooseBoost::onTouchEnded(const Vec2& world) {
    if (_close && _close->isInButton(world)) closeLayer();
}

void layerChooseBoost::CloseFunc() { customManager().decLayerGray(); }

// The base class writes its fields first; the scroll is then added in artwork units.
void layerChooseBoost::dumpExtra(nlohmann::json& entry) const {
    layerPop::dumpExtra(entry);
    entry["offset"] = offset();
}

}  // namespace vex
