#pragma once
// What the board views and sprites ask of the rest of the game: sounds, the
// level screen's particles and boost dimmer, the board's hint and z-order,
// tips, and the player's boosts. Every operation has a plain default; the
// game installs a host that reaches audioManager, customManager and
// UserData, tests install one that records.
#include <memory>
#include <string>

#include "engine/core/math/Vec2.h"

namespace vex {

class Node;

class SpriteHost {
public:
    virtual ~SpriteHost() = default;

    virtual void playAudio(int audioCode) { (void)audioCode; }
    // The level screen's runParticle.
    virtual void runParticle(int code, Vec2 pos) { (void)code, (void)pos; }

    // Boost bar and dimmer (customManager).
    virtual void chooseTool(int toolCode, bool chosen) { (void)toolCode, (void)chosen; }
    virtual void addToolGray() {}
    virtual void removeToolGray() {}
    // The board of the level screen: z-order, hint and hint timer.
    virtual void setBoardZOrder(int z) { (void)z; }
    virtual void stopRemind() {}
    virtual void setCheckCounter(float seconds) { (void)seconds; }
    // The water power after the bottle drained.
    virtual void playWater() {}
    // Toast of a localization key; a literal tip over the level screen.
    virtual void addLayerSendTip(const std::string& key) { (void)key; }
    virtual void showTargetTip(const std::string& text) { (void)text; }

    // Player boosts: owned count of a boost code (written and saved), the
    // time-limited ones left.
    virtual int getToolNum(int toolCode) const { (void)toolCode; return 0; }
    virtual void setToolNum(int toolCode, int n) { (void)toolCode, (void)n; }
    virtual int getLimitToolNum(int toolCode) const { (void)toolCode; return 0; }
    virtual void useLimitTool(int toolCode) { (void)toolCode; }
    virtual void checkLimit() {}

    static SpriteHost& get();
    // Null puts the plain host back.
    static void install(std::shared_ptr<SpriteHost> host);
};

}  // namespace vex
