#pragma once
// A nine-slice sprite: the frame is cut by cap insets into corners that keep
// their size, edges that stretch along one axis and a centre that stretches
// along both. Cap insets are (left, top, centre width, centre height) in the
// frame's own points, measured from its top-left corner; the zero rectangle
// takes the middle third. Trim offsets of sheet frames are not kept.
#include <string>

#include "engine/core/scene/Node.h"
#include "engine/media/SpriteFrame.h"

namespace vex {

class Scale9Sprite : public Node {
public:
    static RefPtr<Scale9Sprite> create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    static RefPtr<Scale9Sprite> createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static RefPtr<Scale9Sprite> createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }
    // The drawn size; the same as setContentSize.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return _originalSize; }
    void setBlendFunc(const BlendFunc& blend) {
        _blend = blend;
        markDrawChanged();
    }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    const char* typeName() const override { return "Scale9Sprite"; }
    const std::string* dumpImage() const override { return _imageId.empty() ? nullptr : &_imageId; }
    void setImageId(const std::string& id) { _imageId = id; }

protected:
    Scale9Sprite();

private:
    // Texture coordinates of a point of the frame, in frame pixels from its
    // top-left corner.
    void frameUv(float fx, float fy, float& u, float& v) const;

    RefPtr<SpriteFrame> _frame;
    Rect _capInsets;
    Size _originalSize;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    std::string _imageId;
};

}  // namespace vex
