/*
 * Lays out a full-screen waiting picture with one tip, then animates a row of dots until something
 * removes it. The constructor does all the layout: it reads the level's targets, turns them into a
 * list of tips, draws one entry and has the matching builder make a layer of tiles and arrows.
 * Those builders share tileRow, tile and arrow, which place and size everything in artwork units
 * through pts() and rowY. Later frames go through update, which may first start the game and then
 * only counts down to the next dot.
 */
#include "app/level/layerEntering.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/CSVFileReader.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/define/ObsCollection.h"
#include "app/MyTool/PanelArt.h"
#include "engine/core/base/Log.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/Director.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
using O = ObsCollection;
using R = ResourceName;


// The four states of the dot label, in the order incDot steps through them. incDot has the count 4
// written into its loop and its modulo, so a change of length must be made there too.
const char* const kDots[4] = {".", "..", "...", "...."};
// The width of a tile at tileScale 1, before pts(). Every cloud is scaled to it, so replacing the
// cloud picture does not move the rows.
constexpr float TILE_UNITS = 130.f;
constexpr float ARROW_UNITS = 50.f;
// The pictures stand this much lower than their rows' places, so that a tip
// of two lines stays clear of them.
constexpr float PICTURE_DROP = 90.f;

// A cheap mix of the level and the frame: the cover's picks are looks, so
// they leave the game's generator (and the boards it deals) alone.
uint64_t mix(uint64_t x) {
    // Unsigned arithmetic wraps round by definition, so the overflow here is harmless. The shifts
    // fold high bits into low ones; without them a small modulo such as % 3 would depend on only
    // part of the input.
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
}  // namespace

RefPtr<layerEntering> layerEntering::create(bool isLoadingNewGame) {
    return RefPtr<layerEntering>(new layerEntering(isLoadingNewGame));
}

// Repeated entries act as weights, because drawTip picks by index. Targets {rat, cabbage} give
// {mouse, rat, cabbage}, so two picks in three are about the rat; two bubble targets put bubble in
// twice. Kinds without a tip add nothing.
std::vector<int> layerEntering::tipsFor(const std::vector<int>& targetKinds) {
    std::vector<int> tips;
    for (int kind : targetKinds) {
        if (kind == O::rat) {
            tips.push_back(mouse);
            tips.push_back(rat);
        } else if (kind == O::cabbage) {
            tips.push_back(cabbage);
        } else if (kind == O::bubble) {
            tips.push_back(bubble);
        }
    }
    // Reached when the level has no targets or none with a tip of its own. It also means that the
    // list returned is never empty.
    if (tips.empty()) tips = {fourMatch, crossMatch, fiveMatch};
    return tips;
}

// mouse and rat share one name and one text and differ only in the picture that showPicLayer adds.
// An unknown tip gives an empty string, not an error.
std::string layerEntering::getNameByMode(int tip) {
    switch (tip) {
        case cabbage: return localizedText(LocalizationKeys::cabbage_name);
        case bubble: return localizedText(LocalizationKeys::bubble_name);
        case mouse:
        case rat: return localizedText(LocalizationKeys::rat_name);
        case fourMatch: return localizedText(LocalizationKeys::fourmatch_name);
        case crossMatch: return localizedText(LocalizationKeys::crossmatch_name);
        case fiveMatch: return localizedText(LocalizationKeys::fivematch_name);
        default: return "";
    }
}

// Keep these cases in step with getNameByMode and showPicLayer: a tip kind added to only one of
// them would show a name without a text or a picture.
std::string layerEntering::getStringByMode(int tip) {
    switch (tip) {
        case cabbage: return localizedText(LocalizationKeys::cabbage_descrip);
        case bubble: return localizedText(LocalizationKeys::bubble_descrip);
        case mouse:
        case rat: return localizedText(LocalizationKeys::rat_descrip);
        case fourMatch: return localizedText(LocalizationKeys::fourmatch_descrip);
        case crossMatch: return localizedText(LocalizationKeys::crossmatch_descrip);
        case fiveMatch: return localizedText(LocalizationKeys::fivematch_descrip);
        default: return "";
    }
}

