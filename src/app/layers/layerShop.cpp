/*
 * Turns a shop kind into a table of rows, draws one button per row and maps a tap back to the
 * table. Row numbers start at 1 and tie it together: row n is shopConfig[n - 1], _rowButtons[n -
 * 1] and the button's tag, so table and buttons must keep the same order. The constructor loads
 * the table and settles the banner before building rows, since both shape the layout. A tap goes
 * from the listener through touchEnded to takeRow, which pays out or, for a coin row the player
 * can't afford, opens the diamond shop.
 */
#include "app/layers/layerShop.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/ParticleManager.h"
#include "app/GameManager/ServerManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/media/LabelAtlas.h"
#include "libs/analytics/EventTracker.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceKey.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {

using C = ConstantsManager;
using R = ResourceName;

constexpr float PANEL_W = 600.f;


}  // namespace

RefPtr<layerShop> layerShop::create(int type) { return RefPtr<layerShop>(new layerShop(type)); }

// Fields are cost, num, plus and picture, largest bundle first. Coin rows get dearer per coin as
// they shrink: 500 diamonds buy 80 coins each, 30 diamonds about 33 each. Diamond rows leave cost
// at 0 because takeRow never reads it for them.
std::vector<layerShop::ShopRow> layerShop::rowsOf(int type) {
    if (type == C::layerCoinShop)
        return {{500, 40000, 0, R::SHOPCOIN5},
                {300, 20000, 0, R::SHOPCOIN4},
                {200, 12000, 0, R::SHOPCOIN3},
                {100, 5000, 0, R::SHOPCOIN2},
                {30, 1000, 0, R::SHOPCOIN1}};
    if (type == C::layerDiamondShop)
        return {{0, 500, 0, R::SHOPDIAMOND5},
                {0, 300, 0, R::SHOPDIAMOND4},
                {0, 150, 0, R::SHOPDIAMOND3},
                {0, 80, 0, R::SHOPDIAMOND2},
                {0, 30, 0, R::SHOPDIAMOND1}};
    return {};
}

void layerShop::loadConfig(int type) { shopConfig = rowsOf(type); }

// Reloads the shared table as a side effect: called on a coin shop it would leave diamond rows in
// shopConfig. The returned reference is to that member, so the next loadConfig changes what it
// shows.
const std::vector<layerShop::ShopRow>& layerShop::getDiamondConfig() {
    loadConfig(C::layerDiamondShop);
    return shopConfig;
}

layerShop::layerShop(int type) : shopType(type) {
    setTag(type);
    loadConfig(type);
    // Fixed for the popup's lifetime, and set before the height and the rows because both depend
    // on it.
    _banner = type == C::layerDiamondShop && serverManager().needShowUnlimit();
    _panelHeight = _banner ? PANEL_HEIGHT_BANNER : PANEL_HEIGHT;

    ResourceKey* key = getResourceKey();
    const Size size(pts(PANEL_W), pts(_panelHeight));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    addBackPanel(this, key);

    auto title = MyLabel::create(localizedText(LocalizationKeys::shop), C::fontSaf, 38);
    title->setColor(TEXT_BROWN);
    title->setPosition(size.width / 2, size.height - pts(48));
    addChild(title.get(), 2);

    auto closeButton = makeCloseCross(key, 0.5f, TAG_CLOSE);
    closeButton->setPosition(size.width - pts(40), size.height - pts(40));
    addChild(closeButton.get(), 3);
    close = closeButton.get();

    // Upper edge of the next row, moved down one pitch at a time. Without a banner it starts at
    // 684 - 100 = 584 and five rows leave 34 units below; with one it starts at 684, the banner
    // takes 110 and the rows leave 24.
    float top = pts(_panelHeight - 100);
    if (_banner) {
        RefPtr<Node> banner = makeSprite(key, R::SHOPPICTURE);
        // Fitted into the one row it takes.
        const Size art = banner->getContentSize();
        // The smaller ratio keeps the picture's proportions inside 460 by 100 units. The size test
        // avoids dividing by zero when the art has no size.
        if (art.width > 0.f && art.height > 0.f)
            banner->setScale(std::min(pts(460) / art.width, pts(ROW_PITCH - 10) / art.height));
        banner->setPosition(size.width / 2, top - pts(ROW_PITCH / 2));
        addChild(banner.get(), 1);
        top -= pts(ROW_PITCH);
    }
    for (int row = 1; row <= static_cast<int>(shopConfig.size()); ++row) {
        buildRow(row, shopConfig[static_cast<size_t>(row - 1)], top);
        top -= pts(ROW_PITCH);
    }
}

