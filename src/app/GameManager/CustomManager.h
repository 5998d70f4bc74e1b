#pragma once
// The screen hub: opens the game's screens and popups on the running scene,
// keeps the one grey curtain under the open popups (z 100, raised by 2 per
// further popup, each popup one above it), finds screens by tag, shows the
// boost-aim dimmer, picks the pack offer by level and sends the refresh
// events.
#include <functional>
#include <string>

#include "app/define/Array.h"
#include "engine/core/scene/Ref.h"

namespace vex {

class Node;
class layerGrey;

class CustomManager {
public:
    using Callback = std::function<void()>;

    static constexpr int GREY_ZORDER = 100;
    static constexpr int COVER_ZORDER = 1000;
    static constexpr int SHIELD_ZORDER = 100000;
    static constexpr int TOOLGRAY_ZORDER = 6;

    // Earlier curtain z-orders, one per raise whose popup is still open.
    Array<int> layerGreyPreZorder;

    // --- curtain ---
    layerGrey* getLayerGray() const;
    // The z-order to build on: 100 for a new curtain (transparent: opacity
    // 0), else the raised z of the present one.
    int addLayerGray(bool transparent = false);
    void decLayerGray();
    void emptyLayerGray();

    // --- boost-aim dimmer ---
    void addToolGray();
    layerGrey* getToolGray() const;
    void removeToolGray();

    // --- lookups ---
    Node* getLayerByTag(int tag) const;
    Node* getLayerBackground() const;
    RefPtr<Node> getIconEnergy() const;
    // Removes the child and lowers the curtain once (not for the level
    // screen or the main frame).
    void removeLayerByTag(int tag);

    // --- openers ---
    void addLayerStart(int level);
    void addLayerEndVictory(bool isVictory, int stars, int level);
    void addLayerPause();
    void addLayerSureQuit(Callback onQuit = nullptr);
    // The popup after a deer has run off a holiday board; onClose runs when it has closed.
    void addLayerDeer(Callback onClose);
    void addLayerEndBuy();
    void addLayerChooseBoost();
    void addLayerPower();
    void addLayerNewBie(Callback onAllDone = nullptr, Callback onClosed = nullptr);
    void addLayerCongrat();
    void addLoadLayer();
    void addLayerGuide(int level, Callback onClose = nullptr);
    void addLayerShop(int type);
    void addLayerEnergy();
    void addLayerSignIn();
    void addLayerSetting();
    void addLayerNewbiePack();
    void addLayerDiamondPack();
    void addLayerCoinPack();
    void addLayerWeekendSale();
    void addLayerEditGuide();
    void addLayerNotice();
    void addLayerLeaderBoard(bool flag);
    void addLayerSendAskLives(int tag);
    void addLayerMail();
    void addLayerEditProfile();
    void addLayerAddfriend();
    void addLayerAdd();
    void addLayerUnlock(Callback onUnlocked = nullptr);
    void addLayerAskUnlock();
    void addLayerDungeons();
    void addLayerAdventureEnd(int stars, long long score, int fish, int coins, Callback onOk = nullptr);
    void addLayerDunPop();
    void addLayerDunDes();
    // Nothing without a text.
    void showTips(const std::string& text, bool isLiteral = false);
    void addLayerSendTip(const std::string& key);
    void addLayerSendInfo();
    void addLayerInVisible();
    // Opens nothing and answers null: the boost-buy popup is never built.
    Node* addLayerBuy();
    void addLayerRate() {}
    void addEmptyLayer() {}

    // --- level start and offers ---
    void addNewGame(int level);
    void addLayerRandomPack(int level, bool atStart, bool resetFlags = false);

    // --- events ---
    void updateLayerMainFrame();
    void updateMainFrameIcon();
    void endBuyResumeCounting();
    void RefreshAdd();
    void refreshScores();
    void sendRefreshBoard();
    void chooseTool(int toolType, bool lock);

private:
    // Raises the curtain, adds the screen centred (offset in artwork
    // points) at curtain + 1.
    void openOverCurtain(Node* screen, float dx = 0.f, float dy = 0.f, bool transparent = false);
    static void send(const char* eventName);
};

// What "use_tool" carries.
struct ToolEvent {
    int toolType = 0;
    bool lock = false;
};

}  // namespace vex
