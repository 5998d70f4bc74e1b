#pragma once
// Helpers of the shared popups: a nine-slice panel of a resource key (a
// plain node of the same size when the image is not there) and texts.
#include <functional>
#include <string>

#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Node.h"

namespace vex {

class NodeButton;
class ResourceKey;

RefPtr<Node> makePanel(ResourceKey* key, const std::string& image, const Rect& capInsets, const Size& size);
RefPtr<Node> makeSprite(ResourceKey* key, const std::string& image);
// The level popups' back panel: the nine-slice start panel filling `popup`'s
// content size, added to it and centred; returns the panel.
Node* addBackPanel(Node* popup, ResourceKey* key);
// The back panel of addBackPanel with a title of `fontSize` in `colour`
// centred 48 points below its top; returns the panel.
Node* addTitledPanel(Node* popup, ResourceKey* key, const std::string& title, float fontSize, const Color3B& colour);
// The close cross of makeCloseCross at the screen scale, tucked into the top
// right corner of `panel` above its other children.
void addCornerCross(Node* panel, ResourceKey* key, int tag);
// The frame of the friends lists: `popup` sized 500 x 658 points, the
// start panel filling it, `title` at its top and the close cross tagged
// `closeTag` in its top right corner.
void addListFrame(Node* popup, ResourceKey* key, const std::string& title, int closeTag);
// The level popups' green text button: the green nine-slice `width` x 96
// points holding `text` at `fontSize`, tagged `tag`, swallowing its touches,
// at 0.8 scale, added to `panel` at `at`.
NodeButton* addGreenButton(Node* panel, ResourceKey* key, const std::string& text, float width, float fontSize, int tag,
                           Vec2 at);
// The close cross of a popup: a button of the cross image at `scale`, tagged
// `tag`, with no press effect. The caller places and adds it.
RefPtr<NodeButton> makeCloseCross(ResourceKey* key, float scale, int tag);
// Where a button of `button` size sits tucked into the top right corner of `panel`.
Vec2 topRightCorner(const Size& panel, const Size& button);
// The brown title of a popup of `size`, centred with its top `top` below the
// top edge, added to `parent` above the panel.
void addTopTitle(Node* parent, const Size& size, const std::string& text, float fontSize, float top);
// A one-finger listener that keeps its touches from the screens below; the
// caller sets its callbacks and registers it.
RefPtr<EventListenerTouchOneByOne> makeSwallowingListener();
// A swallowing listener registered for `owner` that takes every touch and
// calls `ended` with the point where it lifts.
RefPtr<EventListenerTouchOneByOne> listenForTaps(Node* owner, std::function<void(const Vec2&)> ended);
// Takes the listener off the dispatcher, if any, and drops it.
void dropListener(RefPtr<EventListenerTouchOneByOne>& listener);
// The text of a localization key; "" without a record or a text table.
std::string localizedText(const std::string& key);

}  // namespace vex
