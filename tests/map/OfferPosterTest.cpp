// The offer posters and the newcomer pack: what each grants, once.
#include "map/MapFixture.h"

#include "app/GameManager/DataManager.h"
#include "app/MyTool/NodeButton.h"
#include "app/layers/layerActivityPoster.h"
#include "app/layers/layerNewbiePack.h"
#include "engine/core/base/DeviceClock.h"
#include "support/TestFiles.h"

#include <nlohmann/json.hpp>

namespace vex::test {
namespace {

// Opens each offer through the custom manager, presses its buttons and compares diamonds, coins,
// unlimited time and the save file with what they were. Taking an offer must grant once even if a
// second tap lands while it closes, and closing it must grant nothing. The tests let 0.6 s pass
// after opening and after closing, so that the layer is ready for taps or gone before they look.
// Icon refreshes are counted by a listener attached once per test, with the count set back for
// each case.
class OfferPosterTest : public MapTest {
protected:
    // Start stamp plus duration minus the present: a period of 7200 s begun 100 s ago has 7100
    // left.
    static long long remainingUnlimit() {
        const StructUserData& u = UserData();
        return u.getTimeStamp() + u.getUnlimitDuration() - DeviceClock::getInstance().nowSeconds();
    }
    int iconEvents = 0;
    // Call it once per test; a second listener would count every event twice.
    void listenIcons() {
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            ConstantsManager::EVENT_REFRESH_MAINFRAMEICON, [this](EventCustom*) { ++iconEvents; });
    }
};

// Both posters are the same class and differ in kind, grant and close button, so the table holds
// the manager's opening method as a member pointer.
TEST_F(OfferPosterTest, TakeGrantsOncePerPosterEvenWithTwoQuickTaps) {
    struct Case {
        const char* what;
        void (CustomManager::*open)();
        int kind;
        long long diamonds, coins;
        bool closeButton;
        int iconEvents;
    } cases[] = {
        {"diamond pack", &CustomManager::addLayerDiamondPack, 3, layerActivityPoster::PACK_DIAMONDS, 0, true, 1},
        {"coin pack", &CustomManager::addLayerCoinPack, 4, 0, 500, false, 0},
    };
    listenIcons();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The listener stays attached through the loop, so the count has to start again for each
        // poster.
        iconEvents = 0;
        const long long diamonds = UserData().getDiamond(), coins = UserData().getCoin();
        (customManager().*c.open)();
        seconds(0.6);
        layerActivityPoster* poster = top<layerActivityPoster>();
        ASSERT_NE(poster, nullptr);
        EXPECT_EQ(poster->getActivityType(), c.kind);
        EXPECT_EQ(poster->button(layerActivityPoster::TAG_CLOSE) != nullptr, c.closeButton);
        NodeButton* take = poster->button(layerActivityPoster::TAG_TAKE);
        tapAt(take);
        // Has to follow at once: the poster is still there while it closes, but after the wait
        // below the button pointer would be stale.
        tapAt(take);  // a second tap while it closes
        EXPECT_EQ(UserData().getDiamond(), diamonds + c.diamonds);
        EXPECT_EQ(UserData().getCoin(), coins + c.coins);
        EXPECT_EQ(iconEvents, c.iconEvents);
        seconds(0.6);
        EXPECT_EQ(top<layerActivityPoster>(), nullptr);
        EXPECT_EQ(customManager().getLayerGray(), nullptr) << "the curtain goes with it";
        // The grant is in the save file.
        dataManager().loadData();
        EXPECT_EQ(UserData().getDiamond(), diamonds + c.diamonds);
        EXPECT_EQ(UserData().getCoin(), coins + c.coins);
    }
}

