/*
 * Keeps two lists: popups put on a scene layer, and sequential ones waiting their turn.
 * showPopupLayer either queues a popup or hands it to showPopupLayerIndeed, which picks the layer
 * by type. updateFrame drops closed popups and brings up the next waiting one, so it must be
 * called regularly for the queue to advance. Both lists hold references, which keeps a popup alive
 * after it has left its parent.
 */
#include "libs/ui/UIPopupManager.h"

#include "engine/core/base/Log.h"
#include "libs/LibsGlobals.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/ui/BaseLayer.h"
#include "libs/ui/BasePopupLayer.h"
#include "libs/ui/SceneManager.h"

namespace vex {

const ReadonlyTable& UIPopupManager::popupType() {
    static const ReadonlyTable table = readonlyTable(
        {{"PopupType_Normal", PopupType_Normal}, {"PopupType_System", PopupType_System}, {"PopupType_Ads", PopupType_Ads}});
    return table;
}

int UIPopupManager::checkPopupType(std::optional<int> type) {
    if (!type || !popupType().hasValue(*type)) return PopupType_Normal;
    return *type;
}

void UIPopupManager::updateDisplayedPopupCount() {
    // A popup counts while it stands on a parent: one taken off its parent
    // without closing no longer blocks the waiting popups.
    int count = 0;
    for (auto node = _popupStack.head; node; node = node->next)
        if (node->value && node->value->getParent()) ++count;
    _displayedPopupCount = count;
}

// Both conditions are needed: a popup taken off its parent without closing stays listed, though it
// is not counted as displayed.
bool UIPopupManager::isUnusedPopupLayer(BasePopupLayer* popup) {
    return !popup || (!popup->getParent() && popup->hasClosed());
}

bool UIPopupManager::isListed(BasePopupLayer* popup) const {
    for (const auto* list : {&_popupStack, &_seqPopupList})
        for (auto node = list->head; node; node = node->next)
            if (node->value.get() == popup) return true;
    return false;
}

void UIPopupManager::showPopupLayer(BasePopupLayer* popup, bool sequential, std::optional<int> type) {
    if (!popup) return;
    if (isListed(popup) || popup->getParent()) {
        Log::warn("UIPopupManager: the popup is shown already");
        return;
    }
    popup->setPopupType(checkPopupType(type));
    // Recounted here because popups may have left their parents since the last frame.
    updateDisplayedPopupCount();
    // Only sequential popups wait. With A displayed, a sequential B is queued, while a
    // non-sequential C goes up at once over A.
    if (sequential && _displayedPopupCount > 0) {
        _seqPopupList.pushToBack(RefPtr<BasePopupLayer>(popup));
        return;
    }
    showPopupLayerIndeed(popup);
}

void UIPopupManager::showPopupLayerIndeed(BasePopupLayer* popup) {
    RefPtr<BasePopupLayer> hold(popup);
    BaseLayer* layer = nullptr;
    if (auto& scenes = libs().SceneManager) {
        switch (popup->getPopupType()) {
            case PopupType_System: layer = scenes->getCurSceneSystemLayer(); break;
            case PopupType_Ads: layer = scenes->getCurSceneAdsLayer(); break;
            default: layer = scenes->getCurScenePopupLayer(); break;
        }
    }
    if (!layer) {
        Log::error("UIPopupManager: no scene layer for a popup of type " + std::to_string(popup->getPopupType()));
        return;
    }
    layer->addChild(popup);
    // Centring is relative to the parent, so it follows addChild.
    LayoutUtil::layoutParentCenter(popup);
    _popupStack.pushToBack(hold);
    updateDisplayedPopupCount();
}

void UIPopupManager::releasePopupLayers() {
    for (auto node = _popupStack.head; node;) {
        if (isUnusedPopupLayer(node->value.get()))
            node = _popupStack.removeNode(node);
        else
            node = node->next;
    }
}

void UIPopupManager::updateFrame(float) {
    if (_popupStack.isEmpty() && _seqPopupList.isEmpty()) return;
    // Order matters: closed popups are released, the rest counted, and only a count of 0 lets one
    // waiting popup up. After A closes, the next call drops A, counts 0 and shows B; a third popup
    // then waits for B.
    releasePopupLayers();
    updateDisplayedPopupCount();
    if (!_seqPopupList.isEmpty() && _displayedPopupCount == 0) {
        RefPtr<BasePopupLayer> next = _seqPopupList.popFront();
        showPopupLayerIndeed(next.get());
    }
}

// Calls cleanup rather than closePopup, so no close handler is started from here. Each popup
// leaves its list before its cleanup runs, and the local reference keeps it alive meanwhile.
void UIPopupManager::reset() {
    for (auto* list : {&_popupStack, &_seqPopupList}) {
        while (!list->isEmpty()) {
            RefPtr<BasePopupLayer> popup = list->popFront();
            if (popup) popup->cleanup();
        }
    }
    _displayedPopupCount = 0;
}

void UIPopupManager::finalized() {
    Log::info("UIPopupManager finallized");
    reset();
}

}  // namespace vex
