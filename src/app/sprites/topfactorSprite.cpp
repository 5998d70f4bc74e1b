/*
 * Builds a counter panel inside a button and shows one value from the user record on it. The
 * constructor makes the panel, number and plus mark; setType() then adds the kind icon and the
 * shine and loads the value. updateData() reads the record again, and each changed number is
 * fitted to the room beside the icon. While the node is in the scene, update() runs the shine as a
 * small timer with a flashing and a waiting phase.
 */
#include "app/sprites/topfactorSprite.h"

#include <cstdlib>

#include "app/GameManager/ArmatureManager.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/define/ObsCollection.h"
#include "app/MyTool/PanelArt.h"
#include "engine/anim/Armature.h"
#include "engine/core/base/Random.h"
#include "engine/media/LabelAtlas.h"
#include "libs/LibsGlobals.h"
#include "libs/resource/ResourceManager.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
float screenScale() { return static_cast<float>(Screen::getScaleRatio()); }
}  // namespace

RefPtr<topfactorSprite> topfactorSprite::create() { return RefPtr<topfactorSprite>(new topfactorSprite()); }

topfactorSprite::topfactorSprite() {
    auto& manager = libs().ResourceManager;
    // A key is made even without a manager, because the code below and the later icon calls use it
    // unchecked.
    _resKey = manager ? manager->createResourceKey() : ResourceKey::create();
    const float s = screenScale();
    RefPtr<Node> body = makePanel(_resKey.get(), ResourceName::MAINBACK, Rect(), Size(144.f * s, 52.f * s));
    // Without a usable panel image the size is set by hand; everything below is placed by it and
    // would otherwise collapse to one corner.
    if (body->getContentSize().height <= 0.f) body->setContentSize(Size(144.f * s, 52.f * s));
    setContentSize(body->getContentSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    auto button = NodeButton::create(body.get(), true);
    button->setTag(TAG_ADDBTN);
    button->setClickSoundEnable(true);
    button->setFuncScaleEnabled(false);
    button->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    // The body, button, label and shine are kept as plain pointers; the node tree owns them.
    _body = body.get();
    _button = button.get();
    addChild(button.get());

    if (RefPtr<LabelAtlas> number = _resKey->getLabelAtlas(ResourceName::TOPTIMENUM, "0", 26, 28, '0')) {
        number->setAnchorPoint(Vec2(0.5f, 0.5f));
        number->setScale(0.5f);
        number->setMargin(-10.f);
        number->setTag(TAG_LABELCOUNT);
        label = number.get();
        addChild(number.get(), 2);
        fitNumber();
    }

    RefPtr<Node> plus = makeSprite(_resKey.get(), ResourceName::TOOLNUMFREEBACK);
    plus->setScale(0.6f * s);
    plus->setAnchorPoint(Vec2(1.f, 0.5f));
    // The plus is anchored at its right edge, so it sticks out 30 units, times the screen scale,
    // past the panel.
    plus->setPosition(getContentSize().width + 30.f * s, getContentSize().height / 2);
    if (RefPtr<LabelAtlas> mark = _resKey->getLabelAtlas(ResourceName::TOOLNUM, "/", 22, 22, '/')) {
        mark->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Cancels the screen scale of the parent: at s = 2 the plus has scale 1.2 and the mark
        // 0.5, which gives 0.6 on screen, the same as at s = 1.
        mark->setScale(1.f / s);
        mark->setPosition(plus->getContentSize().width / 2, plus->getContentSize().height / 2);
        plus->addChild(mark.get());
    }
    addChild(plus.get(), 2);
}

void topfactorSprite::cleanup() {
    // The nodes are cleaned up before the key behind their images is released.
    Node::cleanup();
    if (!_resKey) return;
    RefPtr<ResourceKey> key = std::move(_resKey);
    if (auto& manager = libs().ResourceManager) manager->releaseResourceKey(key.get());
}

// Call this before the counter enters the scene, since onEnter() starts the updates when a shine
// already exists. Each call adds a new icon and shine, so it is meant for one call per counter.
void topfactorSprite::setType(int kind) {
    // Must come first: getIcon() and updateData() choose by type.
    type = kind;
    RefPtr<Node> icon = getIcon();
    // Replaces the scale getIcon() has set, so the icon has half scale for every kind.
    icon->setScale(0.5f * screenScale());
    RefPtr<Armature> shine = armatureManager().getArmatureWithNoRecycle(ObsCollection::shinestar);
    if (shine) {
        const float dx = kind == DIAMOND ? -3.f : kind == COIN ? -8.f : 0.f;
        const float dy = kind == DIAMOND ? -2.f : kind == COIN ? 2.f : 0.f;
        shine->getAnimation()->playWithIndex(0, 0);
        shine->getAnimation()->gotoAndPause(0);
        shine->setCascadeOpacityEnabled(true);
        // The shine is held on its first frame and stays invisible until update() raises its
        // opacity.
        shine->setOpacity(0);
        shine->setScale(screenScale());
        shine->setPosition(-20.f + dx, getContentSize().height + 10.f + dy);
        _shine = shine.get();
        addChild(shine.get(), 3);
    }
    updateData();
}

void topfactorSprite::onEnter() {
    Node::onEnter();
    if (!_shine) return;
    scheduleUpdate();
    playShine();
}

void topfactorSprite::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// The shine flashes by its opacity over its pose: a counter that idles on
// screen does no work beyond that.
void topfactorSprite::update(float dt) {
    if (!_shine) return;
    if (_shineTime >= 0.f) {
        _shineTime += dt;
        const float k = _shineTime / SHINE_SECONDS;
        if (k >= 1.f) {
            _shineTime = -1.f;
            _shine->setOpacity(0);
            // The next flash comes after a random wait of 1 to 3 seconds.
            _shineWait = 1.f + 2.f * static_cast<float>(Random::getInstance().nextDouble());
            return;
        }
        // Opacity rises and falls in a straight line: 0.25 s into the 1 s flash gives 127, 0.5 s
        // gives 255 and 0.75 s gives 127 again.
        _shine->setOpacity(static_cast<uint8_t>(255.f * (k < 0.5f ? 2.f * k : 2.f * (1.f - k))));
        return;
    }
    _shineWait -= dt;
    if (_shineWait <= 0.f) playShine();
}

void topfactorSprite::playShine() {
    _shineWait = 0.f;
    // A time of 0 or more marks a running flash; update() sets it to -1 to switch to waiting.
    _shineTime = 0.f;
}

long long topfactorSprite::recordValue() const {
    const StructUserData& user = UserData();
    if (type == DIAMOND) return user.getDiamond();
    if (type == ENERGY) return user.getHeart();
    // Any type other than diamond or energy reads the coins, including 0 before setType().
    return user.getCoin();
}

void topfactorSprite::updateData() {
    setNumber(recordValue());
    if (type == ENERGY) setUnlimit(UserData().isUnlimit());
}

void topfactorSprite::setUnlimit(bool on) {
    // Stops a second mark from being added when updateData() runs repeatedly during the same
    // period.
    if (on == _isUnlimit) return;
    _isUnlimit = on;
    if (on) {
        RefPtr<Node> mark = makeSprite(_resKey.get(), ResourceName::UNLIMIT);
        mark->setScale(screenScale());
        mark->setTag(TAG_UNLIMIT);
        mark->setPosition(label ? label->getPosition() : Vec2(getContentSize().width / 2, getContentSize().height / 2));
        addChild(mark.get(), 2);
        // The number is hidden rather than removed, so setNumber() keeps it current and it is
        // right when it returns.
        if (label) label->setVisible(false);
    } else {
        removeChildByTag(TAG_UNLIMIT);
        if (label) label->setVisible(true);
    }
}

void topfactorSprite::setNumber(long long n) {
    if (!label) return;
    std::string text = std::to_string(n);
    // An unchanged number skips the new text and the fitting.
    if (label->getString() == text) return;
    label->setString(text);
    fitNumber();
}

// The number stands centred in the part of the panel right of the kind icon
// (its left edge 27 in, 30 wide at half scale) and shrinks when it is wider,
// so the icon never covers a digit.
void topfactorSprite::fitNumber() {
    if (!label) return;
    const float s = screenScale();
    const float left = (27.f + 33.f) * s, right = getContentSize().width - 10.f * s;
    // Back to half scale before measuring, so a number that got shorter can grow again.
    label->setScale(0.5f);
    const float wide = label->getContentSize().width * 0.5f;
    // With s = 1 and a panel 144 wide, the room runs from 60 to 134, which is 74. A label 200 wide
    // takes 100 at half scale, so its scale becomes 0.37 and it fills the 74 exactly.
    if (wide > right - left) label->setScale(0.5f * (right - left) / wide);
    label->setPosition((left + right) / 2, getContentSize().height / 2);
}

long long topfactorSprite::getNumber() const {
    if (!label) return 0;
    const std::string& text = label->getString();
    char* end = nullptr;
    long long n = std::strtoll(text.c_str(), &end, 10);
    // The whole text must parse as a number; an empty text or a stray character gives 0.
    return (text.empty() || !end || *end) ? 0 : n;
}

bool topfactorSprite::isInButton(const Vec2& worldPoint) const { return _button && _button->isInButton(worldPoint); }

void topfactorSprite::setTouchEffectEnabled(bool on) {
    if (_button) _button->setTouchEffectEnabled(on);
}

EventListenerTouchOneByOne* topfactorSprite::getTouchListener() const {
    return _button ? _button->getTouchListener() : nullptr;
}

RefPtr<Node> topfactorSprite::getEnergyIcon() {
    const float s = screenScale();
    RefPtr<Node> icon = makeSprite(_resKey.get(), ResourceName::LIGHTNING);
    icon->setScale(0.5f * s);
    icon->setAnchorPoint(Vec2(0.f, 0.5f));
    icon->setPosition(45.f * s, getContentSize().height / 2);
    addChild(icon.get(), 2);
    return icon;
}

RefPtr<Node> topfactorSprite::getIcon() {
    const float s = screenScale();
    const char* image = type == DIAMOND ? ResourceName::MAINDIAMOND
                        : type == ENERGY ? ResourceName::LIGHTNING
                                         : ResourceName::MAINCOIN;
    RefPtr<Node> icon = makeSprite(_resKey.get(), image);
    // This scale is what direct callers get.
    icon->setScale((type == COIN ? 0.5f : 1.f) * s);
    icon->setAnchorPoint(Vec2(0.f, 0.5f));
    icon->setPosition(27.f * s, getContentSize().height / 2);
    addChild(icon.get(), 2);
    return icon;
}

}  // namespace vex
