/*
 * Builds the board's layers and sprites out of engine nodes and hands them back wrapped in
 * BoardNodeAdapter. makePieceLayer creates the stencil node that clips the pieces, and
 * makeBoardSprite puts a second sprite for a square into that stencil, so the piece layer has to
 * exist before the squares are made. StencilSquare then keeps the two sprites moving, scaling and
 * leaving together. The water calls go to the shader manager.
 */
#include "app/level/BoardNodeServices.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ShaderManager.h"
#include "app/sprites/BoardNodeAdapter.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/Sprite.h"
#include "libs/resource/ResourceName.h"

namespace vex {

namespace {
constexpr int PIECE_LAYER_Z = 1000;

// The stencil copy follows the square it copies.
class StencilSquare : public BoardNodeView {
public:
    StencilSquare(BoardNodeViewPtr square, RefPtr<Sprite> copy) : _square(std::move(square)), _copy(std::move(copy)) {}
    // Only the square is attached here; the copy already hangs under the stencil from
    // makeBoardSprite.
    void addTo(BoardNodeView* parent, int z, int tag) override { _square->addTo(parent, z, tag); }
    void removeFromParent() override {
        _square->removeFromParent();
        _copy->removeFromParent();
    }
    BoardNodeView* getParent() const override { return _square->getParent(); }
    // Both sprites get the same local position, so the cut-out matches the square while the
    // square's parent and the stencil share one coordinate space.
    void setPosition(Vec2 p) override {
        _square->setPosition(p);
        _copy->setPosition(p);
    }
    Vec2 getPosition() const override { return _square->getPosition(); }
    void setLocalZOrder(int z) override { _square->setLocalZOrder(z); }
    int getLocalZOrder() const override { return _square->getLocalZOrder(); }
    void setScale(float s) override {
        _square->setScale(s);
        _copy->setScale(s);
    }
    float getScale() const override { return _square->getScale(); }

private:
    BoardNodeViewPtr _square;
    RefPtr<Sprite> _copy;
};
}  // namespace

BoardNodeViewPtr BoardNodeServices::makeBoardLayer(Node* board) {
    RefPtr<Node> layer = Node::create();
    // Effects come and go on the board during turns.
    layer->reserveChildren(EFFECT_ROOM);
    if (board) board->addChild(layer.get());
    return BoardNodeAdapter::wrap(layer.get());
}

BoardNodeViewPtr BoardNodeServices::makePieceLayer(BoardNodeView* board) {
    // A null board, or a view that is not a BoardNodeAdapter, leaves boardNode null; the clip is
    // then built but not attached.
    auto* boardAdapter = dynamic_cast<BoardNodeAdapter*>(board);
    Node* boardNode = boardAdapter ? boardAdapter->node() : nullptr;
    // A new stencil replaces the previous one, so squares made from now on cut into this layer.
    _stencil = Node::create();
    RefPtr<ClippingNode> clip = ClippingNode::create(_stencil.get());
    clip->setInverted(false);
    clip->setAlphaThreshold(0.5f);
    RefPtr<Node> pieces = Node::create();
    pieces->reserveChildren(EFFECT_ROOM);
    clip->addChild(pieces.get(), PIECE_LAYER_Z);
    if (boardNode) boardNode->addChild(clip.get(), PIECE_LAYER_Z);
    return BoardNodeAdapter::wrap(pieces.get());
}

BoardNodeViewPtr BoardNodeServices::makeHolder(BoardNodeView* parent, int z) {
    if (!engineNodeOf(parent)) return nullptr;
    RefPtr<Node> holder = Node::create();
    // Opacity and colour reach the children as they would on the parent.
    holder->setCascadeOpacityEnabled(true);
    holder->setCascadeColorEnabled(true);
    BoardNodeViewPtr view = BoardNodeAdapter::wrap(holder.get());
    view->addTo(parent, z, -1);
    return view;
}

BoardNodeViewPtr BoardNodeServices::makeBoardSprite(const std::string& key) {
    // rfind at position 0 tests for a prefix. Both prefixes have seven characters, so substr(7)
    // leaves "water" of "SQUARE:water" and "3" of "BORDER_3".
    if (key.rfind("SQUARE:", 0) == 0) {
        RefPtr<Sprite> square = Sprite::create(ResourceName::SQUARE);
        if (ShaderProgram* program = shaderManager().getGLProgram(key.substr(7))) square->setShaderProgram(program);
        RefPtr<Sprite> copy = Sprite::create(ResourceName::SQUARE);
        if (_stencil) _stencil->addChild(copy.get());
        return std::make_shared<StencilSquare>(BoardNodeAdapter::wrap(square.get()), copy);
    }
    std::string file;
    if (key.rfind("BORDER_", 0) == 0) file = "images/ui/border_" + key.substr(7) + ".png";
    else if (key == "SNOW1") file = ResourceName::SNOW1;
    else if (key == "SNOW2") file = ResourceName::SNOW2;
    else if (key == "DEERCOMING") file = ResourceName::DEERCOMING;
    if (file.empty()) return _art.makeBlankSprite();
    RefPtr<Sprite> sprite = Sprite::create(file);
    // When the image gives no sprite, an empty one stands in, so the adapter is not handed a null
    // node. The temporary lives until the end of the full expression, which covers the wrap call.
    return BoardNodeAdapter::wrap(sprite ? sprite.get() : Sprite::create().get());
}

float* BoardNodeServices::waterClocks() { return shaderManager().waterTimers; }

void BoardNodeServices::setWaterPhases(float dx, float dy) {
    ShaderProgram* program = shaderManager().getGLProgram("water");
    if (!program) return;
    program->setUniform("dx", UniformValue::ofFloat(dx));
    program->setUniform("dy", UniformValue::ofFloat(dy));
}

}  // namespace vex
