/*
 * Builds the result screen of a run and books the run in the same constructor. build() creates the
 * tagged nodes, runStar() schedules the stars, and landStar() later finds each star again through
 * its slot's tag. The booking adds the fish, saves, uploads and reports, in that order, and is
 * skipped for holiday boards. confirm() is the only way out coded here: it runs the stored
 * callback once and takes the layer off its parent.
 */
#include "app/layers/layerAdventureEnd.h"

#include <string>

#include "app/AppGlobals.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/DataManager.h"
#include "app/GameManager/ParticleManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/define/AudioType.h"
#include "app/GameManager/CustomManager.h"
#include "app/level/BackGround.h"
#include "app/MyTool/LevelPopupArt.h"
#include "app/level/starSprite.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/media/LabelAtlas.h"
#include "libs/analytics/EventTracker.h"
#include "libs/resource/ResourceKey.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
constexpr int HOLIDAY_KIND = 2;
}  // namespace

RefPtr<layerAdventureEnd> layerAdventureEnd::create(int stars, long long score, int fish, int coins,
                                                    std::function<void()> onOk) {
    return RefPtr<layerAdventureEnd>(new layerAdventureEnd(stars, score, fish, coins, std::move(onOk)));
}

layerAdventureEnd::layerAdventureEnd(int stars, long long score, int fish, int coins, std::function<void()> onOk)
    : _stars(stars), _score(score), _fish(fish), _coins(coins), _onOk(std::move(onOk)) {
    // The slots must exist before the stars are scheduled, since landStar looks them up by tag and
    // quietly gives up when one is absent.
    build();
    runStar(_stars);
    // A holiday board shows its hats here; they are no tournament fish.
    auto* level = dynamic_cast<BackGround*>(customManager().getLayerBackground());
    // Leaving here skips the collection, the save, the upload and the report together. When the
    // background layer is not a BackGround, the cast is null and the run is booked as usual.
    if (level && BackGround::getModeByLevel(level->level) == HOLIDAY_KIND) return;
    // Counted before any tap, so a run counts even if the app stops here.
    UserData().getAdvInfo().addCollect(_fish);
    // Saving comes after addCollect so that the stored data includes this run's fish.
    dataManager().saveData();
    randomFriendsManager().saveAdventureScore(_fish);
    eventTracker().logDungeonResult(_fish);
}

