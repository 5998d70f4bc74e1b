#pragma once
// The level screen a tutorial board reports to: it answers the few calls a
// demonstration makes (effects, new pieces, removals) and nothing else.
// Every refill is a cat; removals count nothing and fly no icon.
#include "app/level/BoardNodeServices.h"
#include "app/level/LevelEffects.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class layerGuide;

class GuideHost : public BaseLayer, public BoardNodeServices {
public:
    static RefPtr<GuideHost> create(int level);
    const char* typeName() const override { return "GuideHost"; }

    bool isGuide = true;
    layerGuide* LogicLayer = nullptr;
    int level = 0;
    // The tutorial of level 11 drops the piece of cell (4, 4) at every removal.
    bool dropsCarrots = false;

    int createObjType() override;
    int getModeByLevel() const override;
    bool isGameOver() override { return false; }
    void DecTarget(int type, Vec2 pos, PieceView* view, float delay, int direction, bool keepView,
                   Done onRemoved = {}) override;
    void runSingle(Vec2 pos, int type, BoardNodeView* parent = nullptr,
                   std::function<void(const std::string&)> onFrameEvent = {}) override;
    void runLine(Vec2 pos, int direction, bool variant = false) override;
    void runCircle(Vec2 pos, float scale = 0.f) override;
    void runParticle(int code, Vec2 pos) override;
    void playAudio(int audioCode) override;
    void runLater(float seconds, Done action) override;
    // The back key closes the tutorial and goes no further.
    bool onKeyBackClicked() override;

private:
    explicit GuideHost(int level);
    Vec2 toWorld(Vec2 boardPos) const;
    void dropCellPiece();

    LevelEffects _effects{*this};
};

}  // namespace vex
