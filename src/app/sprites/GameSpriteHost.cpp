/*
 * Passes each request of the sprites on to one app service and keeps no state: sounds go to
 * audioManager(), the tool bar and tips to customManager(), and tool counts to UserData(). Only
 * getLimitToolNum() works out its answer here.
 */
#include "app/sprites/GameSpriteHost.h"

#include "app/AppGlobals.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/Struct/StructUserData.h"

namespace vex {

void GameSpriteHost::playAudio(int audioCode) { audioManager().playAudioByKey(audioCode); }

void GameSpriteHost::chooseTool(int toolCode, bool chosen) { customManager().chooseTool(toolCode, chosen); }

void GameSpriteHost::addToolGray() { customManager().addToolGray(); }

void GameSpriteHost::removeToolGray() { customManager().removeToolGray(); }

void GameSpriteHost::addLayerSendTip(const std::string& key) { customManager().addLayerSendTip(key); }

void GameSpriteHost::showTargetTip(const std::string& text) { customManager().showTips(text, true); }

int GameSpriteHost::getToolNum(int toolCode) const { return UserData().getToolNum(toolCode); }

void GameSpriteHost::setToolNum(int toolCode, int n) { UserData().setToolNum(toolCode, n); }

// The count is the number of entries stored under the code: three entries give 3, and a code that
// is not found gives 0. find() looks the code up without adding it.
int GameSpriteHost::getLimitToolNum(int toolCode) const {
    auto it = UserData().getLimitTool().find(toolCode);
    return it == UserData().getLimitTool().end() ? 0 : static_cast<int>(it->second.size());
}

void GameSpriteHost::useLimitTool(int toolCode) { UserData().useLimitTool(toolCode); }

void GameSpriteHost::checkLimit() { UserData().checkLimit(); }

}  // namespace vex