void layerAdventureEnd::build() {
    ResourceKey* key = getResourceKey();
    const Size visible = Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    const Vec2 centre(visible.width / 2, visible.height / 2);

    RefPtr<Node> glow = artSprite(key, ResourceName::ADV_BACKLIGHT);
    glow->setPosition(centre);
    // At 45 degrees a second the glow takes 8 seconds for a full turn.
    glow->runAction(RepeatForever::create(RotateBy::create(1.f, 45.f).get()).get());
    addChild(glow.get(), 0);
    RefPtr<Node> girl = artSprite(key, ResourceName::GUIDEGIRL);
    girl->setPosition(centre);
    addChild(girl.get(), 1);
    const Size gs = girl->getBoundingBox().size;

    for (int i = 1; i <= 3; ++i) {
        RefPtr<Node> slot = artSprite(key, ResourceName::STARTRANSPARENT);
        // The tags 1 to 3 are what landStar searches for; the other tags on this layer start at 10
        // and cannot clash with them.
        slot->setTag(i);
        // The slots sit at -140, 0 and +140 units from the centre, with the middle one 30 units
        // higher (70 against 40).
        slot->setPosition(centre + Vec2((i - 2) * pts(140.f), gs.height / 2 + pts(i == 2 ? 70.f : 40.f)));
        if (i != 2) {
            slot->setScale(slot->getScale() * 0.8f);
            slot->setRotation(i == 1 ? -20.f : 20.f);
        }
        addChild(slot.get(), 3);
        // As a child of the slot, the star takes on the slot's scale and tilt. It stays hidden
        // until landStar shows it.
        RefPtr<starSprite> star = starSprite::create(key);
        star->setTag(STAR_TAG);
        star->setVisible(false);
        star->setPosition(slot->getContentSize().width / 2, slot->getContentSize().height / 2);
        slot->addChild(star.get());
    }

    RefPtr<Node> plate = artSprite(key, ResourceName::SCOREBACK);
    plate->setPosition(centre + Vec2(0.f, gs.height / 2 - pts(10.f)));
    addChild(plate.get(), 2);
    auto score = MyLabel::create("分数:  " + std::to_string(_score), ConstantsManager::fontSaf, 20);
    score->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    // Cancels the plate's scale, which the label would otherwise inherit as its child.
    score->setScale(1.f / plate->getScale());
    plate->addChild(score.get());

    // Draws one figure: a bubble, an icon above its middle and the number below the icon. It
    // captures by reference, so it may only be called inside build().
    auto bubble = [&](const char* icon, int value, float dx, int tag) {
        RefPtr<Node> back = artSprite(key, ResourceName::BUYBUBBLE, 0.41f);
        back->setPosition(centre + Vec2(dx, gs.height / 4));
        addChild(back.get(), 2);
        RefPtr<Node> item = artSprite(key, icon);
        item->setPosition(back->getPosition() + Vec2(0.f, pts(10.f)));
        addChild(item.get(), 3);
        // If no digit atlas comes back, the bubble and icon still show, but there is no node with
        // this tag.
        if (RefPtr<LabelAtlas> digits = key->getLabelAtlas(ResourceName::ADV_NUMBER, std::to_string(value), 20, 22, '0')) {
            digits->setMargin(-5.f);
            digits->setAnchorPoint(Vec2(0.5f, 1.f));
            digits->setScale(pts(1.f) * 2.f);
            // Uses the top-centre anchor set above, so the digits hang from the icon's lower edge.
            digits->setPosition(item->getPosition() - Vec2(0.f, item->getBoundingBox().size.height / 2));
            digits->setTag(tag);
            addChild(digits.get(), 4);
        }
    };
    bubble(ResourceName::MAINCOIN, _coins, -gs.width / 2 - pts(30.f), TAG_COINS);
    bubble(ResourceName::FISH, _fish, gs.width / 2 + pts(30.f), TAG_FISH);

    RefPtr<Node> caption = artSprite(key, ResourceName::SHARE_DESCRIP1);
    caption->setPosition(centre - Vec2(0.f, gs.height / 2 + caption->getBoundingBox().size.height / 2));
    addChild(caption.get(), 2);

    RefPtr<Node> back = artPanel(key, ResourceName::GREENSCALE9, Rect(), Size(pts(266.f), pts(92.f)));
    auto word = MyLabel::create("确定", ConstantsManager::fontSaf, 40);
    word->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
    back->addChild(word.get());
    auto ok = NodeButton::create(back.get());
    ok->setTag(TAG_OK);
    ok->setPosition(caption->getPosition() - Vec2(0.f, caption->getBoundingBox().size.height / 2 + pts(60.f)));
    // The button is a child of this layer, so a strong reference in its callback would form a
    // cycle and keep both alive.
    WeakRef<layerAdventureEnd> weak(this);
    ok->setTouchEndCallBack([weak] {
        if (RefPtr<layerAdventureEnd> self = weak.lock()) self->confirm();
    });
    addChild(ok.get(), 5);
}

// Star i waits 0.6 * (i - 1) seconds, so three stars land at 0, 0.6 and 1.2 seconds. Counts above
// three are capped, and zero or less schedules nothing.
void layerAdventureEnd::runStar(int stars) {
    for (int i = 1; i <= stars && i <= 3; ++i) {
        WeakRef<layerAdventureEnd> weak(this);
        runAction(Sequence::create(DelayTime::create(STAR_INTERVAL * static_cast<float>(i - 1)), CallFunc::create([weak, i] {
                                       if (RefPtr<layerAdventureEnd> self = weak.lock()) self->landStar(i);
                                   }))
                      .get());
    }
}

void layerAdventureEnd::landStar(int i) {
    Node* slot = getChildByTag(i);
    auto* star = slot ? dynamic_cast<starSprite*>(slot->getChildByTag(STAR_TAG)) : nullptr;
    if (!star) return;
    star->setVisible(true);
    // The star may be removed while its animation plays, so the follow-up holds it weakly and
    // checks before celebrating.
    WeakRef<starSprite> held(star);
    star->play([held] {
        RefPtr<starSprite> s = held.lock();
        if (!s) return;
        s->celebrate();
    });
}

void layerAdventureEnd::confirm() {
    if (_done) return;
    // Set before the callback runs, so a second tap, or a callback that calls confirm() again,
    // does nothing.
    _done = true;
    // Keeps the layer alive to the end of this method, even if the callback or removeFromParent
    // drops the last other reference.
    RefPtr<layerAdventureEnd> hold(this);
    if (_onOk) _onOk();
    removeFromParent();
}

}  // namespace vex