layerEntering::layerEntering(bool isLoadingNewGame) : _isLoadingNewGame(isLoadingNewGame) {
    setTag(ConstantsManager::layerEntering);
    const Size visible = Director::getInstance()->getVisibleSize();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Must be set before showPicLayer runs below, since tileRow centres its tiles on this width.
    setContentSize(visible);
    // Taken once, for the target lookup and for the seeds of the random picks.
    _level = armatureManager().getLevel();

    RefPtr<Node> back = makeSprite(getResourceKey(), R::LOADINGBACK);
    addChild(back.get());
    LayoutUtil::layoutParentCenter(back.get());
    // The picture covers the screen whatever its shape.
    const Size bs = back->getContentSize();
    // The larger ratio wins, so the picture may overflow on one axis but leaves no gap. A 400x600
    // picture on a 600x1200 screen has ratios 1.5 and 2; at scale 2 it becomes 800x1200 and loses
    // 100 on each side. The test keeps an empty picture from dividing by zero.
    if (bs.width > 0 && bs.height > 0) back->setScale(std::max(visible.width / bs.width, visible.height / bs.height));

    auto loading = MyLabel::create("正在加载", "", 30);
    addChild(loading.get(), 5);
    loading->setPosition(Vec2(visible.width / 2, pts(144)));
    auto dots = MyLabel::create(kDots[0], "", 30);
    // Anchored at its left edge, so the dots grow to the right while the loading text stays where
    // it is.
    dots->setAnchorPoint(Vec2(0.f, 0.5f));
    addChild(dots.get(), 5);
    dots->setPosition(Vec2(loading->getPosition().x + loading->getContentSize().width * loading->getScale() / 2,
                           loading->getPosition().y));
    // A plain pointer: the child list keeps the label alive. incDot and dots() both test it for
    // null.
    dot = dots.get();

    std::vector<int> kinds;
    CSVFileReader reader;
    // With no level, or one whose script cannot be read, kinds stays empty and tipsFor falls back
    // to the match tips, so the cover still has something to show.
    if (_level > 0)
        if (std::optional<LevelConfig> config = reader.getScriptConfig(_level))
            for (const LevelTarget& t : config->target) kinds.push_back(t.code);
    // The tip has to be drawn first: the picture, the name and the text below all follow from
    // _tip.
    _tip = drawTip(tipsFor(kinds));
    showPicLayer(_tip);

    auto name = MyLabel::create(getNameByMode(_tip), "", 30);
    name->setColor(TEXT_COLOUR);
    addChild(name.get(), 5);
    name->setPosition(Vec2(visible.width / 2, rowY(107)));
    auto text = MyLabel::create(getStringByMode(_tip), "", 30);
    text->setColor(TEXT_COLOUR);
    // Anchored at its top edge, so further lines grow downwards, away from the name above.
    text->setAnchorPoint(Vec2(0.5f, 1.f));
    text->setMaxLineWidth(static_cast<int>(visible.width * 1.6f));
    text->setAlignment(TextHAlign::Center, TextVAlign::Top);
    addChild(text.get(), 5);
    text->setPosition(Vec2(visible.width / 2,
                           name->getPosition().y - name->getContentSize().height * name->getScale() / 2 - pts(5)));
}

// The factor keeps levels apart. With a plain sum, level 3 at frame 4 and level 4 at frame 3 would
// share a seed; here level 2 at frame 5 mixes 2000011, and two levels can meet only about a
// million frames apart. The test for an empty list guards the modulo against zero.
int layerEntering::drawTip(const std::vector<int>& tips) const {
    if (tips.empty()) return fourMatch;
    const uint64_t seed = mix(static_cast<uint64_t>(_level) * 1000003ULL + Director::getInstance()->getTotalFrames());
    return tips[seed % tips.size()];
}

// Rows are measured down from the top of a band pts(1024) high, centred on the screen. If pts()
// changed nothing, a height of 1200 would leave a margin of 88 and rowY(107) would be 1200 - 88 -
// 107 = 1005. On a screen lower than the band the margin turns negative and the band sticks out
// evenly at top and bottom.
float layerEntering::rowY(float unitsBelowTop) const {
    const float h = Director::getInstance()->getVisibleSize().height;
    const float margin = (h - pts(1024)) / 2;
    return h - margin - pts(unitsBelowTop);
}

