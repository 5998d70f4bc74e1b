#pragma once
// A label drawn from a character map image: cells of item width x height,
// left to right then top to bottom, the first cell being `startCharMap`.
// A negative margin draws the characters closer together.
#include <string>

#include "engine/core/scene/Node.h"
#include "engine/media/Texture2D.h"

namespace vex {

class LabelAtlas : public Node {
public:
    // nullptr when the image cannot be loaded or the cells do not fit it.
    static RefPtr<LabelAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                     int itemHeight, int startCharMap);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Extra space between characters (points; may be negative).
    void setMargin(float margin);
    float getMargin() const { return _margin; }
    void setBlendFunc(const BlendFunc& blend) {
        _blend = blend;
        markDrawChanged();
    }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    const char* typeName() const override { return "LabelAtlas"; }
    const std::string* dumpText() const override { return &_text; }
    const std::string* dumpImage() const override { return &_charMapFile; }

protected:
    LabelAtlas() = default;

private:
    void updateSize();

    std::string _text;
    std::string _charMapFile;
    RefPtr<Texture2D> _texture;
    int _itemWidth = 0;
    int _itemHeight = 0;
    int _startChar = 0;
    float _margin = 0;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace vex
