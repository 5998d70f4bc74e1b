#pragma once
// A label drawn from a bitmap font (.fnt text format and its page images).
// Lines break at "\n" and, with a width, between words.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/Node.h"
#include "engine/media/BMFontFile.h"
#include "engine/media/TextLayout.h"
#include "engine/media/Texture2D.h"

namespace vex {

class LabelBMFont : public Node {
public:
    // nullptr with a logged reason when the font or a page image cannot be read.
    static RefPtr<LabelBMFont> create(const std::string& text, const std::string& fntFile, float width = 0,
                                      TextHAlign alignment = TextHAlign::Left);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setWidth(float width);
    void setAlignment(TextHAlign alignment);
    void setBlendFunc(const BlendFunc& blend) {
        _blend = blend;
        markDrawChanged();
    }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    const char* typeName() const override { return "LabelBMFont"; }
    const std::string* dumpText() const override { return &_text; }

protected:
    LabelBMFont();

private:
    struct Glyph {
        int page;
        float x, y, w, h;      // node space, y up, bottom-left corner
        float u0, v0, u1, v1;  // v0 top
    };
    void relayout();

    std::string _text;
    std::string _fntFile;
    std::shared_ptr<BMFontFile> _font;
    std::vector<RefPtr<Texture2D>> _pages;
    float _width = 0;
    TextHAlign _alignment = TextHAlign::Left;
    std::vector<Glyph> _glyphs;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace vex
