#pragma once
// A vertical scroll bar: a nine-slice track and a nine-slice thumb. The
// thumb's length is the track's share of the content; the offset (0 at the
// top, content - track at the bottom) moves it down the track, and pulling
// the content past either end shortens it.
#include <string>

#include "engine/core/scene/Node.h"
#include "engine/media/Scale9Sprite.h"

namespace vex {
class ResourceKey;
}

// In its own namespace: the game has a scroll list of the same name.
namespace vex::widget {

class ScrollBar : public Node {
public:
    // The frames through the key; a key that gives nothing leaves plain nodes.
    static RefPtr<ScrollBar> create(ResourceKey* key, const std::string& trackFrame, const std::string& thumbFrame);

    void setMaxLength(float length);
    // Hides the bar when the content is not longer than the track.
    void setScrollableLength(float contentLength);
    void setOffset(float offset);

    float getTrackLength() const { return _maxLength; }
    float getThumbLength() const { return _thumbLength; }
    // The thumb's top, measured down from the track's top.
    float getThumbTop() const { return _thumbTop; }
    Node* getTrack() const { return _track.get(); }
    Node* getThumb() const { return _thumb.get(); }

    const char* typeName() const override { return "ScrollBar"; }

protected:
    ScrollBar() = default;

private:
    void placeThumb(float length, float top);

    RefPtr<Node> _track;
    RefPtr<Node> _thumb;
    float _maxLength = 0;
    float _contentLength = 0;
    float _thumbLength = 0;
    float _thumbTop = 0;
};

}  // namespace vex::widget
