#pragma once
// A rectangle of a texture: the frame of one sprite. The rectangle is in
// pixels of the texture, y down from its top-left corner; `rotated` frames
// are stored turned 90 degrees clockwise in the texture.
#include <string>

#include "engine/core/math/Rect.h"
#include "engine/core/scene/Ref.h"
#include "engine/core/math/Size.h"
#include "engine/core/math/Vec2.h"
#include "engine/media/Texture2D.h"

namespace vex {

class SpriteFrame : public Ref {
public:
    static RefPtr<SpriteFrame> create(Texture2D* texture, const Rect& rect);
    static RefPtr<SpriteFrame> create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                      const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) {
        _texture = texture;
        Texture2D::layoutChanged();
    }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    // The name it was registered under, or the image path for whole images.
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

protected:
    SpriteFrame() = default;

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    std::string _name;
};

}  // namespace vex
