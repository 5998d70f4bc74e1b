#pragma once
// The score arc: a progress display that eases toward its target (1, 1.5,
// 2, ... percent per frame) and carries star markers around its arc. The
// bar's own 0 to 100 scale maps onto start..end of the display.
#include <string>
#include <vector>

#include "engine/media/ProgressTimer.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class Armature;

class MyProgressBar : public ProgressTimer {
public:
    // The key argument is not used: the bar holds its own.
    static RefPtr<MyProgressBar> create(Sprite* sprite, ResourceKey* key = nullptr);

    void setStartPerCent(float n);
    void setEndPerCent(float n) { endPercent = n; }
    void setPercentWithConvert(float p);
    void setStarName(const std::string& reached, const std::string& notReached);
    // Rebuilds the markers at the bar values given.
    void addStarWithStarLine(const std::vector<float>& values);
    // Marks marker i (1-based) as reached; nothing for a marker that does not exist.
    void runStar(int i);

    // Display percentage of bar value p.
    float convert(float p) const { return startPercent + (endPercent - startPercent) * p / 100.f; }
    float getTarget() const { return localPercent; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

    const char* typeName() const override { return "MyProgressBar"; }

    float startPercent = 0.f;
    float endPercent = 100.f;
    float localPercent = 0.f;
    float dt = 1.f;
    std::string targetAchiveStarName;
    std::string targetNotAchiveStarName;
    std::string starSeperateLine;

protected:
    explicit MyProgressBar(Sprite* sprite);
    ~MyProgressBar() override;

private:
    // The children of a marker: the reached star and its shine.
    static constexpr int TAG_REACHED = 1;
    static constexpr int TAG_SHINE = 2;

    // A hidden shine on marker, or nothing when its art is not loaded.
    Armature* addShine(Node* marker);
    void releaseKey();
    RefPtr<ResourceKey> _resKey;
};

}  // namespace vex
