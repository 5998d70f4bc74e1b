#pragma once
// A node that plays a skeletal data set on tracks (see SkeletonAnimationState):
// its slots are child sprites in the data's slot order, posed every frame.
// The tracks run while the node is in a running scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/PartSprites.h"
#include "engine/anim/SkeletonAnimationState.h"
#include "engine/core/scene/Node.h"

namespace vex {

class Sprite;

class SkeletonAnimation : public Node {
public:
    using TrackListener = SkeletonAnimationState::TrackListener;
    using EventListener = SkeletonAnimationState::EventListener;

    static RefPtr<SkeletonAnimation> createWithData(std::shared_ptr<const SkeletonData> data);
    // Reads the file itself, outside the data cache; nothing (logged) when refused.
    static RefPtr<SkeletonAnimation> createWithFile(const std::string& path);

    bool setAnimation(int trackIndex, const std::string& name, bool loop) {
        return _state.setAnimation(trackIndex, name, loop);
    }
    bool addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0) {
        return _state.addAnimation(trackIndex, name, loop, delay);
    }
    void clearTrack(int trackIndex = 0) { _state.clearTrack(trackIndex); }
    void clearTracks() { _state.clearTracks(); }
    const std::string& getCurrentAnimation(int trackIndex = 0) const { return _state.getCurrentAnimation(trackIndex); }

    void setTimeScale(float scale) { _state.setTimeScale(scale); }
    float getTimeScale() const { return _state.getTimeScale(); }

    void setStartListener(TrackListener listener) { _state.setStartListener(std::move(listener)); }
    void setCompleteListener(TrackListener listener) { _state.setCompleteListener(std::move(listener)); }
    void setEndListener(TrackListener listener) { _state.setEndListener(std::move(listener)); }
    void setEventListener(EventListener listener) { _state.setEventListener(std::move(listener)); }

    SkeletonAnimationState& getState() { return _state; }
    // The sprite of a slot, made at its first visible pose; null before.
    Sprite* getSlotSprite(const std::string& slot) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    // Posed at visit, from an animation that marks nothing.
    bool canKeepDrawing() const override { return false; }

    const char* typeName() const override { return "SkeletonAnimation"; }
    void dumpExtra(nlohmann::json& entry) const override;

protected:
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

private:
    void applyPose();

    std::shared_ptr<const SkeletonData> _data;
    SkeletonAnimationState _state;
    PartSprites _slots;
};

}  // namespace vex
