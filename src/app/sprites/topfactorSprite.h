#pragma once
// A top-bar counter of diamonds, energy or coins: the number on its panel,
// the kind icon, the plus mark and a shine now and then. For energy the
// unlimited mark stands in place of the number while the period runs.
#include <string>

#include "engine/core/scene/Node.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class NodeButton;
class LabelAtlas;
class EventListenerTouchOneByOne;

class topfactorSprite : public Node {
public:
    static constexpr int DIAMOND = 1;
    static constexpr int ENERGY = 2;
    static constexpr int COIN = 3;
    static constexpr int TAG_LABELCOUNT = 0;
    static constexpr int TAG_UNLIMIT = 1;
    static constexpr int TAG_ADDBTN = 4;

    static RefPtr<topfactorSprite> create();

    void setType(int kind);
    int getType() const { return type; }
    void updateData();
    void setUnlimit(bool on);
    bool isUnlimitShown() const { return _isUnlimit; }
    void setNumber(long long n);
    long long getNumber() const;
    bool isInButton(const Vec2& worldPoint) const;
    void setTouchEffectEnabled(bool on);
    EventListenerTouchOneByOne* getTouchListener() const;
    // New pictures added to the counter, placed over its icon.
    RefPtr<Node> getEnergyIcon();
    RefPtr<Node> getIcon();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void cleanup() override;
    const char* typeName() const override { return "topfactorSprite"; }

    int type = 0;
    LabelAtlas* label = nullptr;

protected:
    topfactorSprite();

private:
    void playShine();
    void fitNumber();
    long long recordValue() const;

    RefPtr<ResourceKey> _resKey;
    Node* _body = nullptr;
    NodeButton* _button = nullptr;
    Node* _shine = nullptr;
    bool _isUnlimit = false;
    // Seconds until the shine plays again; 0 while it plays.
    float _shineWait = 0.f;
    // Seconds into the present flash, -1 between flashes.
    float _shineTime = -1.f;
    static constexpr float SHINE_SECONDS = 1.f;
};

}  // namespace vex
