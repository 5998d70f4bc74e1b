#pragma once
// A node showing a sprite frame: a whole image or a rectangle of a sheet.
// Content size is the frame's original (untrimmed) size.
#include <string>

#include "engine/core/scene/Node.h"
#include "engine/media/SpriteFrame.h"

namespace vex {

class Sprite : public Node {
public:
    static RefPtr<Sprite> create();
    // An image file through the search paths; "#name" takes a frame of the
    // sprite-frame cache. nullptr when neither is found.
    static RefPtr<Sprite> create(const std::string& file);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);

    void setSpriteFrame(SpriteFrame* frame);
    // Looks the name up in the sprite-frame cache; false when missing.
    bool setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    // Shows the whole texture.
    void setTexture(Texture2D* texture);
    bool setTexture(const std::string& file);
    Texture2D* getTexture() const { return _frame ? _frame->getTexture() : nullptr; }
    // The rectangle of the texture shown, in pixels, y down.
    void setTextureRect(const Rect& rect, bool rotated = false);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rotated; }

    void setFlippedX(bool flipped) {
        if (_flipX == flipped) return;
        _quadDirty = true;
        _flipX = flipped;
        markDrawChanged();
    }
    void setFlippedY(bool flipped) {
        if (_flipY == flipped) return;
        _quadDirty = true;
        _flipY = flipped;
        markDrawChanged();
    }
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }
    void setBlendFunc(const BlendFunc& blend) {
        _blend = blend;
        markDrawChanged();
    }
    const BlendFunc& getBlendFunc() const { return _blend; }

    // The drawn quad in node space (bottom-left, bottom-right, top-left,
    // top-right) and the texture coordinates of its corners.
    void getQuad(Vec2 corners[4], float uv[4][2]) const;

    void setContentSize(const Size& size) override;

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    const char* typeName() const override { return "Sprite"; }
    const std::string* dumpImage() const override { return _imageId.empty() ? nullptr : &_imageId; }
    // The image file or frame name it shows.
    const std::string& getImageId() const { return _imageId; }
    void setImageId(const std::string& id) { _imageId = id; }

protected:
    Sprite();

private:
    // Rebuilds the kept node-space quad when its inputs changed.
    void refreshQuad() const;

    // What draw reads comes first. The command is kept with its world
    // vertices, made again when the quad, the world transform or the
    // colour changes.
    mutable bool _quadDirty = true;
    mutable bool _drawable = false;  // a frame with a non-empty rectangle
    mutable bool _commandStale = true;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    mutable uint64_t _quadLayout = 0;  // Texture2D::layoutVersion() at the last check
    AffineTransform _drawnTransform;
    Color4B _drawnColor;
    QuadCommand _command;

    RefPtr<SpriteFrame> _frame;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    bool _flipX = false;
    bool _flipY = false;
    std::string _imageId;

    // The node-space quad, kept until the frame, rectangle, flip, content
    // size or the texture's pixel size changes.
    mutable const Texture2D* _quadTexture = nullptr;
    mutable int _quadTextureW = 0, _quadTextureH = 0;
    mutable Vec2 _quadCorners[4];
    mutable float _quadUv[4][2] = {};
};

}  // namespace vex
