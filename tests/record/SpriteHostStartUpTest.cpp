// The board views and sprites reach the player's boosts and the sounds
// through the host that the real start-up installs.
#include "frame/FrameTestEnv.h"

#include "app/Struct/StructUserData.h"
#include "app/define/AudioType.h"
#include "app/sprites/SpriteHost.h"
#include "app/sprites/toolSprite.h"

namespace vex {

using SpriteHostStartUpTest = FrameTest;

TEST_F(SpriteHostStartUpTest, BoostSlotsReadTheRecordAndSoundsPlay) {
    UserData().addTool(4, 3);
    UserData().pushLimitTool(4);
    RefPtr<toolSprite> slot = toolSprite::create();
    slot->setTool(4);
    EXPECT_EQ(slot->toolNum, 3);
    EXPECT_EQ(SpriteHost::get().getLimitToolNum(4), 1);

    SpriteHost::get().setToolNum(4, 1);
    EXPECT_EQ(UserData().getToolNum(4), 1);

    audio->clear();
    SpriteHost::get().playAudio(AudioType::waterDrop);
    EXPECT_EQ(audio->callsOf("playEffect").size(), 1u);
}

}  // namespace vex
