/*
 * Scales a picture by the layer's shorter side, centres it through LayoutUtil and covers a gap
 * above and below with two stretched strips cut from the picture's own texture.
 */
#include "libs/layout/CoverFit.h"

#include <algorithm>

#include "engine/media/Sprite.h"
#include "libs/layout/LayoutUtil.h"

namespace vex {

void CoverFit::fit(Node* layer, Sprite* cover) {
    if (!layer || !cover) return;
    const Size area = layer->getContentSize();
    const Size size = cover->getContentSize();
    if (size.width <= 0 || size.height <= 0 || area.width <= 0 || area.height <= 0) return;
    const float shorter = std::min(area.width, area.height);
    const float scale = shorter / (area.width <= area.height ? size.width : size.height);
    cover->setScale(scale);
    LayoutUtil::layoutParentCenter(cover);

    // On a 1080x1920 layer a 540x810 picture gets scale 2 and stands 1620 high, which leaves a
    // band of 150 at each end.
    const float band = (area.height - size.height * scale) / 2;
    Texture2D* texture = cover->getTexture();
    if (band <= 0 || !texture) return;
    const Rect rect = cover->getTextureRect();
    // One texel row of each edge, stretched over its band; a point of overlap hides the seam.
    const float rows[2] = {rect.origin.y, rect.origin.y + rect.size.height - 1};
    for (int i = 0; i < 2; ++i) {
        RefPtr<Sprite> strip = Sprite::createWithTexture(texture, Rect(rect.origin.x, rows[i], rect.size.width, 1));
        if (!strip) continue;
        const bool top = i == 0;
        strip->setAnchorPoint(Vec2(0.5f, top ? 0.f : 1.f));
        strip->setScaleX(scale);
        // The strip is one row high, so its scale is its height: with a band of 150 the top one
        // runs from 1769 to 1920.
        strip->setScaleY(band + 1);
        strip->setPosition(area.width / 2, top ? area.height - band - 1 : band + 1);
        layer->addChild(strip.get(), cover->getLocalZOrder() - 1);
    }
}

}  // namespace vex