// Adds one cloud to the layer, with a picture on it unless image is null. The returned pointer is
// plain and is kept alive by the layer.
Node* layerEntering::tile(Node* layer, const char* image, Vec2 at, float tileScale, float imageScale) {
    // Tiles and pictures are sized in artwork units, whatever the art's own size.
    RefPtr<Node> cloud = makeSprite(getResourceKey(), R::ICONCLOUD);
    const Size cs = cloud->getContentSize();
    if (cs.width > 0.f) cloud->setScale(pts(TILE_UNITS) * tileScale / cs.width);
    cloud->setPosition(at);
    layer->addChild(cloud.get(), 1);
    if (image) {
        RefPtr<Node> picture = makeSprite(getResourceKey(), image);
        const Size ps = picture->getContentSize();
        // The picture is a child of the cloud and inherits its scale, so it is fitted to the
        // cloud's unscaled size. For a 200x160 cloud, a 100x100 picture and imageScale 0.75 the
        // smaller ratio is 1.6 and the scale 1.2, which makes the picture 120 of the cloud's 160
        // high.
        if (ps.width > 0.f && ps.height > 0.f) picture->setScale(imageScale * std::min(cs.width / ps.width, cs.height / ps.height));
        cloud->addChild(picture.get());
        LayoutUtil::layoutParentCenter(picture.get());
    }
    return cloud.get();
}

// Callers pass 0 for a step to the right, 90 for a step down and 135 for one down to the left.
// Order 2 draws the arrow over the tiles, which have order 1.
void layerEntering::arrow(Node* layer, Vec2 at, float degrees) {
    RefPtr<Node> a = makeSprite(getResourceKey(), R::ICONARROW);
    if (a->getContentSize().width > 0.f) a->setScale(pts(ARROW_UNITS) / a->getContentSize().width);
    a->setRotation(degrees);
    a->setPosition(at);
    layer->addChild(a.get(), 2);
}

std::vector<Node*> layerEntering::tileRow(Node* layer, const std::vector<const char*>& images, float rowUnits,
                                          float stepUnits, float tileScale, float imageScale, float overlapUnits) {
    std::vector<Node*> tiles;
    const float w = getContentSize().width;
    // A stepUnits of 0 asks for touching tiles. With tileScale 0.87 and an overlap of 15 the step
    // becomes 130 * 0.87 - 15 = 98.1 units; overlapUnits is ignored when a step is given.
    float step = pts(stepUnits);
    if (step <= 0.f) {
        // Tiles side by side, overlapping.
        step = pts(TILE_UNITS) * tileScale - pts(overlapUnits);
    }
    const float n = static_cast<float>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // Centres the row for odd and even counts alike. Four tiles with a step of 138 stand at
        // -207, -69, 69 and 207 units from the middle; of three tiles, the second stands exactly
        // on it.
        const float x = w / 2 + (static_cast<float>(i) - (n - 1) / 2) * step;
        tiles.push_back(tile(layer, images[i], Vec2(x, rowY(rowUnits + PICTURE_DROP)), tileScale, imageScale));
    }
    return tiles;
}

// Each call adds a layer and takes none away, so a second call would draw over the first picture.
// Order 3 lies above the background and below the texts at 5. An unknown tip adds nothing.
void layerEntering::showPicLayer(int tip) {
    RefPtr<Node> picture;
    switch (tip) {
        case cabbage: picture = getLayerCabbage(); break;
        case bubble: picture = getLayerBubble(); break;
        case rat: picture = getLayerRat(); break;
        case mouse: picture = getLayerMouse(); break;
        case fourMatch: picture = getLayerFourMatch(); break;
        case crossMatch: picture = getLayerCrossMatch(); break;
        case fiveMatch: picture = getLayerFiveMatch(); break;
        default: return;
    }
    if (picture) addChild(picture.get(), 3);
}

namespace {
// tileRow and rowY work out places on the visible area, so every picture layer is given that same
// size.
RefPtr<Node> fullScreenLayer() {
    RefPtr<Node> layer = Node::create();
    layer->setContentSize(Director::getInstance()->getVisibleSize());
    return layer;
}
// Both nodes must have the same parent, because positions are relative to it.
Vec2 halfway(Node* a, Node* b) { return (a->getPosition() + b->getPosition()) * 0.5f; }
}  // namespace

// Five stages along a bent path: three tiles across, then two more below the middle one. The third
// arrow therefore runs diagonally, from the right end of the row back to the centre.
RefPtr<Node> layerEntering::getLayerCabbage() {
    RefPtr<Node> layer = fullScreenLayer();
    auto row = tileRow(layer.get(), {R::ICONCABBAGE4, R::ICONCABBAGE3, R::ICONCABBAGE2}, 220, 180, 1.f, 0.75f);
    const Vec2 middle = row[1]->getPosition();
    Node* fourth = tile(layer.get(), R::ICONCABBAGE1, middle - Vec2(0, pts(180)), 1.f, 0.75f);
    Node* fifth = tile(layer.get(), R::ICONCABBAGE, middle - Vec2(0, pts(360)), 1.f, 0.75f);
    arrow(layer.get(), halfway(row[0], row[1]), 0.f);
    arrow(layer.get(), halfway(row[1], row[2]), 0.f);
    arrow(layer.get(), halfway(row[2], fourth), 135.f);
    arrow(layer.get(), halfway(fourth, fifth), 90.f);
    return layer;
}

