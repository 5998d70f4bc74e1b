#pragma once
// A TrueType text label (UTF-8, Chinese included). A system-font label names
// a font ("ArialRoundedMTBold", ...) that maps to a configured font file.
// Content size comes from measuring with the real font, headless too; the
// text is rasterised into the label's own texture only when a GL context is
// current.
#include <string>

#include "engine/core/scene/Node.h"
#include "engine/media/TextLayout.h"
#include "engine/media/Texture2D.h"

namespace vex {

class Label : public Node {
public:
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlign hAlign = TextHAlign::Left, TextVAlign vAlign = TextVAlign::Top);
    static RefPtr<Label> createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                              const Size& dimensions = Size::ZERO,
                                              TextHAlign hAlign = TextHAlign::Left,
                                              TextVAlign vAlign = TextVAlign::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontSize(float size);
    float getFontSize() const { return float(_style.size); }
    void setFontName(const std::string& fontFileOrName);
    const std::string& getFontName() const { return _style.font; }
    // Wraps at this width (0: only at line breaks).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _style.maxLineWidth; }
    // A fixed text box; zero width or height fits the text on that axis.
    void setDimensions(float width, float height);
    void setDimensions(const Size& size) { setDimensions(size.width, size.height); }
    Size getDimensions() const { return Size(_style.boxWidth, _style.boxHeight); }
    void setAlignment(TextHAlign h, TextVAlign v);
    void setHorizontalAlignment(TextHAlign h);
    void setVerticalAlignment(TextVAlign v);
    TextHAlign getHorizontalAlignment() const { return _style.hAlign; }
    TextVAlign getVerticalAlignment() const { return _style.vAlign; }
    // The colour of the glyphs (the node colour still tints on top).
    void setTextColor(const Color4B& color);
    Color4B getTextColor() const;
    void enableOutline(const Color4B& color, int width);
    // Offset in points, y up.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2));
    void disableEffects();
    int getLineCount() const { return int(_layout.lines().size()); }
    void setBlendFunc(const BlendFunc& blend) {
        _blend = blend;
        markDrawChanged();
    }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    const char* typeName() const override { return "Label"; }
    const std::string* dumpText() const override { return &_text; }

protected:
    Label();

private:
    void relayout();

    std::string _text;
    TextStyle _style;
    TextLayout _layout;
    RefPtr<Texture2D> _texture;
    bool _textureDirty = true;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace vex
