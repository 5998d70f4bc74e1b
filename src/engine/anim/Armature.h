#pragma once
// A node that plays an armature: its parts are child sprites, drawn in the
// file's part order, posed from the current movement every frame. The
// animation runs while the armature is in a running scene.
//
// Its content size is the box that the keys of its first movement cover; the
// anchor (by default the middle) refers to that box, so art drawn about its
// origin stands centred on the armature's position.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/PartSprites.h"
#include "engine/core/scene/Node.h"

namespace vex {

class Sprite;

class Armature : public Node {
public:
    // By name from the ArmatureDataManager; nothing (logged) when unknown.
    static RefPtr<Armature> create(const std::string& name);
    static RefPtr<Armature> create(std::shared_ptr<const ArmatureData> data);

    ArmatureAnimation* getAnimation() { return &_animation; }
    const ArmatureAnimation* getAnimation() const { return &_animation; }
    const ArmatureData& getArmatureData() const { return *_data; }

    // The sprite of a part, made at its first visible pose; null before.
    // The armature sets it only when the part's pose changes.
    Sprite* getPartSprite(const std::string& part) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    // Posed at visit, from an animation that marks nothing.
    uint64_t drawingVersion() const override { return _animation.getPoseVersion(); }

    const char* typeName() const override { return "Armature"; }
    void dumpExtra(nlohmann::json& entry) const override;

protected:
    explicit Armature(std::shared_ptr<const ArmatureData> data);

private:
    // Shows the pose of the current time when it changed.
    void applyPose();
    void measure();

    // The span of keys a part's shown pose came from, while that pose holds
    // through the span: a later time in it shows the same pose again.
    struct ShownSpan {
        const Timeline* track = nullptr;
        size_t key = Timeline::NONE;
    };

    std::shared_ptr<const ArmatureData> _data;
    ArmatureAnimation _animation;
    PartSprites _parts;
    std::vector<ShownSpan> _shownSpans;
    uint64_t _shownVersion = 0;
    PartPose _pose;  // the part being shown, kept between frames
    Vec2 _artOffset;  // from the file's origin to the box's bottom-left corner
};

}  // namespace vex
