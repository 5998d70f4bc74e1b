#pragma once
// The art half of the board host: the records' new views come from the
// armature, object and particle services and the board sprites. The level
// screen derives from it for the rest.
#include "app/Struct/BoardHost.h"

namespace vex {

class BoardArtHost : public BoardHost {
public:
    float screenScale() const override;

    // A fresh armature of the code, else its object sprite.
    BoardNodeViewPtr makeArmature(int code) override;
    BoardNodeViewPtr makeIcon(int code) override;
    // A sprite without a picture, as Sprite::create makes it.
    BoardNodeViewPtr makeBlankSprite();
    BoardNodeViewPtr makeWaterView() override;
    BoardNodeViewPtr makePoolView() override;
    BoardNodeViewPtr makeStreakTile(int connectDir) override;
    BoardNodeViewPtr makeParticle(const std::string& key) override;
    PieceViewPtr makePiece(int type) override;
};

}  // namespace vex
