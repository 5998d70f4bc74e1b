#pragma once
// A star of the result screen: the landing star armature with five small
// lights around it that twinkle once the star has landed.
#include <functional>
#include <vector>

#include "engine/core/action/Action.h"
#include "engine/core/scene/Node.h"

namespace vex {

class Armature;
class ResourceKey;

class starSprite : public Node {
public:
    static constexpr int LIGHTS = 5;

    static RefPtr<starSprite> create(ResourceKey* key);

    // Shows the star and plays its landing; onLand runs at its "lizi" event.
    void play(std::function<void()> onLand);
    void startShine();
    // The landing's end: a burst in the star's slot, the shine and the star sound.
    void celebrate();
    bool isShining() const { return _shining; }
    void update(float dt) override;

    const char* typeName() const override { return "starSprite"; }

protected:
    explicit starSprite(ResourceKey* key);

private:
    ResourceKey* _resKey = nullptr;
    RefPtr<Armature> _star;
    std::function<void()> _onLand;
    std::vector<Node*> _light;
    std::vector<RefPtr<Action>> _twinkle;  // one per light, run again each time
    bool _shining = false;
};

}  // namespace vex
