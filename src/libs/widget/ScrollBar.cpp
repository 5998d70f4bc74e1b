#include "libs/widget/ScrollBar.h"

#include <algorithm>

#include "libs/resource/ResourceKey.h"

namespace vex::widget {

RefPtr<ScrollBar> ScrollBar::create(ResourceKey* key, const std::string& trackFrame, const std::string& thumbFrame) {
    RefPtr<ScrollBar> bar(new ScrollBar());
    RefPtr<Node> track = key ? RefPtr<Node>(key->getScale9Sprite(trackFrame)) : nullptr;
    RefPtr<Node> thumb = key ? RefPtr<Node>(key->getScale9Sprite(thumbFrame)) : nullptr;
    bar->_track = track ? track : Node::create();
    bar->_thumb = thumb ? thumb : Node::create();
    for (Node* part : {bar->_track.get(), bar->_thumb.get()}) {
        part->setAnchorPoint(Vec2(0.5f, 1.f));
        bar->addChild(part);
    }
    return bar;
}

void ScrollBar::setMaxLength(float length) {
    _maxLength = std::max(0.f, length);
    const Size& size = _track->getContentSize();
    _track->setContentSize(Size(size.width, _maxLength));
    setContentSize(Size(size.width, _maxLength));
    _track->setPosition(size.width / 2, _maxLength);
    setScrollableLength(_contentLength);
}

void ScrollBar::setScrollableLength(float contentLength) {
    _contentLength = std::max(0.f, contentLength);
    if (_contentLength <= _maxLength || _maxLength <= 0) {
        setVisible(false);
        placeThumb(_maxLength, 0);
        return;
    }
    setVisible(true);
    placeThumb(_maxLength * _maxLength / _contentLength, 0);
}

void ScrollBar::setOffset(float offset) {
    if (_contentLength <= _maxLength || _maxLength <= 0) return;
    float full = _maxLength * _maxLength / _contentLength;
    float range = _contentLength - _maxLength;
    float scale = _maxLength / _contentLength;
    if (offset < 0) {
        // Pulled down past the top: shorter, held at the top.
        placeThumb(std::max(0.f, full + offset * scale), 0);
    } else if (offset > range) {
        float length = std::max(0.f, full - (offset - range) * scale);
        placeThumb(length, _maxLength - length);
    } else {
        placeThumb(full, offset / range * (_maxLength - full));
    }
}

void ScrollBar::placeThumb(float length, float top) {
    _thumbLength = length;
    _thumbTop = top;
    const Size& size = _thumb->getContentSize();
    _thumb->setContentSize(Size(size.width, length));
    _thumb->setPosition(getContentSize().width / 2, _maxLength - top);
}

}  // namespace vex::widget