TEST_F(OfferPosterTest, CloseButtonAndBackKeyGrantNothing) {
    const long long diamonds = UserData().getDiamond(), coins = UserData().getCoin();
    customManager().addLayerDiamondPack();
    seconds(0.6);
    tapAt(top<layerActivityPoster>()->button(layerActivityPoster::TAG_CLOSE));
    seconds(0.6);
    EXPECT_EQ(top<layerActivityPoster>(), nullptr);

    UserData().setCurLevel(19);
    // Cleared first, so that the flag found set at the end must come from this poster having been
    // shown.
    UserData().setCoinPackAtStart(false);
    customManager().addLayerRandomPack(19, true);
    seconds(0.6);
    ASSERT_NE(top<layerActivityPoster>(), nullptr);
    backKey();
    seconds(0.6);
    EXPECT_EQ(top<layerActivityPoster>(), nullptr);
    EXPECT_TRUE(UserData().getCoinPackAtStart()) << "a coin pack closed unclaimed still counts as shown";
    EXPECT_EQ(UserData().getDiamond(), diamonds);
    EXPECT_EQ(UserData().getCoin(), coins);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

// The pack adds its 7200 s to whatever is left instead of starting the period anew: 100 s left
// become 7300.
TEST_F(OfferPosterTest, NewcomerPackAddsUnlimitedTimeAndRemovesTheIcon) {
    struct Case {
        const char* what;
        long long leftBefore;  // -1: no period runs
        long long leftAfter;
    } cases[] = {{"no period", -1, 7200}, {"100 s left", 100, 7300}};
    listenIcons();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StructUserData& user = UserData();
        // The case before has taken the pack, so the record is reset to make it available again.
        user.initNewUserData();
        if (c.leftBefore >= 0) {
            user.setUnlimit(true);
            // Sets the start back by the part already used: for 100 s left that is 7200 - 100 =
            // 7100 s ago.
            user.setTimeStamp(DeviceClock::getInstance().nowSeconds() - (7200 - c.leftBefore));
        }
        layerMainFrame* frame = openFrame(1);
        ASSERT_NE(frame->getChildByTag(layerMainFrame::TAG_NEWBIEPACK), nullptr);
        const long long diamonds = user.getDiamond(), coins = user.getCoin();
        iconEvents = 0;
        customManager().addLayerNewbiePack();
        seconds(0.6);
        layerNewbiePack* pack = top<layerNewbiePack>();
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->getTag(), ConstantsManager::layerNewbiePack);
        NodeButton* take = pack->button(layerNewbiePack::TAG_TAKE);
        tapAt(take);
        tapAt(take);
        EXPECT_FALSE(user.isNewBiePackGetAble());
        EXPECT_TRUE(user.isUnlimit());
        // Time passes while the frames run, so a difference of one second is allowed.
        EXPECT_NEAR(remainingUnlimit(), c.leftAfter, 1) << "the clock runs on with the frames";
        EXPECT_EQ(user.getDiamond(), diamonds + layerNewbiePack::PACK_DIAMONDS);
        EXPECT_EQ(user.getCoin(), coins + layerNewbiePack::PACK_COINS);
        EXPECT_GE(iconEvents, 1);
        // Two frames are far less than the closing takes, so this shows that the icon does not
        // wait for the pack to be gone.
        frames(2);
        EXPECT_EQ(frame->getChildByTag(layerMainFrame::TAG_NEWBIEPACK), nullptr) << "the icon goes at once";
        seconds(0.6);
        EXPECT_EQ(top<layerNewbiePack>(), nullptr);
        dataManager().loadData();
        EXPECT_FALSE(UserData().isNewBiePackGetAble()) << "taken, in the save file";
        frame->removeFromParent();
    }
}

// Both ways of closing run on the same record; the second round can open the pack only because the
// first left it untaken.
TEST_F(OfferPosterTest, NewcomerPackClosedGrantsNothing) {
    const long long diamonds = UserData().getDiamond();
    for (bool byBack : {false, true}) {
        customManager().addLayerNewbiePack();
        seconds(0.6);
        if (byBack)
            backKey();
        else
            tapAt(top<layerNewbiePack>()->button(layerNewbiePack::TAG_CLOSE));
        seconds(0.6);
        EXPECT_EQ(top<layerNewbiePack>(), nullptr);
        EXPECT_TRUE(UserData().isNewBiePackGetAble());
        EXPECT_FALSE(UserData().isUnlimit());
        EXPECT_EQ(UserData().getDiamond(), diamonds);
    }
}

// The pack is one picture that shows its contents: the picture's look in the
// art manifest names what the take button grants.
TEST_F(OfferPosterTest, NewcomerPackPictureShowsWhatItGrants) {
    const auto manifest = nlohmann::json::parse(
        testfiles::readFile(std::string(VEX_TEST_FIXTURES) + "/../../data/assets/manifest.json"));
    // Stays empty when the manifest has no such picture, and the comparison below then fails.
    std::string look;
    for (const auto& image : manifest["images"])
        if (image["id"] == "NEWBIEPACK") look = image["look"];
    // The look spells out diamonds, coins and hours, so the period is turned from seconds into
    // hours: 7200 / 3600 = 2. A change to a grant therefore needs a new picture as well.
    EXPECT_EQ(look, "newbiepack:" + std::to_string(layerNewbiePack::PACK_DIAMONDS) + ":" +
                        std::to_string(layerNewbiePack::PACK_COINS) + ":" +
                        std::to_string(StructUserData::UNLIMIT_PERIOD / 3600));
}

}  // namespace
}  // namespace vex::test
