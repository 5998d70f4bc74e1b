#pragma once
// A layer filled with one colour and opacity.
#include "engine/core/scene/Layer.h"

namespace vex {

class LayerColor : public Layer {
public:
    // Content size defaults to the visible size.
    static RefPtr<LayerColor> create(const Color4B& color = Color4B(0, 0, 0, 0));
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend) {
        _blend = blend;
        markDrawChanged();
    }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    const char* typeName() const override { return "LayerColor"; }

protected:
    LayerColor(const Color4B& color, const Size& size);

private:
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace vex