RefPtr<Node> layerEntering::getLayerBubble() {
    RefPtr<Node> layer = fullScreenLayer();
    auto row = tileRow(layer.get(), {R::ICONBUBBLE2, R::ICONBUBBLE1, R::ICONBUBBLE}, 312, 180, 1.f, 0.75f);
    arrow(layer.get(), halfway(row[0], row[1]), 0.f);
    arrow(layer.get(), halfway(row[1], row[2]), 0.f);
    return layer;
}

RefPtr<Node> layerEntering::getLayerRat() {
    RefPtr<Node> layer = fullScreenLayer();
    auto row = tileRow(layer.get(), {R::ICONRAT3, R::ICONRAT2, R::ICONRAT}, 312, 180, 1.f, 0.75f);
    arrow(layer.get(), halfway(row[0], row[1]), 0.f);
    arrow(layer.get(), halfway(row[1], row[2]), 0.f);
    return layer;
}

// Three equal tiles, an arrow down and the result below. The match pictures repeat this pattern,
// with the arrow 110 and the result 220 units under the row.
RefPtr<Node> layerEntering::getLayerMouse() {
    RefPtr<Node> layer = fullScreenLayer();
    auto row = tileRow(layer.get(), {R::ICONCAT, R::ICONCAT, R::ICONCAT}, 290, 180, 1.f, 0.75f);
    const Vec2 middle = row[1]->getPosition();
    arrow(layer.get(), middle - Vec2(0, pts(110)), 90.f);
    Node* below = tile(layer.get(), R::ICONRAT, middle - Vec2(0, pts(220)), 1.f, 0.7f);
    RefPtr<Node> claw = makeSprite(getResourceKey(), R::ICONCLAW);
    const Size clawSize = claw->getContentSize();
    // The claw hangs on the cloud, so its width is set against the cloud's unscaled width and
    // stays three quarters of the tile. Order 1 puts it above the rat picture.
    if (clawSize.width > 0.f) claw->setScale(0.75f * below->getContentSize().width / clawSize.width);
    below->addChild(claw.get(), 1);
    LayoutUtil::layoutParentCenter(claw.get());
    return layer;
}

RefPtr<Node> layerEntering::getLayerFourMatch() {
    RefPtr<Node> layer = fullScreenLayer();
    auto row = tileRow(layer.get(), {R::ICONDUCK, R::ICONDUCK, R::ICONDUCK, R::ICONDUCK}, 290, 138, 1.f, 0.65f);
    // With an even count no tile stands in the centre, so the arrow and the result hang from the
    // point between the second and third.
    const Vec2 middle = halfway(row[1], row[2]);
    arrow(layer.get(), middle - Vec2(0, pts(110)), 90.f);
    Node* below = tile(layer.get(), R::ICONFOURMATCH, middle - Vec2(0, pts(220)), 1.f, 0.65f);
    const Size s = below->getContentSize();
    // Two arrows half a turn apart: the one at 86 degrees goes near the top edge of the tile, at
    // 0.85 of its height, and the one at 266 near the bottom, at 0.15.
    for (float degrees : {86.f, 266.f}) {
        RefPtr<Node> a = makeSprite(getResourceKey(), R::ICONFOURMATCHARROW);
        const float k = a->getContentSize().width > 0.f ? 0.4f * s.width / a->getContentSize().width : 1.f;
        a->setRotation(degrees);
        a->setScaleX(k);
        a->setScaleY(1.3f * k);
        below->addChild(a.get(), 1);
        a->setPosition(Vec2(s.width / 2, degrees < 180.f ? s.height * 0.85f : s.height * 0.15f));
    }
    return layer;
}

RefPtr<Node> layerEntering::getLayerFiveMatch() {
    RefPtr<Node> layer = fullScreenLayer();
    // Step 0 makes the tiles overlap. Five of them span 4 * 98.1 + 113.1 = 505.5 units, where the
    // 138 step of the four-tile row would need over 660.
    auto row = tileRow(layer.get(), {R::ICONOX, R::ICONOX, R::ICONOX, R::ICONOX, R::ICONOX}, 290, 0, 0.87f, 0.65f,
                       15.f);
    const Vec2 middle = row[2]->getPosition();
    arrow(layer.get(), middle - Vec2(0, pts(110)), 90.f);
    tile(layer.get(), R::ICONTURKEY, middle - Vec2(0, pts(220)), 1.f, 0.65f);
    return layer;
}

