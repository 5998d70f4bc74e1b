#pragma once
// The music or sound on/off switch: a track with a green knob at its left
// end (on) or a red one at its right end (off). Releasing a knob flips the
// switch; the state goes to Settings at once.
#include "engine/core/scene/Node.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class NodeButton;

class audioSprite : public Node {
public:
    static constexpr int SOUND = 1;
    static constexpr int MUSIC = 2;

    static RefPtr<audioSprite> create(int kind);

    bool getState() const { return isOn; }
    void setState(bool on);
    bool isInButton(const Vec2& worldPoint) const;
    Rect getSelfBoundingBox() const;
    NodeButton* onKnob() const { return _on; }
    NodeButton* offKnob() const { return _off; }
    Node* track() const { return _track; }

    void cleanup() override;
    const char* typeName() const override { return "audioSprite"; }

    int type;
    bool isOn = false;

protected:
    explicit audioSprite(int kind);
    ~audioSprite() override;

private:
    void releaseKey();
    RefPtr<ResourceKey> _resKey;
    Node* _track = nullptr;
    NodeButton* _on = nullptr;
    NodeButton* _off = nullptr;
};

}  // namespace vex
