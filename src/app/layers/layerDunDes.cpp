/*
 * Shows the tournament's help as two pages lying side by side on one node behind a clipping
 * window. The constructor builds the frame, both pages, the page counter and the arrow buttons.
 * Paging does not rebuild anything: nextPage and prevPage check _page and hand over to turn, which
 * updates the counter and slides the node by one page step. Closing goes through the inherited
 * closeLayer, and CloseFunc lowers the curtain.
 */
#include "app/layers/layerDunDes.h"

#include <algorithm>
#include <string>

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/PanelArt.h"
#include "app/MyTool/LevelPopupArt.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/media/ClippingNode.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {

// An icon with its paragraph at its right.
void addRow(ResourceKey* key, Node* page, const char* icon, float iconScale, const char* textKey, float y, Node* inner = nullptr) {
    // y is the centre of the row in the page's coordinates, shared by icon and text.
    RefPtr<Node> picture = artSprite(key, icon, iconScale);
    picture->setPosition(pts(90.f), y);
    if (inner) {
        // inner becomes a child of the icon, so it is centred in the icon's unscaled content size
        // and takes on the icon's scale.
        inner->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
        picture->addChild(inner);
    }
    page->addChild(picture.get());
    // 11 points, as wide as the page leaves right of the icons.
    auto label = MyLabel::create(localizedText(textKey), ConstantsManager::fontSaf, 22);
    label->setColor(TEXT_BROWN);
    // The limit is divided by the label's scale because it applies before scaling. On a page 478
    // wide the text gets 478 - 200 = 278 units; starting at 180 it ends by 458, which leaves 20 at
    // the right.
    label->setMaxLineWidth((page->getContentSize().width - pts(200.f)) / MyLabel::_localScale);
    label->setAnchorPoint(Vec2(0.f, 0.5f));
    // A long paragraph is lifted so that it keeps inside the page.
    const float half = label->getContentSize().height * label->getScaleY() / 2;
    // In artwork units the bottom row is centred at 408 / 6 = 68. A paragraph with a half height
    // of 70 would stick out below, so its centre goes to 70 + 4 = 74; a short one stays at 68.
    label->setPosition(pts(180.f), std::max(y, half + pts(4.f)));
    page->addChild(label.get());
}

void addLine(ResourceKey* key, Node* page, float y) {
    RefPtr<Node> line = artSprite(key, ResourceName::SHOPLINE);
    line->setPosition(page->getContentSize().width / 2, y);
    page->addChild(line.get());
}
}  // namespace

RefPtr<layerDunDes> layerDunDes::create() { return RefPtr<layerDunDes>(new layerDunDes()); }