void layerShop::buildRow(int row, const ShopRow& config, float top) {
    ResourceKey* key = getResourceKey();
    const float w = getContentSize().width;
    const float middle = top - pts(ROW_PITCH / 2);

    RefPtr<Node> line = makeSprite(key, R::SHOPLINE);
    line->setScale(0.5f);
    line->setPosition(w / 2, top);
    // A separator belongs between two entries, so the first row shows one only when the banner is
    // above it.
    line->setVisible(row > 1 || _banner);
    addChild(line.get(), 1);

    RefPtr<Node> bubble = makeSprite(key, R::BUYBUBBLE);
    bubble->setScale(0.369f);
    bubble->setPosition(pts(100), middle);
    addChild(bubble.get(), 1);
    const Size inner = bubble->getContentSize();
    RefPtr<Node> picture = makeSprite(key, config.picName);
    // Multiplies with the bubble's scale, as the picture is its child: 0.369 * 1.3 draws it at
    // about 0.48.
    picture->setScale(1.3f);
    picture->setPosition(inner.width / 2, inner.height / 2);
    bubble->addChild(picture.get(), 1);
    if (RefPtr<ParticleSystem> sparkle = particleManager().getParticle("shangdian_xingxing")) {
        sparkle->setDuration(-1);
        sparkle->setPosition(inner.width / 2, inner.height / 2);
        bubble->addChild(sparkle.get(), 2);
    }

    if (RefPtr<LabelAtlas> amount = key->getLabelAtlas(R::SHOPNUM, std::to_string(config.num), 26, 30, '0')) {
        amount->setAnchorPoint(Vec2(0.f, 0.5f));
        const float width = amount->getContentSize().width;
        // Only shrinks: an amount 250 units wide gets 200 / 250 = 0.8, while narrower ones keep
        // their size.
        if (width > pts(200)) amount->setScale(pts(200) / width);
        amount->setPosition(pts(165), middle);
        addChild(amount.get(), 2);
    }

    RefPtr<Node> green = makePanel(key, R::GREENSCALE9, Rect(pts(40), pts(30), pts(20), pts(20)), Size(pts(240), pts(110)));
    const Size g = green->getContentSize();
    // Only coin rows carry a price on the button.
    if (shopType == C::layerCoinShop) {
        RefPtr<Node> diamond = makeSprite(key, R::MAINDIAMOND);
        diamond->setScale(0.5f);
        diamond->setPosition(g.width * 0.25f, g.height / 2);
        green->addChild(diamond.get(), 1);
        // The price atlas is drawn from '0' like the amounts.
        if (RefPtr<LabelAtlas> price = key->getLabelAtlas(R::SHOPPRICE, std::to_string(config.cost), 26, 30, '0')) {
            const float room = g.width * 0.5f;
            // Half the button's width is the limit: with 120 units of room a price 150 wide is
            // scaled to 0.8, and a short one stops at 1.2. The lower bound of 1 keeps an empty
            // width from dividing by zero.
            price->setScale(std::min(1.2f, room / std::max(1.f, price->getContentSize().width)));
            price->setAnchorPoint(Vec2(0.f, 0.5f));
            price->setPosition(g.width * 0.4f, g.height / 2);
            green->addChild(price.get(), 1);
        }
    }
    auto button = NodeButton::create(green.get());
    button->setTag(row);
    button->setScale(0.6f);
    button->setPosition(w - pts(120), middle);
    addChild(button.get(), 3);
    // Not owning: the layer holds the button as a child. Appending in row order is what makes the
    // index row - 1 right.
    _rowButtons.push_back(button.get());
}

NodeButton* layerShop::rowButton(int row) const {
    if (row < 1 || row > static_cast<int>(_rowButtons.size())) return nullptr;
    return _rowButtons[static_cast<size_t>(row - 1)];
}

void layerShop::onEnter() {
    layerPop::onEnter();
    WeakRef<layerShop> weak(this);
    _listener = listenForTaps(this, [weak](const Vec2& p) {
        if (RefPtr<layerShop> self = weak.lock()) self->touchEnded(p);
    });
}

void layerShop::onExit() {
    dropListener(_listener);
    layerPop::onExit();
    // Runs on each exit, whether or not something was bought.
    customManager().endBuyResumeCounting();
}

void layerShop::touchEnded(const Vec2& worldPoint) {
    for (int row = 1; row <= static_cast<int>(_rowButtons.size()); ++row)
        if (_rowButtons[static_cast<size_t>(row - 1)]->isInButton(worldPoint)) {
            takeRow(row);
            return;
        }
    if (close && close->isInButton(worldPoint)) closeLayer();
}

void layerShop::takeRow(int row) {
    // Checked here as well as in touchEnded's loop because takeRow is public. It also refuses to
    // sell while the popup may not be closed.
    if (row < 1 || row > static_cast<int>(shopConfig.size()) || !isCloseEnabled()) return;
    StructUserData& user = UserData();
    // The offer is asked for again at the tap, so the grant follows its state now and not the
    // banner drawn earlier.
    if (shopType == C::layerDiamondShop) {
        // No store here: the bundle is granted on the tap.
        user.acceptDiamondPack(getDiamondConfig()[static_cast<size_t>(row - 1)].num, serverManager().needShowUnlimit());
        customManager().updateMainFrameIcon();
        closeLayer();
        return;
    }
    const ShopRow& config = shopConfig[static_cast<size_t>(row - 1)];
    // For row 1 this asks to trade 500 diamonds for 40000 + 0 coins. On refusal the diamond shop
    // is opened without calling closeLayer here, and nothing is logged.
    if (!user.buyCoins(config.cost, config.num + config.plus)) {
        customManager().addLayerShop(C::layerDiamondShop);
        return;
    }
    closeLayer();
    // Logs the row number, not the amount, so reordering the table changes what the logged values
    // mean.
    eventTracker().logCoinBuy(row);
}

void layerShop::CloseFunc() { customManager().decLayerGray(); }

void layerShop::dumpExtra(nlohmann::json& entry) const {
    layerPop::dumpExtra(entry);
    entry["shopType"] = shopType;
    entry["banner"] = _banner;
}

}  // namespace vex
