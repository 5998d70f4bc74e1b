#pragma once
// The view of one piece: a node holding exactly one drawing child, its
// content (a pooled armature, an ice-block view or an icon), which it swaps
// whenever the piece changes type or look.
#include <functional>
#include <optional>
#include <string>

#include "engine/anim/Armature.h"
#include "engine/core/scene/Node.h"

namespace vex {

class BaseNode : public Node {
public:
    // Looks: 1 plain, 2 row line, 3 column line, 4 cross (the record's
    // arrowType plus one). Look-table columns: 1 plain, 2 line, 3 cross,
    // 6 deer appearing or jumping, 7 deer idle, 8 deer leaving.
    static constexpr int LOOK_PLAIN = 1, LOOK_ROW = 2, LOOK_COLUMN = 3, LOOK_CROSS = 4;
    static constexpr int DEER_APPEAR = 6, DEER_IDLE = 7, DEER_LEAVE = 8;
    static constexpr int NO_TYPE = -1000;

    using MovementHandler = std::function<void(Armature*, MovementEventType, const std::string&)>;

    static RefPtr<BaseNode> create();
    // arrowType is the record's special kind (0 to 3), absent for plain.
    static RefPtr<BaseNode> create(int type, std::optional<int> arrowType = {}, bool withSound = false);

    // Shows a type (absent keeps the current one) and look; lookIndex forces
    // a column of the look table.
    void setNodeType(std::optional<int> type, std::optional<int> arrowType = {}, bool withSound = false,
                     int lookIndex = 0);
    void resetArrowType(bool withSound = false);

    // What the look table names for the current type: an armature name, or
    // for icon types the code whose icon is shown.
    struct LookEntry {
        std::string armature;
        int iconCode = NO_TYPE;
    };
    LookEntry getNameByType(int lookIndex = 0) const;
    bool isArmatureNode() const { return isArmatureType(_nodeType); }
    bool isBaseAnimal() const { return isBaseAnimalType(_nodeType); }
    static bool isArmatureType(int type);
    static bool isBaseAnimalType(int type);

    void recycle();
    void setCount(int count);
    int getCount() const { return _count; }
    int getNodeType() const { return _nodeType; }
    int getArrowType() const { return _arrowType; }

    void playHide(std::function<void()> burst);
    // The rat's jump: phase 1 start, 2 end; handler gets every movement event.
    void playMove(int phase, int count, MovementHandler handler);
    RefPtr<BaseNode> clone(int count);
    // Makes copy (a view as new) a copy of this piece beside it.
    void cloneInto(BaseNode& copy, int count);
    // Makes the view as new: content back to its pools, children, actions,
    // schedules and listeners gone, every property at its first value.
    void reset();
    void playTishi();
    void playNormal();
    // Plays a movement of the content armature (its own looping unless
    // loop says 0 once or 1 looping); a handler given replaces the old one.
    void playAnimation(const std::string& movement, MovementHandler handler = {}, int loop = -1);
    void clearAnimationHandler();
    void play();
    void shake();
    void changeToDeer(bool withDouble);
    void revertDeer() { _isDeer = false; }
    void playDeerJump();
    void playScale(std::function<void()> done);
    // A jump in place that ends in done; jumps are taken from a pool that
    // every piece shares, made once and run again.
    void jumpInPlace(float height, float seconds, int tag, std::function<void()> done);
    void initScale();

    Node* getContentNode() const { return _contentNode.get(); }
    Armature* getContentArmature() const;
    Node* getDoubleMark() const { return _with2.get(); }
    bool isDeer() const { return _isDeer; }
    bool isTishi() const { return _isTishi; }

    const char* typeName() const override { return "BaseNode"; }

protected:
    // A view that is done gives its armature back to its pool.
    ~BaseNode() override;

private:
    BaseNode() = default;
    void showContent(bool withSound, int lookIndex);
    void showMark(bool visible);
    void makeMark();

    int _nodeType = NO_TYPE;
    int _arrowType = LOOK_PLAIN;
    RefPtr<Node> _contentNode;
    bool _isDeer = false;
    RefPtr<Node> _with2;
    bool _isTishi = false;
    int _count = 0;
};

}  // namespace vex