RefPtr<Node> layerEntering::getLayerCrossMatch() {
    RefPtr<Node> layer = fullScreenLayer();
    // Chooses between the two shapes that count as this match. The inputs are those of drawTip
    // with other factors, so the shape is not tied to the index drawn there.
    const bool asT = mix(static_cast<uint64_t>(_level) + 7ULL * Director::getInstance()->getTotalFrames()) % 2 == 0;
    auto row = tileRow(layer.get(), {R::ICONPIG, R::ICONPIG, R::ICONPIG}, asT ? 240 : 420, 0, 0.87f, 0.65f, 4.f);
    // Measured from the placed tiles, so the column gets the same spacing as the row, overlap
    // included.
    const float step = row[1]->getPosition().x - row[0]->getPosition().x;
    // Both branches must leave the centre of the tile above the result arrow here, as the arrow
    // and the result are placed from it.
    Vec2 lowest;
    if (asT) {
        // Two more under the middle one.
        const Vec2 middle = row[1]->getPosition();
        tile(layer.get(), R::ICONPIG, middle - Vec2(0, step), 0.87f, 0.65f);
        lowest = tile(layer.get(), R::ICONPIG, middle - Vec2(0, 2 * step), 0.87f, 0.65f)->getPosition();
        lowest.x = middle.x;
    } else {
        // Two more over the left end.
        const Vec2 left = row[0]->getPosition();
        tile(layer.get(), R::ICONPIG, left + Vec2(0, step), 0.87f, 0.65f);
        tile(layer.get(), R::ICONPIG, left + Vec2(0, 2 * step), 0.87f, 0.65f);
        lowest = row[1]->getPosition();
    }
    arrow(layer.get(), lowest - Vec2(0, pts(110)), 90.f);
    tile(layer.get(), R::ICONCROSSMATCH, lowest - Vec2(0, pts(220)), 1.f, 0.65f);
    return layer;
}

// --- frames and input ---

void layerEntering::onEnter() {
    BaseLayer::onEnter();
    // Taken up on entering and given back in onExit, so a cover outside the scene neither blocks
    // touches nor counts time.
    _listener = makeSwallowingListener();
    _listener->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
    scheduleUpdate();
}

void layerEntering::onExit() {
    if (_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
        _listener = nullptr;
    }
    unscheduleUpdate();
    BaseLayer::onExit();
}

void layerEntering::update(float dt) {
    if (_isLoadingNewGame && !_startedGame) {
        // Set before the call, so that no later or nested update can start the level a second
        // time.
        _startedGame = true;
        // removeFromParent below may drop the last other reference while this method is still
        // running; this one keeps the object alive until the return.
        RefPtr<layerEntering> hold(this);
        // A scene waiting in the Director afterwards is taken as the sign that the start
        // succeeded.
        customManager().addNewGame(armatureManager()._level);
        // A level that cannot be read leaves the screen as it was: the
        // cover goes rather than hold every touch for good.
        if (!Director::getInstance()->getNextScene()) {
            Log::error("the cover could not start level " + std::to_string(armatureManager()._level));
            removeFromParent();
            return;
        }
    }
    time -= dt;
    if (time < 0.f) {
        // Set anew rather than topped up, so a long frame moves the dots one step: after a stall
        // of 2 seconds the label changes once, not five times.
        time = DOT_SECONDS;
        incDot();
    }
}

// The static string gives the reference something lasting to point to when there is no label.
const std::string& layerEntering::dots() const {
    static const std::string none;
    return dot ? dot->getString() : none;
}

// Finds the current state by comparing texts. ".." is index 1 and becomes "...", while "...." is
// index 3 and wraps round to ".". A text not in the list ends at 4 and goes on to "..".
void layerEntering::incDot() {
    if (!dot) return;
    const std::string now = dot->getString();
    int i = 0;
    while (i < 4 && now != kDots[i]) ++i;
    dot->setString(kDots[(i + 1) % 4]);
}

void layerEntering::dumpExtra(nlohmann::json& entry) const {
    BaseLayer::dumpExtra(entry);
    entry["loadingNewGame"] = _isLoadingNewGame;
    entry["tip"] = _tip;
    entry["level"] = _level;
}

}  // namespace vex
