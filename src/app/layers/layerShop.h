#pragma once
// The shop popup: the coin shop turns diamonds into coins, the diamond shop
// grants diamond bundles (plus unlimited energy while the server's offer is
// open). The kind is also the popup's tag. Buttons act on a touch's release.
#include <string>
#include <vector>

#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class NodeButton;

class layerShop : public layerPop {
public:
    struct ShopRow {
        int cost = 0;  // a coin row's price in diamonds
        int num = 0;   // coins or diamonds granted
        int plus = 0;  // extra coins of a coin row
        std::string picName;
    };

    static constexpr int ROWS = 5;
    static constexpr int TAG_CLOSE = 100;
    static constexpr float PANEL_HEIGHT = 684.f;
    static constexpr float PANEL_HEIGHT_BANNER = 784.f;
    static constexpr float ROW_PITCH = 110.f;

    static RefPtr<layerShop> create(int type);

    // The five rows of a kind, row 1 first; another kind gives none.
    static std::vector<ShopRow> rowsOf(int type);
    void loadConfig(int type);
    const std::vector<ShopRow>& getDiamondConfig();

    // The row's green button (tag = row), 1 to 5; null outside.
    NodeButton* rowButton(int row) const;
    NodeButton* closeButton() const { return close; }
    bool hasBanner() const { return _banner; }
    float panelHeight() const { return _panelHeight; }

    // Release of a touch at a world point: rows 1 to 5, then the close button.
    void touchEnded(const Vec2& worldPoint);
    void takeRow(int row);

    void CloseFunc() override;
    void onEnter() override;
    void onExit() override;
    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "layerShop"; }

    std::vector<ShopRow> shopConfig;
    int shopType = 0;
    NodeButton* close = nullptr;

protected:
    explicit layerShop(int type);

private:
    void buildRow(int row, const ShopRow& config, float top);

    bool _banner = false;
    float _panelHeight = PANEL_HEIGHT;
    bool _closing = false;
    std::vector<NodeButton*> _rowButtons;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
