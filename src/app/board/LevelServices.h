#pragma once
// What the board asks of its level screen: new piece types, moves, points,
// the end decision and input. The level screen implements it; tests use a
// small scripted host, the tutorial its own substitute.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/Struct/BoardHost.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class Node;

class LevelServices : public BoardHost {
public:
    // Level kinds (`getModeByLevel`).
    static constexpr int ORDINARY = 0;
    static constexpr int TOURNAMENT = 1;
    static constexpr int HOLIDAY = 2;

    // The type of a new piece, drawn from the level's spawn percentages.
    virtual int createObjType() = 0;
    virtual int getModeByLevel() const { return ORDINARY; }

    // Moves.
    virtual bool enableDecMove() const { return true; }
    virtual void setMoveCountDec(int n) { (void)n; }
    // The same with the counter's animation (and the +5 picture for moves added).
    virtual void setMoveCountDec(int n, bool withAnimation, bool withPlus5) {
        (void)withAnimation, (void)withPlus5;
        setMoveCountDec(n);
    }
    virtual void setMoveUsedCounter() {}
    virtual int getMoveCount() const { return 0; }
    virtual long long getScore() const { return 0; }

    // The carrots the new board holds, counted once at set-up.
    virtual void setCarrotsOnBoard(int onBoard) { (void)onBoard; }

    // A target's remaining count goes up by one (a web that reached a new cell).
    virtual void incTarget(int type) { (void)type; }

    // Points at a position of the board, coloured by an animal type.
    virtual void showMatchScore(Vec2 at, int points, int type) { (void)at, (void)points, (void)type; }

    // Boosts.
    virtual bool hasChoosedTool() const { return false; }
    virtual void noUseTool() {}

    // The end decision after a settled turn (nothing counts as false).
    // The level screen's own figures, added to the dump's "board" section.
    virtual void addDumpFields(nlohmann::json& board) const { (void)board; }

    virtual bool isGameOver() { return false; }
    virtual bool isVictory() const { return false; }
    virtual void showEndLayer() {}

    // The app's input as a whole (touches, back key, custom events).
    virtual void setInputEnabled(bool on) { (void)on; }
    // A voice banner of a long cascade (0 nice, 1 great, 2 wonderful, 3 fantastic).
    virtual void showWordVoice(int image) { (void)image; }
    // Tops up the pools of ready-made armatures by at most one.
    virtual void preSaveArmature() {}
    // The out-of-moves offer, and the diamond-pack offer beside it.
    virtual void addLayerEndBuy() {}
    virtual void addLayerDiamondPack() {}
    // The player's diamonds (the pack is offered below 100).
    virtual long long getDiamond() const { return 100; }

    // Tournament boards: the fish bottle, fish collecting, the water power
    // show, the bonus fish of a finished board and the run's next board.
    virtual bool bottleNotFull() const { return true; }
    virtual void clearBottle() {}
    virtual bool isEnableCollect() const { return true; }
    virtual void setEnableCollect(bool on) { (void)on; }
    virtual void addLayerPower() {}
    virtual int getFishBonusNum() const { return 0; }
    virtual void changeLogic() {}

    // Effects and banners the special pieces and reshuffles show.
    virtual void runLine(Vec2 position, int direction, bool variant) { (void)position, (void)direction, (void)variant; }
    virtual void runCircle(Vec2 position, float scale) { (void)position, (void)scale; }
    // The animal types the level spawns (`getPossibleType`), written into
    // `out`, whose room is kept from call to call.
    virtual void getPossibleType(std::vector<int>& out) const { out.assign({1, 2, 3, 4, 5, 6}); }
    // A spark flies from `from` to `target` and calls onArrive there.
    virtual void showBonusEffect(Vec2 target, std::function<void()> onArrive, Vec2 from, bool visible = true) {
        (void)target, (void)from, (void)visible;
        if (onArrive) onArrive();
    }
    // Where the move counter stands, for the end bonus's flights.
    virtual Vec2 getMoveCountPosition() const { return Vec2(); }
    virtual void showNoMove() {}
    virtual void showRequeue() {}

    // Holiday boards: the deer stage (1 to 4), the target counting switch,
    // the tutorial host, the one-time deer guide, the popup after an escape.
    virtual int getDeerLevel() const { return 1; }
    virtual void enableAddHat() {}
    virtual void disableAddHat() {}
    virtual bool isGuide() const { return false; }
    virtual bool isDeerGuideSeen() const { return true; }
    virtual void finishDeerGuide() {}
    // The guide's mask with a window of `size` around `at`.
    virtual BoardNodeViewPtr makeDeerGuide(Vec2 at, float size) {
        (void)at, (void)size;
        return std::make_shared<BoardNodeView>();
    }
    // Opens the popup over the grey curtain; onClose runs when it has closed.
    virtual void addLayerDeer(std::function<void()> onClose) {
        if (onClose) onClose();
    }
    virtual void pauseBgm() {}
    virtual void resumeBgm() {}

    // True when the views are drawn: only then are their engine actions built.
    virtual bool drawsViews() const { return false; }

    // The two clocks of the water picture, in seconds (the host keeps them
    // from board to board), and their phases handed to the water program.
    virtual float* waterClocks() { return _waterClocks; }
    virtual void setWaterPhases(float dx, float dy) { (void)dx, (void)dy; }

    // The board's own views: the board layer over its engine node, the
    // clipped piece layer in it, and a sprite of a resource key.
    virtual BoardNodeViewPtr makeBoardLayer(Node* board) {
        (void)board;
        return std::make_shared<BoardNodeView>();
    }
    virtual BoardNodeViewPtr makePieceLayer(BoardNodeView* board) {
        (void)board;
        return std::make_shared<BoardNodeView>();
    }
    virtual BoardNodeViewPtr makeBoardSprite(const std::string& key) {
        (void)key;
        return std::make_shared<BoardNodeView>();
    }
    // An empty holder put on `parent` at depth `z`, passing opacity and colour
    // on as if its children sat on `parent`; nothing when the host draws no
    // views (the children then go on `parent` itself).
    virtual BoardNodeViewPtr makeHolder(BoardNodeView* parent, int z) {
        (void)parent, (void)z;
        return nullptr;
    }

    // Headless piece views come from a pool: a view nobody else holds any
    // more is handed out again, so a warm board makes no new ones.
    PieceViewPtr makePiece(int type) override {
        for (PieceViewPtr& view : _piecePool) {
            if (view.use_count() != 1) continue;
            *view = PieceView();
            view->setNodeType(type);
            return view;
        }
        _piecePool.push_back(BoardHost::makePiece(type));
        return _piecePool.back();
    }

private:
    std::vector<PieceViewPtr> _piecePool;
    float _waterClocks[2] = {0.f, 0.f};
};

}  // namespace vex