layerDunDes::layerDunDes() {
    ResourceKey* key = getResourceKey();
    const Size size(pts(554.f), pts(612.f));
    setContentSize(size);
    RefPtr<Node> frame = artPanel(key, ResourceName::BUYBACK, Rect(60.f, 60.f, 60.f, 100.f), size);
    frame->setPosition(size.width / 2, size.height / 2);
    addChild(frame.get());

    auto title = MyLabel::create("帮助", ConstantsManager::fontSaf, 38);
    title->setColor(TEXT_BROWN);
    title->setPosition(size.width / 2, size.height - pts(40.f));
    addChild(title.get(), 2);

    // Weak, because the layer owns the buttons that hold these callbacks.
    WeakRef<layerDunDes> weak(this);
    RefPtr<Node> cross = artSprite(key, ResourceName::STARTCLOSE);
    auto close = NodeButton::create(cross.get());
    close->setPosition(topRightCorner(size, close->getContentSize()));
    close->setTouchEndCallBack([weak] {
        if (RefPtr<layerDunDes> self = weak.lock()) self->closeLayer();
    });
    addChild(close.get(), 5);

    const Size window(pts(498.f), pts(408.f));
    RefPtr<Node> stencil = artPanel(key, ResourceName::BACKFRIENDS, Rect(), window);
    // With its anchor in the corner the stencil covers the clip node from (0, 0) up to the
    // window's size, the same area the pages are placed in.
    stencil->setAnchorPoint(Vec2(0.f, 0.f));
    auto clip = ClippingNode::create(stencil.get());
    clip->setAlphaThreshold(1.f);
    clip->setContentSize(window);
    clip->setPosition((size.width - window.width) / 2, (size.height - window.height) / 2 + pts(10.f));
    addChild(clip.get(), 1);

    auto pagesNode = Node::create();
    _pages = pagesNode.get();
    clip->addChild(pagesNode.get());
    const Size pageSize(pts(478.f), pts(408.f));
    RefPtr<Node> first = artPanel(key, ResourceName::BACKFRIENDS, Rect(), pageSize);
    first->setAnchorPoint(Vec2(0.f, 0.f));
    first->setPosition(pts(10.f), 0.f);
    pagesNode->addChild(first.get());
    const float h = pageSize.height;
    // Three rows share the height of 408: centres at 340, 204 and 68, dividing lines between them
    // at 272 and 136.
    addRow(key, first.get(), ResourceName::DUNDES, 1.f, LocalizationKeys::dun_descrip1, h * 5 / 6);
    addLine(key, first.get(), h * 2 / 3);
    RefPtr<Node> bottleFish = artSprite(key, ResourceName::BOTTLE_FISH2);
    bottleFish->setScale(1.f);
    addRow(key, first.get(), ResourceName::BOTTLE1, 0.65f, LocalizationKeys::dun_descrip2, h / 2, bottleFish.get());
    addLine(key, first.get(), h / 3);
    addRow(key, first.get(), ResourceName::FISH, 0.65f, LocalizationKeys::dun_descrip3, h / 6);

    RefPtr<Node> second = artPanel(key, ResourceName::BACKFRIENDS, Rect(), pageSize);
    second->setAnchorPoint(Vec2(0.f, 0.f));
    // The second page starts at 10 + 478 + 20 = 508, just outside the window's 498. PAGE_STEP
    // equals page width plus gap, 478 + 20, so one step puts this page exactly where the first one
    // was. Changing a width or the gap means changing PAGE_STEP too.
    second->setPosition(pts(10.f) + pageSize.width + pts(20.f), 0.f);
    pagesNode->addChild(second.get());
    const char* texts[] = {LocalizationKeys::dun_descrip4, LocalizationKeys::dun_descrip5, LocalizationKeys::dun_descrip6};
    for (int i = 0; i < 3; ++i) {
        // h is a float, so nothing is cut off: i = 0, 1, 2 gives 5/6, 3/6 and 1/6 of the height,
        // the same centres as on the first page. The line after the last row falls on the page's
        // bottom edge.
        const float y = h * (5 - 2 * i) / 6;
        addRow(key, second.get(), ResourceName::FISH, 0.65f, texts[i], y);
        addLine(key, second.get(), y - h / 6);
    }

    auto counter = MyLabel::create("1/2", ConstantsManager::fontSaf, 36);
    counter->setColor(TEXT_BROWN);
    counter->setPosition(size.width / 2, pts(45.f));
    _counter = counter.get();
    addChild(counter.get(), 2);
    RefPtr<Node> leftArt = artSprite(key, ResourceName::DUNGEONSBTN, 0.4f);
    auto left = NodeButton::create(leftArt.get());
    left->setPosition(size.width / 2 - pts(130.f), pts(45.f));
    left->setTouchEndCallBack([weak] {
        if (RefPtr<layerDunDes> self = weak.lock()) self->prevPage();
    });
    addChild(left.get(), 2);
    RefPtr<Node> rightArt = artSprite(key, ResourceName::DUNGEONSBTN, 0.4f);
    // Both arrows use the same picture; a negative x scale mirrors it for the right side.
    rightArt->setScaleX(-rightArt->getScaleX());
    auto right = NodeButton::create(rightArt.get());
    right->setPosition(size.width / 2 + pts(130.f), pts(45.f));
    right->setTouchEndCallBack([weak] {
        if (RefPtr<layerDunDes> self = weak.lock()) self->nextPage();
    });
    addChild(right.get(), 2);
}

void layerDunDes::turn(int page, float dx) {
    // The page number changes before the slide ends, so a second tap on the same arrow during the
    // slide does nothing.
    _page = page;
    _counter->setString(std::to_string(page) + "/2");
    // A relative move: the steps of nextPage and prevPage are equal and opposite, so a turn there
    // and back ends where it began.
    _pages->runAction(MoveBy::create(SLIDE, Vec2(dx, 0.f)).get());
}

void layerDunDes::nextPage() {
    // The page test is the bounds check; there is no wrap-around from page 2 to page 1.
    if (_page == 1) turn(2, -pts(PAGE_STEP));
}

void layerDunDes::prevPage() {
    if (_page == 2) turn(1, pts(PAGE_STEP));
}

void layerDunDes::CloseFunc() { customManager().decLayerGray(); }

}  // namespace vex
