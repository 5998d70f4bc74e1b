/*
 * Draws the node's area as one quad of a single colour. The given colour is split into node colour
 * and opacity, and draw() puts the displayed values of both back together.
 */
#include "engine/core/scene/LayerColor.h"

#include "engine/core/scene/Director.h"

namespace vex {

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    return RefPtr<LayerColor>(new LayerColor(color, Director::getInstance()->getVisibleSize()));
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    return RefPtr<LayerColor>(new LayerColor(color, Size(width, height)));
}

LayerColor::LayerColor(const Color4B& color, const Size& size) {
    setContentSize(size);
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    // A fully transparent layer is skipped, except while the stencil is written, where its shape
    // still matters.
    if (getDisplayedOpacity() == 0 && !renderer.isWritingStencil()) return;
    const Size& size = getContentSize();
    const Color3B& c = getDisplayedColor();
    Color4B color(c.r, c.g, c.b, getDisplayedOpacity());
    QuadCommand quad;
    quad.program = getShaderProgram();
    // Points at the node's own uniforms rather than a copy; null stands for none.
    quad.uniforms = getUniforms().empty() ? nullptr : &getUniforms();
    quad.blend = _blend;
    const Vec2 corners[4] = {{0.f, 0.f}, {size.width, 0.f}, {0.f, size.height}, {size.width, size.height}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = transform.apply(corners[i]);
        quad.vertices[i].x = p.x;
        quad.vertices[i].y = p.y;
        quad.vertices[i].color = color;
        // Corners run bottom left, bottom right, top left, top right. v is flipped: 1 at the
        // bottom edge, 0 at the top.
        quad.vertices[i].u = corners[i].x > 0.f ? 1.f : 0.f;
        quad.vertices[i].v = corners[i].y > 0.f ? 0.f : 1.f;
    }
    renderer.drawQuad(quad);
}

}  // namespace vex
