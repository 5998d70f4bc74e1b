// The avatar view: the frame by whose avatar it is, the picture by the
// avatar number, the reload on "fb_refresh_pics", and the pictures shipped
// at the avatar keys' paths.
#include "map/MapFixture.h"

#include <filesystem>

#include "app/sprites/avatorSprite.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/media/Sprite.h"
#include "libs/resource/ResourceName.h"

namespace vex::test {
namespace {

// Builds avatar views from player records and compares the image names of their frame and picture
// nodes with the resource keys expected. The names are read through imageOf, which turns a null
// node or a null image into an empty string, so a missing part fails a comparison instead of
// crashing the run. The last test builds no view and checks the picture files on disk.
std::string imageOf(Node* node) {
    const std::string* image = node ? node->dumpImage() : nullptr;
    return image ? *image : "";
}

TEST_F(MapTest, FrameAndPictureByPlayer) {
    playerInfo& own = UserData().getFacebookInfo();
    own.setGameId(UserData().getId());
    own.setGamePicPath(4);
    playerInfo other;
    other.setGameId("someone");
    // Number 0 lies below the shipped range of 1 to 10 and is expected to show the first picture.
    other.setGamePicPath(0);
    const struct {
        const char* what;
        const playerInfo& info;
        const char* frame;
        const char* picture;
    } cases[] = {
        {"the player", own, ResourceName::AVATOR_FRAME_SELF, ResourceName::AVATOR_4},
        {"another player, avatar 0", other, ResourceName::AVATOR_FRAME_LEADERBOARD, ResourceName::AVATOR_1},
    };
    for (const auto& c : cases) {
        auto view = avatorSprite::create(scene->getResourceKey(), c.info);
        EXPECT_EQ(imageOf(view->frame()), c.frame) << c.what;
        EXPECT_EQ(imageOf(view->picture()), c.picture) << c.what;
        EXPECT_FLOAT_EQ(view->getScale(), avatorSprite::OWN_SCALE);
    }
}

TEST_F(MapTest, OwnViewsReloadTheNewAvatar) {
    playerInfo& own = UserData().getFacebookInfo();
    own.setGameId(UserData().getId());
    own.setGamePicPath(2);
    auto view = avatorSprite::create(scene->getResourceKey(), own);
    running()->addChild(view.get());
    EXPECT_EQ(imageOf(view->picture()), ResourceName::AVATOR_2);
    own.setGamePicPath(7);
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ConstantsManager::EVENT_FACEBOOK_REFRESH_PICS);
    EXPECT_EQ(imageOf(view->picture()), ResourceName::AVATOR_7);
    EXPECT_EQ(imageOf(view->frame()), ResourceName::AVATOR_FRAME_SELF);
    // The local reference keeps the view alive after its removal, so the picture can still be
    // read: number 9 is set and announced, yet 7 stays.
    view->removeFromParent(true);
    own.setGamePicPath(9);
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ConstantsManager::EVENT_FACEBOOK_REFRESH_PICS);
    EXPECT_EQ(imageOf(view->picture()), ResourceName::AVATOR_7) << "off screen it hears nothing";
}

TEST(AvatarPictures, ShippedAtTheAvatarKeysPaths) {
    for (int n = 1; n <= 10; ++n) {
        std::string path = playerInfo::avatarImage(n);
        // An empty path would leave just the res directory, whose existence would pass the next
        // check, so it is ruled out first.
        ASSERT_FALSE(path.empty()) << n;
        EXPECT_TRUE(std::filesystem::exists(std::string(VEX_DATA_DIR) + "/res/" + path)) << path;
    }
}

}  // namespace
}  // namespace vex::test
