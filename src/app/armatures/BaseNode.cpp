/*
 * Shows a board piece through one content child, an armature, a fish or ice block or an icon,
 * picked from the piece's type and look. setNodeType gives the old content back through recycle,
 * stores the new type and look, and has showContent fetch the new content. Counts, hints and the
 * deer steps then play movements on it, and some handlers start the next step when a movement
 * completes. Armatures are handed back by type, so _nodeType must not change while one is still
 * held.
 */
#include "app/armatures/BaseNode.h"

#include <memory>
#include <vector>

#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/ObjectManager.h"
#include "app/GameModel/ActionModel.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "app/sprites/SpriteHost.h"
#include "app/sprites/fishSprite.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "libs/resource/ResourceName.h"

namespace vex {

using O = ObsCollection;

namespace {

// Armature name stem of each base animal and the special piece.
const char* animalStem(int type) {
    switch (type) {
        case O::cat: return "mao";
        case O::dog: return "dog";
        case O::ox: return "niu";
        case O::rabbit: return "tuzi";
        case O::duck: return "ya";
        case O::pig: return "pig";
        // Null tells getNameByType that the type is no base animal, so it goes on to its second
        // table.
        default: return nullptr;
    }
}

bool isComplete(MovementEventType type) { return type == MovementEventType::Complete; }

// Jumps in place, shared by every piece: one is free when nothing but the
// pool holds it (the action manager lets go of it after it ended or stopped).
struct JumpSlot {
    // Height and seconds are fixed when the slot is made and are the key freeJump matches; done is
    // set anew for each run.
    float height = 0.f, seconds = 0.f;
    RefPtr<Action> action;
    std::function<void()> done;
};

std::vector<std::unique_ptr<JumpSlot>>& jumpSlots() {
    // The slots sit behind unique_ptr because each jump's callback keeps a raw pointer to its
    // slot, which must stay valid when the vector grows.
    static std::vector<std::unique_ptr<JumpSlot>> slots;
    return slots;
}

// Jumps of one kind made at once when none is free: a whole board of pieces
// may land together.
constexpr size_t JUMP_BATCH = 81;

JumpSlot& makeJump(float height, float seconds) {
    auto slot = std::make_unique<JumpSlot>();
    JumpSlot* raw = slot.get();
    raw->height = height;
    raw->seconds = seconds;
    raw->action = Sequence::create(JumpBy::create(seconds, Vec2(0, 0), height, 1), CallFunc::create([raw] {
                                       // The callback is moved out before it runs, so a finished
                                       // slot keeps nothing alive that the callback captured.
                                       std::function<void()> finished = std::move(raw->done);
                                       raw->done = nullptr;
                                       if (finished) finished();
                                   }));
    jumpSlots().push_back(std::move(slot));
    return *raw;
}

// Finds an idle jump of exactly this height and time, or makes more. The first request makes 1 +
// 80 = 81 slots; once 81 alike exist and all are busy, each further request adds just one.
JumpSlot& freeJump(float height, float seconds) {
    size_t alike = 0;
    for (auto& slot : jumpSlots()) {
        if (slot->height != height || slot->seconds != seconds) continue;
        // A count of 1 is the slot's own reference. A running action is also held by the action
        // manager, and restarting it would break the jump of another piece.
        if (slot->action->getReferenceCount() == 1 && !slot->action->getTarget()) return *slot;
        ++alike;
    }
    JumpSlot& first = makeJump(height, seconds);
    for (size_t made = alike + 1; made < JUMP_BATCH; ++made) makeJump(height, seconds);
    return first;
}

const char* idleOfLook(int look) {
    switch (look) {
        case BaseNode::LOOK_ROW: return "4xiao_RL";
        case BaseNode::LOOK_COLUMN: return "4xiao_UD";
        case BaseNode::LOOK_CROSS: return "zhijiao_xiao";
        default: return "daiji";
    }
}

}  // namespace

RefPtr<BaseNode> BaseNode::create() { return RefPtr<BaseNode>(new BaseNode()); }

// arrowType counts from 0, while the stored look is one higher; without it the piece is plain.
RefPtr<BaseNode> BaseNode::create(int type, std::optional<int> arrowType, bool withSound) {
    RefPtr<BaseNode> node = create();
    node->setNodeType(type, arrowType, withSound);
    return node;
}

BaseNode::~BaseNode() {
    // Only armatures need handing back here; other content goes with the node's children.
    if (!_contentNode || !isArmatureNode()) return;
    Armature* armature = getContentArmature();
    // Asks for the manager only if it exists, so that a piece destroyed late does not create it
    // again.
    ArmatureManager* manager = armatureManagerIfMade();
    if (armature && manager) manager->recycleArmature(armature, _nodeType);
}

bool BaseNode::isArmatureType(int type) {
    switch (type) {
        case O::carrot:
        case O::stone:
        case O::randomtype:
        case O::fish:
        case O::ice:
        case O::gamecoin:
        case O::changeBall:
        case NO_TYPE: return false;
        // Codes not listed count as armatures, so a new armature type also needs a name in
        // getNameByType, which otherwise returns an empty one.
        default: return true;
    }
}

// Relies on the base animal codes lying together from cat to pig.
bool BaseNode::isBaseAnimalType(int type) { return type >= O::cat && type <= O::pig; }

// Look 0 derives the look from the piece's state; another value is taken as given. A cat with a
// row or column look gives "mao_2", with a cross look "mao_3", and a plain one "mao_1". Row and
// column share an armature and differ only in the movement resetArrowType plays.
BaseNode::LookEntry BaseNode::getNameByType(int lookIndex) const {
    int look = lookIndex;
    if (look == 0) {
        if (_isDeer && isBaseAnimal()) look = DEER_APPEAR;
        else if (isBaseAnimal() && (_arrowType == LOOK_ROW || _arrowType == LOOK_COLUMN)) look = 2;
        else if (isBaseAnimal() && _arrowType == LOOK_CROSS) look = 3;
        else look = 1;
    }
    if (const char* stem = animalStem(_nodeType)) {
        // The deer looks (appearing, idle, leaving) share one armature.
        int column = look == 2 || look == 3 ? look : look >= DEER_APPEAR && look <= DEER_LEAVE ? DEER_APPEAR : 1;
        return {std::string(stem) + "_" + std::to_string(column), NO_TYPE};
    }
    switch (_nodeType) {
        case O::special: return {"huoji_1", NO_TYPE};
        case O::cabbage: return {"shu", NO_TYPE};
        case O::bubble: return {armatureManager().getOriginName(O::bubble), NO_TYPE};
        case O::grass: return {"shuimu", NO_TYPE};
        case O::rat: return {"rat", NO_TYPE};
        case O::catstone: return {"box_lv1", NO_TYPE};
        // These two need no name, because showContent builds a fishSprite for them.
        case O::fish:
        case O::ice: return {"", NO_TYPE};
        default: return {"", _nodeType};
    }
}

Armature* BaseNode::getContentArmature() const { return dynamic_cast<Armature*>(_contentNode.get()); }

// A missing type keeps the current one, but a missing arrowType resets the look to plain. The deer
// flag and the count are left as they are.
void BaseNode::setNodeType(std::optional<int> type, std::optional<int> arrowType, bool withSound, int lookIndex) {
    int look = arrowType ? *arrowType + 1 : LOOK_PLAIN;
    int newType = type.value_or(_nodeType);
    // A deer never takes this way out: its steps ask for new content with type and look unchanged.
    if (newType == _nodeType && look == _arrowType && !_isDeer && _contentNode) return;
    // Must come before the new type is stored, because recycle hands the armature back under
    // _nodeType.
    recycle();
    _nodeType = newType;
    _arrowType = look;
    showContent(withSound, lookIndex);
}

// Expects the old content to be gone already, since it overwrites _contentNode without detaching
// what was there. When nothing can be fetched the piece stays empty, and the other methods have to
// cope with null content.
void BaseNode::showContent(bool withSound, int lookIndex) {
    RefPtr<Node> content;
    if (_nodeType == O::fish || _nodeType == O::ice) {
        content = fishSprite::create(_nodeType == O::fish);
    } else if (isArmatureNode()) {
        LookEntry entry = getNameByType(lookIndex);
        content = armatureManager().getArmature(entry.armature);
    } else {
        content = objectManager().getIconObject(getNameByType(lookIndex).iconCode);
    }
    if (!content) return;
    _contentNode = content;
    addChild(content.get(), 0);
    content->setScale(0.5f);
    if (isArmatureNode()) resetArrowType(withSound);
}

void BaseNode::resetArrowType(bool withSound) {
    Armature* armature = getContentArmature();
    if (!armature) return;
    SpriteHost& host = SpriteHost::get();
    switch (_arrowType) {
        case LOOK_ROW:
            armature->getAnimation()->play("4xiao_RL", 1);
            if (withSound) host.playAudio(AudioType::fourMatch);
            break;
        case LOOK_COLUMN:
            armature->getAnimation()->play("4xiao_UD", 1);
            if (withSound) host.playAudio(AudioType::fourMatch);
            break;
        case LOOK_CROSS:
            armature->getAnimation()->play("zhijiao_xiao", 1);
            if (withSound) host.playAudio(AudioType::crossMatch);
            break;
        default: break;
    }
    if (_nodeType == O::special) {
        armature->getAnimation()->play("daiji", 1);
        host.playAudio(AudioType::fiveMatch);
    }
}

void BaseNode::recycle() {
    // The mark is only hidden: it is a child of the piece, not of the content, and outlives a
    // change of content.
    showMark(false);
    if (!_contentNode) return;
    if (isArmatureNode()) {
        if (Armature* armature = getContentArmature()) armatureManager().recycleArmature(armature, _nodeType);
        else _contentNode->removeFromParent();
    } else {
        _contentNode->removeFromParent();
    }
    _contentNode = nullptr;
    _isTishi = false;
}

// Shows the stage for a count; lower counts mean higher movement numbers. A cabbage at 5 plays
// "daiji_1" and at 1 "daiji_5"; a rat at 3 plays "rat1_daiji". A rat or catstone count out of
// range returns early and keeps the old _count.
void BaseNode::setCount(int count) {
    switch (_nodeType) {
        case O::cabbage:
            if (count >= 1 && count <= 5) playAnimation("daiji_" + std::to_string(6 - count));
            break;
        case O::rat:
            if (count < 1 || count > 3) return;
            playAnimation("rat" + std::to_string(4 - count) + "_daiji", {}, 0);
            break;
        case O::fish:
        case O::ice:
            if (auto* block = dynamic_cast<fishSprite*>(_contentNode.get())) block->setState(count);
            break;
        case O::catstone:
            if (count == 1) {
                playAnimation("xuli");
            } else if (count == 2 || count == 3) {
                std::string next = count == 2 ? "daiji3" : "daiji10";
                playAnimation(count == 2 ? "shengji2" : "shengji1",
                              [next](Armature* a, MovementEventType type, const std::string&) {
                                  // Goes from the upgrade movement to the matching idle one. The
                                  // name is captured by value because the handler runs after
                                  // setCount has returned.
                                  if (isComplete(type)) a->getAnimation()->play(next);
                              });
            } else if (count == 4) {
                playAnimation("daiji1", {}, 0);
            } else {
                return;
            }
            break;
        default: break;
    }
    _count = count;
}

void BaseNode::playAnimation(const std::string& movement, MovementHandler handler, int loop) {
    Armature* armature = getContentArmature();
    if (!armature) return;
    // An empty handler leaves the previous one installed, so it also hears the events of this
    // movement; clearAnimationHandler removes it.
    if (handler) armature->getAnimation()->setMovementEventCallFunc(std::move(handler));
    armature->getAnimation()->play(movement, loop);
}

void BaseNode::clearAnimationHandler() {
    if (Armature* armature = getContentArmature()) armature->getAnimation()->setMovementEventCallFunc(nullptr);
}

// One handler drives both steps: the end of "pengfa3" runs burst and starts "shengji3", whose end
// takes the other branch and puts the piece at count 4. The weak reference covers a piece that is
// gone by then; burst runs even so.
void BaseNode::playHide(std::function<void()> burst) {
    if (_nodeType != O::catstone) return;
    WeakRef<BaseNode> self(this);
    playAnimation("pengfa3", [self, burst](Armature* a, MovementEventType type, const std::string& id) {
        if (!isComplete(type)) return;
        if (id == "pengfa3") {
            if (burst) burst();
            a->getAnimation()->play("shengji3", 0);
        } else if (BaseNode* node = self.get()) {
            node->setCount(4);
        }
    }, 0);
}

// Phase 1 is the take-off and phase 2 the landing: count 3 in phase 1 plays "rat1_jump_start",
// count 1 in phase 2 "rat3_jump_end".
void BaseNode::playMove(int phase, int count, MovementHandler handler) {
    if (_nodeType != O::rat) return;
    if (count < 1 || count > 3 || (phase != 1 && phase != 2)) return;
    std::string name = "rat" + std::to_string(4 - count) + (phase == 1 ? "_jump_start" : "_jump_end");
    Armature* armature = getContentArmature();
    if (!armature) return;
    armature->getAnimation()->play(name, 0);
    // Unlike playAnimation, this replaces the old handler even when the new one is empty.
    armature->getAnimation()->setMovementEventCallFunc(std::move(handler));
}

// done runs only when the jump reaches its end; a jump stopped earlier, for instance by its tag,
// never calls it. The tag is set on each run because the pooled action may still carry another
// caller's.
void BaseNode::jumpInPlace(float height, float seconds, int tag, std::function<void()> done) {
    JumpSlot& jump = freeJump(height, seconds);
    jump.done = std::move(done);
    jump.action->setTag(tag);
    runAction(jump.action.get());
}

RefPtr<BaseNode> BaseNode::clone(int count) {
    RefPtr<BaseNode> copy = create();
    cloneInto(*copy, count);
    return copy;
}

// The copy must be empty, as showContent does not recycle. Type, look and deer flag are copied
// first because showContent reads them, and the count comes last because it plays on the new
// content. The mark, a running hint and handlers are not copied.
void BaseNode::cloneInto(BaseNode& copy, int count) {
    copy._nodeType = _nodeType;
    copy._arrowType = _arrowType;
    copy._isDeer = _isDeer;
    copy.setPosition(getPosition());
    copy.setScaleX(getScaleX());
    copy.setScaleY(getScaleY());
    // The copy joins the same parent at the same order; without a parent it stays loose, and the
    // caller's reference alone keeps it.
    if (Node* parent = getParent()) parent->addChild(&copy, getLocalZOrder());
    copy.showContent(false, 0);
    // The look is set up once more on the copy.
    copy.resetArrowType(false);
    copy.setCount(count);
}

// Brings a used piece back to its blank state for another use. The caller must hold a reference,
// because the parent's is dropped first.
void BaseNode::reset() {
    if (getParent()) removeFromParent();
    cleanup();
    // Needs the old _nodeType, so it runs before the fields below are cleared.
    recycle();
    if (_with2) _with2->removeFromParent();
    _with2 = nullptr;
    // One by one, so that the children list keeps its room.
    while (getChildrenCount() > 0) getChildren().back()->removeFromParent();
    _nodeType = NO_TYPE;
    _arrowType = LOOK_PLAIN;
    _isDeer = false;
    _isTishi = false;
    _count = 0;
    setName(std::string());
    setIgnoreAnchorPointForPosition(false);
    setContentSize(Size());
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    resetPlaceAndLook(Vec2());
    setShaderProgram(nullptr);
    clearUniforms();
}

// Does nothing while a hint already plays, so repeated calls do not restart it. recycle clears the
// flag, so new content can be hinted again.
void BaseNode::playTishi() {
    if (_isTishi) return;
    const char* movement = nullptr;
    if (isBaseAnimal()) {
        switch (_arrowType) {
            case LOOK_ROW: movement = "4xiao_RL_tishi"; break;
            case LOOK_COLUMN: movement = "4xiao_UD_tishi"; break;
            case LOOK_CROSS: movement = "zhijiao_xiao_tishi"; break;
            default: movement = "tishi"; break;
        }
    } else if (_nodeType == O::special) {
        movement = "tishi";
    }
    if (!movement) return;
    playAnimation(movement, {}, 1);
    _isTishi = true;
}

void BaseNode::playNormal() {
    if (!_contentNode || !_isTishi) return;
    _isTishi = false;
    std::string idle = idleOfLook(_arrowType);
    Armature* armature = getContentArmature();
    // Skips the call when the idle movement is already playing, which would otherwise jump back to
    // its start.
    if (armature && armature->getAnimation()->getCurrentMovementID() != idle) armature->getAnimation()->play(idle, 1);
}

// Made hidden and placed one order above the content, which sits at 0; showMark reveals it once
// the deer has appeared.
void BaseNode::makeMark() {
    _with2 = objectManager().makeSprite(ResourceName::WITH2);
    if (!_with2) return;
    _with2->setPosition(Vec2(-22, -18));
    _with2->setVisible(false);
    addChild(_with2.get(), 1);
}

void BaseNode::showMark(bool visible) {
    if (_with2) _with2->setVisible(visible);
}

void BaseNode::changeToDeer(bool withDouble) {
    if (_nodeType == O::special) return;
    // Set before setNodeType, which would otherwise return early for a plain animal and leave the
    // old armature in place.
    _isDeer = true;
    // The missing arrowType also drops a row, column or cross look.
    setNodeType(std::nullopt, std::nullopt, false, DEER_APPEAR);
    if (withDouble && !_with2) makeMark();
    WeakRef<BaseNode> self(this);
    playAnimation("chuxian", [self](Armature*, MovementEventType type, const std::string&) {
        BaseNode* node = self.get();
        if (!node || !isComplete(type)) return;
        node->setNodeType(std::nullopt, std::nullopt, false, DEER_IDLE);
        node->showMark(true);
    });
}

// Meant for a piece that is already a deer. It takes a fresh deer armature for the jump and
// another for the idle that follows, with the mark hidden until the landing.
void BaseNode::playDeerJump() {
    showMark(false);
    setNodeType(std::nullopt, std::nullopt, false, DEER_APPEAR);
    WeakRef<BaseNode> self(this);
    playAnimation("tiao", [self](Armature*, MovementEventType type, const std::string&) {
        BaseNode* node = self.get();
        if (!node || !isComplete(type)) return;
        node->setNodeType(std::nullopt, std::nullopt, false, DEER_IDLE);
        node->playAnimation("daiji");
        node->showMark(true);
    });
    SpriteHost::get().playAudio(AudioType::deerjump);
}

void BaseNode::play() {
    if (_isDeer) {
        showMark(false);
        // All deer looks name the same armature; the movement played next makes the difference.
        setNodeType(std::nullopt, std::nullopt, false, DEER_LEAVE);
        playAnimation("xiaochu");
        return;
    }
    // The cast gives null for other content and for an empty piece, so those do nothing.
    if (auto* block = dynamic_cast<fishSprite*>(_contentNode.get())) block->play();
}

void BaseNode::shake() {
    if (auto* block = dynamic_cast<fishSprite*>(_contentNode.get())) block->shake();
}

// Acts on the content, not the piece, around the 0.5 scale that showContent gives it. Without
// content, done is never called.
void BaseNode::playScale(std::function<void()> done) {
    if (!_contentNode) return;
    _contentNode->runAction(ActionModel::getScaleActionForChangeBall(0.5f, std::move(done)).get());
}

void BaseNode::initScale() {
    // Multiplies the present scale, so calls add up: 0.5 becomes 0.225, and a second call would
    // make it about 0.1.
    if (_contentNode) _contentNode->setScale(_contentNode->getScale() * 0.45f);
}

}  // namespace vex
