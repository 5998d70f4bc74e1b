#pragma once
// What the board records ask of the level screen and of the board's art
// services: target counts, effects, points, sounds and new views. Every
// operation has a plain default, so records run without a screen.
#include <functional>
#include <memory>
#include <string>

#include "app/MyTool/LevelDefinition.h"
#include "app/Struct/BoardNodeView.h"
#include "app/Struct/PieceView.h"
#include "engine/core/base/InlineCallback.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class BoardHost {
public:
    // Removal and timer callbacks: stored in place, no heap block per call.
    using Done = InlineCallback;

    virtual ~BoardHost() = default;

    // Level screen.
    // Counts one removed piece of `type`; unless keepView the view is shrunk
    // away, `onRemoved` runs and the view is recycled. A removed piece's
    // record has let go of its view: the view stays valid while the screen
    // holds `onRemoved`, otherwise only during the call.
    virtual void DecTarget(int type, Vec2 pos, PieceView* view, float delay, int direction, bool keepView,
                           Done onRemoved = {}) {
        (void)type, (void)pos, (void)view, (void)delay, (void)direction, (void)keepView;
        if (onRemoved) onRemoved();
    }
    // A removal effect; with a parent it plays inside it and passes its frame events on.
    virtual void runSingle(Vec2 pos, int type, BoardNodeView* parent = nullptr,
                           std::function<void(const std::string&)> onFrameEvent = {}) {
        (void)pos, (void)type, (void)parent, (void)onFrameEvent;
    }
    virtual void runParticle(int code, Vec2 pos) { (void)code, (void)pos; }
    virtual void collectFish(Vec2 pos) { (void)pos; }
    // Points that join the level score and rise from a cell (the engine's showScore).
    virtual void showScore(LevelCell id, int score) { (void)id, (void)score; }
    virtual void playAudio(int audioCode) { (void)audioCode; }
    // Runs `action` after `seconds` on the level screen.
    virtual void runLater(float seconds, Done action) {
        (void)seconds;
        if (action) action();
    }
    // The screen scale (points per design point).
    virtual float screenScale() const { return 1.f; }

    // Art.
    virtual BoardNodeViewPtr makeArmature(int code) {
        (void)code;
        return std::make_shared<BoardNodeView>();
    }
    virtual BoardNodeViewPtr makeIcon(int code) {
        (void)code;
        return std::make_shared<BoardNodeView>();
    }
    virtual BoardNodeViewPtr makeWaterView() { return std::make_shared<BoardNodeView>(); }
    virtual BoardNodeViewPtr makePoolView() { return std::make_shared<BoardNodeView>(); }
    // connectDir 1 or 2 gives the bent tile, anything else the straight one.
    virtual BoardNodeViewPtr makeStreakTile(int connectDir) {
        (void)connectDir;
        return std::make_shared<BoardNodeView>();
    }
    virtual BoardNodeViewPtr makeParticle(const std::string& key) {
        (void)key;
        return std::make_shared<BoardNodeView>();
    }
    virtual PieceViewPtr makePiece(int type) {
        auto view = std::make_shared<PieceView>();
        view->setNodeType(type);
        return view;
    }

    // The host of records made without one.
    static BoardHost& none() {
        static BoardHost host;
        return host;
    }
};

}  // namespace vex
