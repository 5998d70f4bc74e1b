#pragma once
// The board's views on real engine nodes: pieces, floors and effects from
// the game's art services, the board layer as a child node of the board,
// the piece layer clipped to the board's squares, and square, border and
// snow sprites. A level screen derives from it for the rest of its services.
#include <string>

#include "app/board/LevelServices.h"
#include "app/sprites/BoardArtHost.h"
#include "engine/core/scene/Node.h"

namespace vex {

class BoardNodeServices : public LevelServices {
public:
    // Children the screen and the board layers have room for up front.
    static constexpr size_t EFFECT_ROOM = 256;
    float screenScale() const override { return _art.screenScale(); }
    BoardNodeViewPtr makeArmature(int code) override { return _art.makeArmature(code); }
    BoardNodeViewPtr makeIcon(int code) override { return _art.makeIcon(code); }
    BoardNodeViewPtr makeWaterView() override { return _art.makeWaterView(); }
    BoardNodeViewPtr makePoolView() override { return _art.makePoolView(); }
    BoardNodeViewPtr makeStreakTile(int connectDir) override { return _art.makeStreakTile(connectDir); }
    BoardNodeViewPtr makeParticle(const std::string& key) override { return _art.makeParticle(key); }
    PieceViewPtr makePiece(int type) override { return _art.makePiece(type); }

    bool drawsViews() const override { return true; }
    BoardNodeViewPtr makeBoardLayer(Node* board) override;
    BoardNodeViewPtr makePieceLayer(BoardNodeView* board) override;
    // "SQUARE:<shader>" (its copy also goes to the clip's stencil),
    // "BORDER_<n>", "SNOW1", "SNOW2", "DEERCOMING"; any other key gives a
    // blank sprite, lent again once nobody holds it.
    BoardNodeViewPtr makeBoardSprite(const std::string& key) override;
    BoardNodeViewPtr makeHolder(BoardNodeView* parent, int z) override;
    // The clocks live in the shader manager; the phases go to the "water" program.
    float* waterClocks() override;
    void setWaterPhases(float dx, float dy) override;

private:
    BoardArtHost _art;
    RefPtr<Node> _stencil;
};

}  // namespace vex
