#pragma once
// Shows library popups on the running scene's popup, system or ads layer,
// lets sequential popups wait until none is displayed, and releases closed
// popups once per frame.
#include <optional>

#include "engine/core/scene/Ref.h"
#include "libs/util/LinkedList.h"
#include "libs/util/ReadonlyTable.h"

namespace vex {

class BasePopupLayer;

class UIPopupManager {
public:
    static constexpr int PopupType_Normal = 0;
    static constexpr int PopupType_System = 1;
    static constexpr int PopupType_Ads = 2;
    static const ReadonlyTable& popupType();

    UIPopupManager() = default;
    UIPopupManager(const UIPopupManager&) = delete;
    UIPopupManager& operator=(const UIPopupManager&) = delete;

    // A popup already listed or already on a parent is refused (logged).
    void showPopupLayer(BasePopupLayer* popup, bool sequential = false, std::optional<int> type = std::nullopt);
    bool isListed(BasePopupLayer* popup) const;
    void updateFrame(float dt);
    // Cleans up and lets go of every listed popup.
    void reset();
    void finalized();
    bool hasPopupLayer() const { return !_popupStack.isEmpty() || !_seqPopupList.isEmpty(); }

    // A missing or unknown type is PopupType_Normal.
    static int checkPopupType(std::optional<int> type);
    void updateDisplayedPopupCount();
    int getDisplayedPopupCount() const { return _displayedPopupCount; }
    int stackSize() const { return _popupStack.size(); }
    int waitingCount() const { return _seqPopupList.size(); }

private:
    void showPopupLayerIndeed(BasePopupLayer* popup);
    // Closed and off its parent: the manager can let go of it.
    static bool isUnusedPopupLayer(BasePopupLayer* popup);
    void releasePopupLayers();

    LinkedList<RefPtr<BasePopupLayer>> _popupStack;
    LinkedList<RefPtr<BasePopupLayer>> _seqPopupList;
    int _displayedPopupCount = 0;
};

}  // namespace vex
