#pragma once
// The loading cover (tag 1007): a full-screen picture with a loading line
// and a tip for the level that armatureManager holds. Made to load a new
// game it starts that level on its first frame; the plain cover only covers
// a change of screen. It swallows every touch and leaves the back key to
// the layers under it.
#include <string>
#include <vector>

#include "engine/core/event/EventListener.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class MyLabel;

class layerEntering : public BaseLayer {
public:
    enum TipKind { cabbage = 1, bubble = 2, fourMatch = 3, crossMatch = 4, fiveMatch = 5, mouse = 6, rat = 7 };
    static constexpr float DOT_SECONDS = 0.4f;

    static RefPtr<layerEntering> create(bool isLoadingNewGame = false);

    // The tips a level's target kinds offer, one entry per chance.
    static std::vector<int> tipsFor(const std::vector<int>& targetKinds);
    static std::string getNameByMode(int tip);
    static std::string getStringByMode(int tip);

    void update(float dt) override;
    void incDot();
    void showPicLayer(int tip);
    RefPtr<Node> getLayerCabbage();
    RefPtr<Node> getLayerBubble();
    RefPtr<Node> getLayerRat();
    RefPtr<Node> getLayerMouse();
    RefPtr<Node> getLayerFourMatch();
    RefPtr<Node> getLayerFiveMatch();
    RefPtr<Node> getLayerCrossMatch();

    void onEnter() override;
    void onExit() override;
    bool onKeyBackClicked() override { return false; }

    int tip() const { return _tip; }
    bool isLoadingNewGame() const { return _isLoadingNewGame; }
    const std::string& dots() const;

    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "LayerEntering"; }

    bool _isLoadingNewGame = false;
    MyLabel* dot = nullptr;
    float time = DOT_SECONDS;

private:
    explicit layerEntering(bool isLoadingNewGame);
    // A row of tiles from the top of the design area; returns the tiles.
    std::vector<Node*> tileRow(Node* layer, const std::vector<const char*>& images, float rowUnits, float stepUnits,
                               float tileScale, float imageScale, float overlapUnits = 0.f);
    Node* tile(Node* layer, const char* image, Vec2 at, float tileScale, float imageScale);
    void arrow(Node* layer, Vec2 at, float degrees);
    float rowY(float unitsBelowTop) const;
    // Picks one entry of the list; the same level and frame pick the same.
    int drawTip(const std::vector<int>& tips) const;

    int _tip = 0;
    int _level = 0;
    bool _startedGame = false;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
