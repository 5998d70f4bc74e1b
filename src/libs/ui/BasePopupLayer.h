#pragma once
// The library's modal popup: swallows every touch while on screen, dims what
// lies under it with its own mask, grows into view on entry, fades out when
// it closes, and closes on the back key.
#include <functional>

#include "engine/core/math/Color.h"
#include "engine/core/event/EventListener.h"
#include "engine/core/scene/LayerColor.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class BasePopupLayer : public BaseLayer {
public:
    static constexpr float OPEN_SCALE_FROM = 0.3f;
    static constexpr float OPEN_SCALE_TIME = 0.3f;
    static constexpr float OPEN_MASK_TIME = 0.2f;
    static constexpr float CLOSE_FADE_TIME = 0.1f;
    static constexpr float CLOSE_SCALE_TIME = 0.1f;
    static constexpr float CLOSE_MASK_TIME = 0.2f;
    static constexpr uint8_t MASK_OPACITY = 100;

    static RefPtr<BasePopupLayer> create();

    void setShowPopupAnim(bool show) { _showPopupAnim = show; }
    // True makes the mask when there is none and shows it; false hides it.
    void setMaskVisible(bool visible);
    void setMaskColor(const Color4B& color);
    LayerColor* getMask() const { return _maskBg.get(); }

    void openPopup();
    void showOpenAnim();
    void didOpenPopup();
    // Nothing once closed or closing.
    void closePopup();
    void fadeOutMask();
    void didClosePopup();

    bool hasPopedUp() const { return _hasPopup; }
    bool hasClosed() const { return _hasClosed; }
    bool hasPreparedToClose() const { return _hasPreparedToClose; }
    void setPopupType(int type) { _popupType = type; }
    int getPopupType() const { return _popupType; }
    // The one close callback; a later call replaces it.
    void addClosePopupHandler(std::function<void()> handler) { _closePopupHandler = std::move(handler); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    bool onTouchBegan(Touch* touch, Event* event);
    // Closes and answers true when the back key is enabled.
    bool onKeyBackClicked() override;

    const char* typeName() const override { return "BasePopupLayer"; }

protected:
    BasePopupLayer();
    // Stops actions and schedules of a node and its subtree, keeping its
    // listeners and resource key.
    static void stopSubtree(Node* node);

    bool _showPopupAnim = true;
    bool _hasClosed = false;
    bool _hasPreparedToClose = false;
    bool _hasPopup = false;
    RefPtr<LayerColor> _maskBg;
    bool _isMaskVisible = true;
    int _popupType = 0;
    std::function<void()> _closePopupHandler;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
};

}  // namespace vex
