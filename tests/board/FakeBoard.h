/*
 * Stands in for the level screen and its views, so board code can run without drawing, and keeps
 * what it was asked to do for a test to check. FakeHost makes FakeViews and holds them in made;
 * the code under test moves, plays and removes them, and the test reads their state back through
 * fake(). Callbacks come in two kinds: fades and target reports run theirs at once, while
 * animation handlers, frame events and runLater actions are stored until the test calls them.
 */
#pragma once
// A recording level screen and views for the board record tests.
#include <memory>
#include <string>
#include <vector>

#include "app/Struct/BoardHost.h"
#include "app/Struct/PieceView.h"

namespace vex::test {

class FakeView : public PieceView {
public:
    int code = 0;
    std::vector<std::string> played;  // movements and animations, in order
    Done handler;
    bool removed = false;
    bool visible = true;
    bool waterFull = false;
    bool rockCleared = false;
    bool recycled = false;
    bool flippedY = false;
    BoardNodeView* parent = nullptr;

    void addTo(BoardNodeView* p, int z, int tag) override {
        (void)tag;
        parent = p;
        // A view taken off and added again counts as present, so removed tells the latest state,
        // not whether a removal ever happened.
        removed = false;
        setLocalZOrder(z);
    }
    void removeFromParent() override {
        removed = true;
        parent = nullptr;
    }
    BoardNodeView* getParent() const override { return parent; }
    void setVisible(bool v) override { visible = v; }
    void setFlippedY(bool f) override { flippedY = f; }
    void play(const std::string& movement, bool removeWhenDone) override {
        played.push_back(movement);
        if (removeWhenDone) removeFromParent();
    }
    std::string currentMovement() const override { return played.empty() ? "" : played.back(); }
    void fadeAndRemove(int, float, float, Done done) override {
        removeFromParent();
        if (done) done();
    }
    // The copy takes code, parent, position, z order and scale; its played list, flags and handler
    // start at their defaults. It isn't entered in FakeHost::made, so the caller's pointer has to
    // keep it alive.
    std::shared_ptr<BoardNodeView> cloneView() override {
        auto copy = std::make_shared<FakeView>();
        copy->code = code;
        copy->parent = parent;
        copy->setPosition(getPosition());
        copy->setLocalZOrder(getLocalZOrder());
        copy->setScale(getScale());
        return copy;
    }
    void setWaterFull() override { waterFull = true; }
    void clearRock(Vec2) override { rockCleared = true; }
    bool holdsWater() const override { return waterFull; }
    void playAnimation(const std::string& movement, Done done) override {
        played.push_back(movement);
        // A call without done leaves the earlier handler in place; clearAnimationHandler is what
        // drops it.
        if (done) handler = std::move(done);
    }
    void clearAnimationHandler() override { handler = nullptr; }
    // The content's current movement completes.
    void complete() {
        // Calls a copy, so the handler may clear or replace itself while it runs. If it doesn't,
        // it stays set and a second complete() calls it again.
        if (auto h = handler) h();
    }
    void play() override { played.push_back("break"); }
    // As the piece view: done with, it also leaves its parent.
    void recycle() override {
        recycled = true;
        removeFromParent();
    }
};

struct Report {
    int type;
    bool keepView;
    bool withCallback;
};

class FakeHost : public BoardHost {
public:
    std::vector<Report> targets;
    std::vector<int> removalEffects;
    std::vector<int> scores;
    std::vector<int> sounds;
    std::vector<int> particles;
    std::vector<Vec2> fish;
    std::vector<Done> later;
    std::function<void(const std::string&)> frameEvents;
    std::vector<std::shared_ptr<FakeView>> made;

    void DecTarget(int type, Vec2, PieceView*, float, int, bool keepView, Done onRemoved) override {
        // The record is made before the callback runs, so targets reported from inside it come
        // later in the list.
        targets.push_back({type, keepView, static_cast<bool>(onRemoved)});
        if (onRemoved) onRemoved();
    }
    void runSingle(Vec2, int type, BoardNodeView*, std::function<void(const std::string&)> onFrameEvent) override {
        removalEffects.push_back(type);
        if (onFrameEvent) frameEvents = onFrameEvent;
    }
    void runParticle(int code, Vec2) override { particles.push_back(code); }
    void collectFish(Vec2 p) override { fish.push_back(p); }
    void showScore(LevelCell, int score) override { scores.push_back(score); }
    void playAudio(int code) override { sounds.push_back(code); }
    void runLater(float, Done action) override { later.push_back(std::move(action)); }

    std::shared_ptr<FakeView> make(int code) {
        auto v = std::make_shared<FakeView>();
        v->code = code;
        made.push_back(v);
        return v;
    }
    BoardNodeViewPtr makeArmature(int code) override { return make(code); }
    BoardNodeViewPtr makeIcon(int code) override { return make(code); }
    BoardNodeViewPtr makeWaterView() override { return make(25); }
    BoardNodeViewPtr makePoolView() override { return make(26); }
    // The offset keeps tiles apart from the obstacle codes: direction 3 is made with code 1003.
    BoardNodeViewPtr makeStreakTile(int connectDir) override { return make(1000 + connectDir); }
    BoardNodeViewPtr makeParticle(const std::string&) override { return make(-100); }
    PieceViewPtr makePiece(int type) override {
        auto v = make(type);
        v->setNodeType(type);
        return v;
    }

    int countTargets(int type) const {
        int n = 0;
        for (const auto& t : targets)
            if (t.type == type) ++n;
        return n;
    }
};

// The cast is unchecked, so the view must come from a FakeHost or from cloneView. The pointer is
// borrowed and doesn't keep the view alive.
inline FakeView* fake(const BoardNodeViewPtr& v) { return static_cast<FakeView*>(v.get()); }

}  // namespace vex::test
