#pragma once
// The tutorial board: a board of its own that shows one swap on one or two
// small demonstration boards, again and again, led by a pointing hand beside
// a dialog. The first touch or the back key closes it; the player never
// moves its pieces.
#include <functional>
#include <vector>

#include "app/MyTool/LevelConfig.h"
#include "app/board/LogicLayer.h"

namespace vex {

class GuideHost;
class Label;
class Sprite;
class layerGrey;

class layerGuide : public LogicLayer {
public:
    using Callback = std::function<void()>;

    static RefPtr<layerGuide> create(int level, Callback closeFunc);
    ~layerGuide() override;
    const char* typeName() const override { return "layerGuide"; }

    // A row of the tutorial table.
    struct Setting {
        std::vector<std::string> boards;
        LevelCell a;
        LevelCell b;
        float extraWait = 0.f;
        float raise = 0.f;  // artwork units
        float panelOffsetY = 0.f;
    };
    static Setting settingFor(int level);
    static constexpr float CYCLE_SECONDS = 3.7f;

    int level = 0;
    std::vector<LevelConfig> _totalConfig;
    size_t _curConfig = 1;  // 1-based: the board to build next
    Callback _closeFunc;
    RefPtr<Sprite> hand;
    RefPtr<Label> _tip;
    RefPtr<layerGrey> gray;
    bool _touchAble = true;
    bool _enableClose = false;

    float getDiff() const;
    void closeLayer();
    // Removes the curtain, then calls the opener's callback.
    void CloseFunc();
    GuideHost* host() const { return _host.get(); }
    // The demonstration swap of the table's two cells, when they can be swapped.
    void demoSwap();
    // Builds the board of a tutorial board definition (the view stays); the
    // views of the board it replaces leave first.
    void buildBoard(const LevelConfig& config);
    // Takes every piece, floor and fence view of the board out of the tree
    // and gives it back (clearObj), so no view outlives its board.
    void releaseViews();
    // Cycles shown so far (a new one starts every 3.7 s plus the level's wait).
    int cycles() const { return _cycles; }

    // Between the clear and the next build the board stands still.
    void update(float dt) override;
    bool onTouchBegan(Vec2 point) override;
    void initFallSetting() override {}
    void checkGameState(float dt) override { (void)dt; }
    void onEnter() override;
    void onExit() override;

private:
    layerGuide(int level, Callback closeFunc, RefPtr<GuideHost> host);
    void initConfig();
    void startCycle();
    void showDialog();
    Vec2 handHome() const;
    void movePieceView(LevelCell cell, float seconds);

    RefPtr<GuideHost> _host;
    Setting _setting;
    int _cycles = 0;
    bool _held = false;
};

}  // namespace vex
