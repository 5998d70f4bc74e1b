#pragma once
// The sprite host of the running game: sounds through audioManager, the
// boost bar and dimmer and tips through customManager, boosts in UserData.
// What the level screen's board answers (z-order, hint, water power, rock
// particle) is left to a host derived by the level screen.
#include "app/sprites/SpriteHost.h"

namespace vex {

class GameSpriteHost : public SpriteHost {
public:
    void playAudio(int audioCode) override;
    void chooseTool(int toolCode, bool chosen) override;
    void addToolGray() override;
    void removeToolGray() override;
    void addLayerSendTip(const std::string& key) override;
    void showTargetTip(const std::string& text) override;

    int getToolNum(int toolCode) const override;
    void setToolNum(int toolCode, int n) override;
    int getLimitToolNum(int toolCode) const override;
    void useLimitTool(int toolCode) override;
    void checkLimit() override;
};

}  // namespace vex
