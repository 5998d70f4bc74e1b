/*
 * Builds one task row and, when its task is done, lets a tap turn it into a claimed one. The state
 * picks the path through the constructor: 0 ends with the tick, 2 with a dead grey button, and 1
 * goes on to wire the button to claim(). claim() sets the state to 0, swaps the button for the
 * tick and calls the owner's callback with the task id. The row changes only its own copy of the
 * Task, so recording the claim is up to that callback.
 */
#include "app/level/newBieSprite.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ShaderManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/PanelArt.h"
#include "app/MyTool/LevelPopupArt.h"
#include "engine/core/action/ActionInterval.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
constexpr float ROW_W = 428.f;
constexpr float ROW_H = 105.f;
const Color3B INK(110, 62, 28);
}  // namespace

RefPtr<newBieSprite> newBieSprite::create(ResourceKey* key, const Task& task, std::function<void(int)> onClaim) {
    return RefPtr<newBieSprite>(new newBieSprite(key, task, std::move(onClaim)));
}

// Kinds without a case, energy among them, give an empty name. addBubble() then leaves the icon
// out, and the pulse code has to cope with a bubble that has no child.
std::string newBieSprite::getNameByType(int kind) {
    switch (kind) {
        case coin: return ResourceName::MAINCOIN;
        case diamond: return ResourceName::MAINDIAMOND;
        case toolRearrange: return ResourceName::REARRANGE;
        case toolShovel: return ResourceName::FORCEREMOVE;
        case toolSpecial: return ResourceName::SPECIALCHANGE;
        default: return "";
    }
}

newBieSprite::newBieSprite(ResourceKey* key, const Task& task, std::function<void(int)> onClaim)
    : _key(key), _task(task), _onClaim(std::move(onClaim)) {
    const Size size(pts(ROW_W), pts(ROW_H));
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    RefPtr<Node> back = artPanel(key, ResourceName::BACKFRIENDS, Rect(30.f, 30.f, 60.f, 40.f), size);
    back->setPosition(size.width / 2, size.height / 2);
    addChild(back.get());

    auto text = MyLabel::create(localizedText(task.description), "", 20);
    text->setAnchorPoint(Vec2(0.f, 0.5f));
    text->setColor(INK);
    text->setPosition(pts(20.f), size.height - pts(19.f));
    addChild(text.get());

    // The pointers are borrowed, as the row owns the bubbles as children. bonusType goes with
    // bonusCount, and type with toolCount.
    Node* first = addBubble(task.bonusType, task.bonusCount, pts(60.f));
    Node* second = addBubble(task.type, task.toolCount, pts(170.f));

    if (task.state == 0) {
        showTick();
        return;
    }
    RefPtr<Node> green = artPanel(key, ResourceName::GREENSCALE9, Rect(46.f, 30.f, 28.f, 32.f),
                                   Size(pts(130.f), pts(60.f)));
    auto caption = MyLabel::create("领取", "", 26);
    caption->setPosition(green->getContentSize().width / 2, green->getContentSize().height / 2);
    green->addChild(caption.get());
    auto button = NodeButton::create(green.get());
    button->setTag(CLAIM_TAG);
    // The same spot as in showTick(), so the tick later appears where the button was.
    button->setPosition(size.width - pts(85.f), size.height / 2 - pts(8.f));
    addChild(button.get());
    // A plain pointer: the child list keeps the button alive until claim() removes it and clears
    // this.
    _button = button.get();
    if (task.state == 2) {
        // Open: greyed, no press and no claim.
        NodeButton::setChildNodeGLProgram(shaderManager().getGLProgram("ButtonGray"), button.get(), "ButtonGray");
        caption->setColor(Color3B::GRAY);
        button->setTouchEffectEnabled(false);
        return;
    }
    // The row owns the button and the button owns this callback, so a strong reference here would
    // form a cycle and the row would never be freed. The locked reference also keeps the row alive
    // while claim() runs, even if the owner drops it in the callback.
    WeakRef<newBieSprite> weak(this);
    button->setTouchEndCallBack([weak] {
        if (RefPtr<newBieSprite> self = weak.lock()) self->claim();
    });
    // Done: both rewards pulse until claimed.
    for (Node* bubble : {first, second}) {
        // The two factors multiply to 1, so the bubble comes back to its own scale after each
        // round and does not drift.
        bubble->runAction(RepeatForever::create(Sequence::create(ScaleBy::create(1.f, 1.1f),
                                                                 ScaleBy::create(0.3f, 1.f / 1.1f),
                                                                 DelayTime::create(0.2f))
                                                    .get())
                              .get());
        // front() on an empty list is undefined, and an energy bubble has no picture.
        if (!bubble->getChildren().empty()) {
            Node* picture = bubble->getChildren().front();
            // The picture shrinks while its bubble grows: 0.8 goes to 0.64, then times 1.25 back
            // to 0.8. Both loops last 1.5 s and so stay in step.
            picture->runAction(RepeatForever::create(Sequence::create(ScaleBy::create(1.f, 0.8f),
                                                                      ScaleBy::create(0.3f, 1.25f),
                                                                      DelayTime::create(0.2f))
                                                         .get())
                                   .get());
        }
    }
}

// The count label is added to the row and not to the bubble, so it keeps its size while the bubble
// pulses, and the picture stays the bubble's first child.
Node* newBieSprite::addBubble(int kind, int count, float x) {
    RefPtr<Node> bubble = makeSprite(_key, ResourceName::BUYBUBBLE);
    bubble->setScale(pts(0.6f));
    bubble->setPosition(x, pts(38.f));
    addChild(bubble.get());
    const std::string picture = getNameByType(kind);
    if (!picture.empty()) {
        RefPtr<Node> icon = makeSprite(_key, picture);
        icon->setScale(0.8f);
        icon->setPosition(bubble->getContentSize().width / 2, bubble->getContentSize().height / 2);
        bubble->addChild(icon.get());
    }
    auto label = MyLabel::create("x" + std::to_string(count), "", 22);
    label->setAnchorPoint(Vec2(0.f, 0.5f));
    label->setColor(INK);
    label->setPosition(x + pts(30.f), pts(30.f));
    addChild(label.get());
    return bubble.get();
}

// Needs the content size, which the constructor sets before anything else.
void newBieSprite::showTick() {
    RefPtr<Node> tick = makeSprite(_key, ResourceName::SIGNINTICK);
    tick->setTag(TICK_TAG);
    tick->setScale(pts(0.8f));
    tick->setPosition(getContentSize().width - pts(85.f), getContentSize().height / 2 - pts(8.f));
    addChild(tick.get());
}

// The state changes first, so a second call returns at once. The callback comes last, when the row
// is already in its final look.
void newBieSprite::claim() {
    if (_task.state != 1 || !_button) return;
    _task.state = 0;
    _button->removeFromParent();
    _button = nullptr;
    showTick();
    if (_onClaim) _onClaim(_task.id);
}

void newBieSprite::dumpExtra(nlohmann::json& entry) const {
    Node::dumpExtra(entry);
    entry["task"] = _task.id;
    entry["state"] = _task.state;
}

}  // namespace vex
