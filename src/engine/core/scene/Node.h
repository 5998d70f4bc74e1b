#pragma once
// The scene-graph node. Children are drawn by local z, then by arrival;
// a node holds (retains) its children. Positions are in the parent's space.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/math/AffineTransform.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/scene/Ref.h"
#include "engine/render/Renderer.h"

namespace vex {

class Action;
class DrawRecorder;
class ShaderProgram;

class Node : public Ref {
public:
    static RefPtr<Node> create();

    // --- children ---
    // addChild(child) keeps the child's own z, tag and name; the longer
    // forms set z, then tag or name. A child that already has a parent is
    // refused (logged).
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    void addChild(Node* child, int localZ, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    // First child with that tag / name, in drawing order; null when none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Sorted by local z, then arrival.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return _children.size(); }
    // Room for this many children, so that adding them takes no block.
    void reserveChildren(size_t count) { _children.reserve(count); }
    Node* getParent() const { return _parent; }

    // Changing z also moves the node after its siblings of the same z.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // --- geometry ---
    virtual void setPosition(float x, float y);
    void setPosition(const Vec2& p) { setPosition(p.x, p.y); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(x, _position.y); }
    void setPositionY(float y) { setPosition(_position.x, y); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the bottom-left corner instead of the anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchor; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float scale);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // Uniform scale; the x scale when they differ.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // The content rectangle in world (scene) space.
    Rect getWorldBoundingBox() const;
    const AffineTransform& getNodeToParentTransform() const {
        return _transformDirty ? makeNodeToParentTransform() : _transform;
    }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;

    // --- look ---
    virtual void setVisible(bool visible) {
        if (_visible == visible) return;
        _visible = visible;
        markDrawChanged();
    }
    bool isVisible() const { return _visible; }
    // Visible with every ancestor.
    bool isEffectivelyVisible() const;
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    // When on, this node's displayed opacity/colour multiplies into its children.
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Shader slot, filled by the media layer. The program is not retained:
    // programs live in their cache for the life of the process.
    void setShaderProgram(ShaderProgram* program) {
        if (_shaderProgram == program) return;
        _shaderProgram = program;
        markDrawChanged();
    }
    ShaderProgram* getShaderProgram() const { return _shaderProgram; }
    void setUniform(const std::string& name, const UniformValue& value) {
        _uniforms[name] = value;
        markDrawChanged();
    }
    const UniformMap& getUniforms() const { return _uniforms; }
    void clearUniforms() {
        if (_uniforms.empty()) return;
        _uniforms.clear();
        markDrawChanged();
    }

    // --- life cycle ---
    // Called when the node joins / leaves a running scene. The base marks
    // the node running (or not) and then calls the children's handlers, so
    // an override that does its own work before calling the base runs
    // before its children. Overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    // Stops every action and schedule of this node and of its subtree and
    // removes their event listeners. Parent first, then children.
    virtual void cleanup();
    // Back to a new node's place and look, with the anchor given: tag -1,
    // z-order 0, at the origin, unscaled, unturned, shown, opaque white.
    // Name, children and running state stay.
    void resetPlaceAndLook(const Vec2& anchor);
    bool isRunning() const { return _running; }
    // Pauses / resumes this node's actions, schedules and listeners.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- schedules ---
    // Calls update(dt) every frame; lower priority runs first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    // interval 0 = every frame; the callback runs repeat + 1 times
    // (Scheduler::REPEAT_FOREVER for no end), the first after delay.
    void schedule(const std::function<void(float)>& callback, const std::string& key,
                  float interval = 0.f, unsigned repeat = 0xFFFFFFFEu, float delay = 0.f);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- drawing ---
    // Visits children with z < 0, draws itself, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer& renderer, const AffineTransform& transform);
    // A subtree none of whose nodes changed since its last visit is drawn
    // again from the quads it drew then. Every change to what a node draws
    // marks it and its ancestors changed; nodes whose drawing follows state
    // that marks nothing (particles, stencils) answer false, and no subtree
    // holding one keeps its quads. A node posed at visit from such state
    // tells instead a number that changes whenever its pose may: quads kept
    // with it are drawn again only while it stays (0: no such state).
    void markDrawChanged() {
        _drawChanged = true;
        for (Node* p = _parent; p && !p->_drawChanged; p = p->_parent) p->_drawChanged = true;
    }
    virtual bool canKeepDrawing() const { return true; }
    virtual uint64_t drawingVersion() const { return 0; }

    // --- scene dump ---
    virtual const char* typeName() const { return "Node"; }
    // Text shown by a label; null for other nodes.
    virtual const std::string* dumpText() const { return nullptr; }
    // Image file or sprite-frame name shown by a sprite; null for other nodes.
    virtual const std::string* dumpImage() const { return nullptr; }
    // Extra keys of this node's dump entry.
    virtual void dumpExtra(nlohmann::json& entry) const;

    // Bumped whenever the running tree changes shape or order; the event
    // dispatcher uses it to know when its drawing order is stale.
    static uint64_t treeVersion() { return s_treeVersion; }

protected:
    Node();
    ~Node() override;

    // Every addChild form ends here; overrides (containers that forward
    // children elsewhere) call the base to really adopt the child.
    virtual void insertChild(Node* child, int localZ);
    void sortAllChildren() const {
        if (_childrenDirty) sortChildrenNow();
    }
    void markTransformDirty() {
        _transformDirty = true;
        markDrawChanged();
    }
    // Removes child at index; child must be ours.
    void detachChild(size_t index, bool cleanup);

private:
    friend class EventDispatcher;

    const AffineTransform& makeNodeToParentTransform() const;
    void sortChildrenNow() const;
    void visitSelfAndChildren(Renderer& renderer, const AffineTransform& world);
    struct KeptDrawing;
    static bool watchedUnchanged(const KeptDrawing& kept);
    // Kept drawings of destroyed nodes wait for new nodes, their lists'
    // storage with them, so that keeping takes no heap block once warm.
    static std::unique_ptr<KeptDrawing> takeKeptDrawing();
    static void giveBackKeptDrawing(std::unique_ptr<KeptDrawing> kept);
    struct Watched;
    // A kept list about to outgrow its room trades storage with a free kept
    // drawing that has room for `needed`, when there is one.
    static void roomierQuads(std::vector<QuadCommand>& quads, size_t needed);
    static void roomierWatched(std::vector<Watched>& watched, size_t needed);
    template <class Item>
    static void takeRoomier(std::vector<Item>& list, size_t needed, std::vector<Item> KeptDrawing::*kind,
                            size_t& total);
    // Inside a subtree keeping its quads: spoils or watches what it must.
    void noteWhileKeeping() const;
    // A visit that could not draw what the last one kept.
    void missedKeeping();

    // The quads a subtree drew at its last visit, with what they were drawn under.
    struct Watched {
        const Node* node;
        uint64_t version;
    };
    struct KeptDrawing {
        std::vector<QuadCommand> quads;
        std::vector<Watched> watched;    // nodes inside with a drawing version
        KeptDrawing* outer = nullptr;    // while keeping: the keeping around it; when free: the next free
        AffineTransform parentTransform;
        const Renderer* renderer = nullptr;
        uint64_t resources = 0;
        bool valid = false;
    };

    // What a visit reads comes first, so that a node's drawing touches few
    // cache lines: the children, the flags, the kept transform, the look.
    std::vector<Node*> mutable _children;
    int _localZOrder = 0;
    bool _visible = true;
    mutable bool _childrenDirty = false;
    mutable bool _transformDirty = true;
    bool _ignoreAnchor = false;
    bool _drawChanged = true;
    bool _keepRefused = false;  // its last keeping was spoiled; no new try until a change
    bool _keptLast = false;     // its drawing was kept at its last visit
    uint8_t _keepMisses = 0;    // keepings in a row that went stale at once
    uint8_t _keepWait = 0;      // visits left before it keeps again
    uint8_t _opacity = 255, _displayedOpacity = 255;
    bool _cascadeOpacity = false, _cascadeColor = false;
    Color3B _color, _displayedColor;
    mutable AffineTransform _transform;
    ShaderProgram* _shaderProgram = nullptr;
    std::unique_ptr<KeptDrawing> _kept;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.f, _scaleY = 1.f;
    float _rotation = 0.f;

    Node* _parent = nullptr;
    uint64_t _orderOfArrival = 0;
    int _tag = -1;
    std::string _name;
    UniformMap _uniforms;

    bool _running = false;
    bool _paused = true;
    int _listenerCount = 0;       // kept by EventDispatcher
    uint64_t _drawOrder = 0;      // kept by EventDispatcher

    static uint64_t s_treeVersion;
    static DrawRecorder* s_recorder;  // the innermost subtree keeping its quads
    static KeptDrawing* s_keeping;    // and what it keeps
    static KeptDrawing* s_freeKept;   // kept drawings of destroyed nodes
    static uint64_t s_arrivalCounter;
};

}  // namespace vex
