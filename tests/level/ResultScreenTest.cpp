// The result screen on its own: the reward and the record update paid
// together when its entrance ends, the isle gate, the upload of a better
// score, input during the entrance, and where each choice leads.
#include <cmath>
#include <cstdint>
#include <map>
#include "app/layers/layerActivityPoster.h"
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "app/GameManager/ServerManager.h"
#include "app/GameManager/AudioManager.h"
#include "app/define/AudioType.h"
#include "app/GameModel/MapChangeModel.h"
#include "app/level/layerEndVictory.h"
#include "app/level/starSprite.h"
#include "engine/core/event/EventDispatcher.h"

namespace vex::test {
namespace {

using C = ConstantsManager;
// A wait that takes a freshly opened result past the end of its entrance, when the reward and the
// record are written.
constexpr float ENTRANCE = 0.55f;

class ResultScreenTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Requests stop here: only the script name after the last slash is kept, and neither
        // callback is called, so no test gets a server answer. A url without a slash would be kept
        // whole, because npos + 1 is 0.
        ServerManager::setPoster([this](const std::string& url, const ServerManager::Fields&, ServerManager::Reply,
                                        ServerManager::Failure) { scripts.push_back(url.substr(url.rfind('/') + 1)); });
        resetFlags();
    }
    void TearDown() override {
        // The poster captures this fixture, so it is removed before the fixture is destroyed.
        ServerManager::setPoster(nullptr);
        resetFlags();
        LevelTest::TearDown();
    }
    // The flags live in a shared model that outlasts a single test, so they are cleared on both
    // sides of it and between the passes that check them.
    static void resetFlags() {
        MapChangeModel& f = mapChangeModel();
        f.setMoveToNextEnabled(false);
        f.setUnlockAnimationEnabled(false);
        f.setNeedShowStart(false);
    }
    static void storeLevel(int level, bool lock, long long score, int stars) {
        UserData().getLevelInfo().setAtFromFront(level, LevelEntry{lock, score, stars});
    }
    // A level without a stored entry reads as a default one.
    static LevelEntry entry(int level) { return UserData().getLevelInfo().getAtFromFront(level).value_or(LevelEntry{}); }
    static layerEndVictory* result() {
        return dynamic_cast<layerEndVictory*>(customManager().getLayerByTag(C::layerEndVictory));
    }
    static layerEndVictory* openResult(bool won, int stars, int level, long long score) {
        customManager().addLayerEndVictory(won, stars, level);
        layerEndVictory* r = result();
        // The score is set before any frame runs, since the end of the entrance stores it.
        if (r) r->setScore(score);
        return r;
    }
    static Vec2 centreOf(int buttonTag) {
        Node* panel = result()->getChildByTag(layerEndVictory::PANEL_TAG);
        Node* b = panel ? panel->getChildByTag(buttonTag) : nullptr;
        // A missing button gives a point far off the screen: the tap then hits nothing and the
        // checks after it fail, without a null access.
        return b ? b->getParent()->convertToWorldSpace(b->getPosition()) : Vec2(-1000, -1000);
    }
    int uploads() const {
        int n = 0;
        // Other scripts may be posted as well, so only score uploads are counted.
        for (const std::string& s : scripts) n += s == "savescore.php";
        return n;
    }
    std::vector<std::string> scripts;
};

TEST_F(ResultScreenTest, RewardsStarsAndBestScore) {
    // Energy follows the stars of this win: 0, 2 and 5 for one, two and three. Coins pay only for
    // stars not held before: 50 for the first and 250 for going from one to three, so a first win
    // with three gives 300. Stars and best score each keep their own maximum, and only a win that
    // beats the best score uploads.
    struct Case {
        const char* name;
        bool won;
        int stars;
        int storedStars;
        long long storedBest;
        long long score;
        int energy, coins;
        int starsAfter;
        long long bestAfter;
        int uploads;
    } cases[] = {
        {"a loss", false, 0, 0, 0, 500, 0, 0, 0, 0, 0},
        {"a first win with three stars", true, 3, 0, 0, 900, 5, 300, 3, 900, 1},
        {"one star up to three", true, 3, 1, 100, 200, 5, 250, 3, 200, 1},
        {"a replay with fewer stars", true, 2, 3, 1000, 800, 2, 0, 3, 1000, 0},
        {"fewer stars but a better score", true, 2, 3, 1000, 1200, 2, 0, 3, 1200, 1},
        {"as many stars, the same score", true, 2, 2, 500, 500, 2, 0, 2, 500, 0},
        {"one star", true, 1, 0, 0, 300, 0, 50, 1, 300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scripts.clear();
        // The player is well past level 4, so these wins are replays that open no new level.
        UserData().setCurLevel(10);
        storeLevel(4, false, c.storedBest, c.storedStars);
        // Hearts and coins carry over from one case to the next, so only the differences are
        // compared.
        const int heart = UserData().getHeart();
        const long long coin = UserData().getCoin();
        layerEndVictory* r = openResult(c.won, c.stars, 4, c.score);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(UserData().getHeart(), heart) << "paid with the result when the entrance ends";
        EXPECT_EQ(UserData().getCoin(), coin);
        seconds(ENTRANCE);
        EXPECT_EQ(UserData().getHeart() - heart, c.energy);
        EXPECT_EQ(UserData().getCoin() - coin, c.coins);
        // Lets the count-up in the labels run to its end; the amounts themselves were paid long
        // before.
        seconds(5.0);
        EXPECT_EQ(entry(4).starNum, c.starsAfter);
        EXPECT_EQ(entry(4).score, c.bestAfter);
        EXPECT_EQ(uploads(), c.uploads);
        EXPECT_EQ(r->coinScore->getString(), std::to_string(c.coins)) << "the count-up ends on the amount paid";
        EXPECT_EQ(r->energy->getString(), std::to_string(c.energy));
        EXPECT_EQ(UserData().getCoin() - coin, c.coins) << "nothing else pays, the offer wall included";
        EXPECT_TRUE(r->offerWallAsked);
        r->removeFromParent();
        // The result is removed without one of its own choices, so its hold on the grey layer is
        // given back by hand.
        customManager().decLayerGray();
    }
}

TEST_F(ResultScreenTest, AWinDuringUnlimitedEnergyCountsUpButAddsNone) {
    storeLevel(4, false, 0, 0);
    UserData().setUnlimit(true);
    ASSERT_TRUE(UserData().isUnlimit());
    const int heart = UserData().getHeart();
    layerEndVictory* r = openResult(true, 3, 4, 5000);
    seconds(5.0);
    EXPECT_EQ(UserData().getHeart(), heart);
    // The label still counts to the 5 that three stars are worth, while the hearts stay as they
    // were.
    EXPECT_EQ(r->energy->getString(), "5");
}

// Winning the current level moves the player on and unlocks the next: 5 becomes 6. On an isle's
// last level, such as 15, the current level stays, the next remains locked and the gate is set
// instead. The unlock animation is asked for only when the win newly opens a level or sets the
// gate, so a gate already set gives none.
TEST_F(ResultScreenTest, NextLevelOrIsleGate) {
    struct Case {
        const char* name;
        bool won;
        int level;
        int curLevel;
        bool gateSet;
        bool nextLocked;
        int curAfter;
        bool nextLockedAfter;
        bool gateAfter;
        bool unlockAnimation;
    } cases[] = {
        {"the current level won", true, 5, 5, false, true, 6, false, false, true},
        {"a replay opens nothing", true, 3, 6, false, false, 6, false, false, false},
        {"an isle's last level", true, 15, 15, false, true, 15, true, true, true},
        {"the gate already set", true, 15, 15, true, true, 15, true, true, false},
        {"isle 4's last level", true, 60, 60, false, true, 60, true, true, true},
        {"the last isle's gate", true, 195, 195, false, true, 195, true, true, true},
        {"a loss stores nothing", false, 5, 5, false, true, 5, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetFlags();
        UserData().setCurLevel(c.curLevel);
        UserData().setLock(c.gateSet);
        storeLevel(c.level, false, 0, 0);
        // The entry after the won level is stored too, so that a change of its lock can be seen.
        storeLevel(c.level + 1, c.nextLocked, 0, 0);
        layerEndVictory* r = openResult(c.won, c.won ? 2 : 0, c.level, 1500);
        ASSERT_NE(r, nullptr);
        seconds(1.0);
        EXPECT_EQ(UserData().getCurLevel(), c.curAfter);
        EXPECT_EQ(entry(c.level + 1).lock, c.nextLockedAfter);
        EXPECT_EQ(UserData().needUnlock(), c.gateAfter);
        EXPECT_EQ(mapChangeModel().isUnlockAnimationEnabled(), c.unlockAnimation);
        r->removeFromParent();
        customManager().decLayerGray();
    }
}

TEST_F(ResultScreenTest, InputIsOffDuringTheEntranceAndBackOnAfter) {
    storeLevel(4, false, 0, 0);
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    layerEndVictory* r = openResult(true, 2, 4, 1500);
    ASSERT_NE(r, nullptr);
    // Input goes off as soon as the result is created, before its first frame.
    EXPECT_FALSE(events->isEnabled());
    frames(10);
    // Sent in the middle of the entrance. Had it been taken, it would have closed the result
    // before anything was paid.
    backKey();
    EXPECT_EQ(entry(4).starNum, 0) << "the record waits for the end of the entrance";
    EXPECT_EQ(entry(4).score, 0);
    // A full entrance on top of the 10 frames already run, so its end has surely passed.
    seconds(ENTRANCE);
    EXPECT_TRUE(events->isEnabled());
    EXPECT_EQ(entry(4).starNum, 2) << "stars, score and reward in one change";
    EXPECT_EQ(entry(4).score, 1500);
    // Fatal, because the following lines use the pointer, which is valid only while this result is
    // still open.
    ASSERT_EQ(result(), r) << "the back key during the entrance did nothing";
    EXPECT_TRUE(r->isCloseEnabled());
    backKey();
    // Making a choice disables further closing, so a second one cannot follow while the result
    // goes away.
    EXPECT_FALSE(r->isCloseEnabled()) << "afterwards it is the Close choice";
}

TEST_F(ResultScreenTest, ChoicesSetTheMapFlagsAndLeadOn) {
    struct Case {
        const char* name;
        bool won;
        int button;  // 0: the back key
        bool nextOpened;
        bool moveToNext;
        bool needShowStart;
        bool toStartDialog;
    } cases[] = {
        {"close after opening a level", true, layerEndVictory::CLOSE_TAG, true, true, false, false},
        {"close after a replay", true, layerEndVictory::CLOSE_TAG, false, false, false, false},
        {"the back key after a loss", false, 0, false, false, false, false},
        {"next", true, layerEndVictory::NEXT_TAG, true, true, true, false},
        {"retry", true, layerEndVictory::RETRY_TAG, true, false, false, true},
        {"retry after a loss", false, layerEndVictory::RETRY_TAG, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetFlags();
        // With the current level at 7, winning 7 opens 8, which is stored locked for that purpose.
        // With 9 the same win is a replay and 8 is open already.
        UserData().setCurLevel(c.nextOpened ? 7 : 9);
        storeLevel(7, false, 0, 0);
        storeLevel(8, c.nextOpened, 0, 0);
        ASSERT_NE(openResult(c.won, c.won ? 1 : 0, 7, 1200), nullptr);
        seconds(1.0);
        if (c.button == 0) {
            backKey();
        } else {
            const Vec2 at = centreOf(c.button);
            tap(at.x, at.y);
        }
        seconds(0.3);
        // The flags are set while the result is still on screen, so the map finds them ready.
        // Close and next both ask for the move after a level was opened, and only next asks for
        // the start dialog too; retry sets neither, even if the win opened a level.
        EXPECT_EQ(mapChangeModel().isMoveToNextEnabled(), c.moveToNext);
        EXPECT_EQ(mapChangeModel().needShowStart(), c.needShowStart);
        ASSERT_NE(result(), nullptr) << "still closing";
        seconds(0.2);
        EXPECT_EQ(result(), nullptr);
        // Retry goes straight to the start dialog. The other choices leave through the loading
        // cover, which must be gone again 0.2 s later.
        if (c.toStartDialog) {
            EXPECT_NE(customManager().getLayerByTag(C::layerStart), nullptr);
            customManager().removeLayerByTag(C::layerStart);
        } else {
            EXPECT_NE(customManager().getLayerByTag(C::layerEntering), nullptr) << "the loading cover";
            seconds(0.2);
            EXPECT_EQ(customManager().getLayerByTag(C::layerEntering), nullptr);
        }
        customManager().removeLayerByTag(-2);
    }
}

TEST_F(ResultScreenTest, ALossShowsRetryAndCloseAndStopsTheMusic) {
    // Music is started and the recorded audio calls are then cleared, so the stop found below can
    // come only from the result.
    audioManager().playAudioByKey(AudioType::GameBack);
    audio->clear();
    layerEndVictory* r = openResult(false, 0, 4, 800);
    ASSERT_NE(r, nullptr);
    Node* panel = r->getChildByTag(layerEndVictory::PANEL_TAG);
    EXPECT_NE(panel->getChildByTag(layerEndVictory::RETRY_TAG), nullptr);
    EXPECT_NE(panel->getChildByTag(layerEndVictory::CLOSE_TAG), nullptr);
    EXPECT_EQ(panel->getChildByTag(layerEndVictory::NEXT_TAG), nullptr);
    EXPECT_FALSE(audio->callsOf("stopMusic").empty());
    seconds(3.0);
    // Three seconds would be enough for stars to land, and after a loss they must all stay hidden.
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(r->getChildByTag(i)->getChildByTag(layerEndVictory::STAR_TAG)->isVisible());
}

TEST_F(ResultScreenTest, TheOfferAfterALevelByItsNumber) {
    // The offer depends on the level number and comes only for the current level: level 4 opens
    // one when it is current, but not when the player is already at 9. The results are losses, so
    // the current level does not move on.
    struct Case {
        int level;
        int curLevel;
        const char* opens;  // the poster's kind, or "" for none
    } cases[] = {{6, 6, "3"}, {4, 4, "4"}, {4, 9, ""}, {2, 2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UserData().setCurLevel(c.curLevel);
        UserData().setCoinPackAtEnd(false);
        storeLevel(c.level, false, 0, 0);
        const long long diamonds = UserData().getDiamond();
        layerEndVictory* r = openResult(false, 0, c.level, 10);
        seconds(0.5);
        std::string opened;
        for (Node* n : running()->getChildren())
            if (auto* p = dynamic_cast<layerActivityPoster*>(n)) opened = std::to_string(p->getActivityType());
        EXPECT_EQ(opened, c.opens);
        // Showing the offer must not pay or charge anything.
        EXPECT_EQ(UserData().getDiamond(), diamonds);
        for (Node* n : std::vector<Node*>(running()->getChildren()))
            if (dynamic_cast<layerActivityPoster*>(n)) n->removeFromParent();
        r->removeFromParent();
        customManager().emptyLayerGray();
    }
}

// The sparkles and the stars' small lights take their places and scales from
// the game's generator, in a fixed order: the lights and the counted reward
// at some moments of an open result, and the generator's next draw after
// them, are pinned.
TEST_F(ResultScreenTest, TheLightsDrawTheSameNumbersInTheSameOrder) {
    // A hash of where every light is and how it shows, rounded to what is drawn.
    auto lights = [](layerEndVictory* r) {
        // Each value is mixed in by xor and multiplication, so the hash depends on the order of
        // the values as well as on the values.
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](double v) {
            // Two decimals are kept: 12.341 counts as 1234, and a smaller difference usually goes
            // unseen. Negative coordinates pass through a signed integer first, from which the
            // conversion to unsigned is well defined.
            h ^= static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * 100.0)));
            h *= 1099511628211ull;
        };
        auto add = [&mix](const Node* n) {
            mix(n->getPositionX());
            mix(n->getPositionY());
            mix(n->getScaleX());
            mix(n->getOpacity());
        };
        for (Node* n : r->getChildren())
            if (n->getLocalZOrder() == 1000) add(n);
        for (int i = 1; i <= 3; ++i)
            for (Node* n : r->getChildByTag(i)->getChildByTag(layerEndVictory::STAR_TAG)->getChildren())
                if (n->getLocalZOrder() == 1) add(n);
        // The labels are mixed in character by character, which pins how far the count-up has come
        // at that frame.
        for (const MyLabel* label : {r->coinScore, r->energy})
            for (char c : label->getString()) mix(c);
        return h;
    };
    // The stars land through their armature's event, as in the game.
    armatureManager().initArmatureSource();
    // Loading advances a step per call, and the empty loop drives it to the end before the result
    // opens.
    while (!armatureManager().loadArmatureSource()) {
    }
    // Level 2 is one for which the offer test expects no poster.
    UserData().setCurLevel(2);
    storeLevel(2, false, 0, 0);
    // Seeded directly before the opening, so draws made by the loading above don't shift the
    // sequence.
    Random::getInstance().seed(5);
    layerEndVictory* r = openResult(true, 3, 2, 4000);
    ASSERT_NE(r, nullptr);
    const struct {
        int frame;
        // The hashes hold for this seed, level, star count and score; changing any of these, or
        // the order of draws, changes them.
        uint64_t hash;
    } moments[] = {
        {1, 17826846171552323007ull},   {30, 6711001127939590040ull},   {60, 476243767687623573ull},
        {100, 11479984589250962220ull}, {150, 5402575468521186444ull},  {200, 9072938001825076774ull},
        {300, 13274539135829050722ull}, {450, 4131303964723345364ull}, {600, 16799445239014184727ull},
    };
    int at = 0;
    for (const auto& m : moments) {
        // The moments are counted from the opening, so only the difference is run: from frame 1 to
        // frame 30 it is 29 more.
        frames(m.frame - at);
        at = m.frame;
        EXPECT_EQ(lights(r), m.hash) << "frame " << m.frame;
    }
    for (int i = 1; i <= 3; ++i) {
        auto* star = dynamic_cast<starSprite*>(r->getChildByTag(i)->getChildByTag(layerEndVictory::STAR_TAG));
        ASSERT_NE(star, nullptr);
        EXPECT_TRUE(star->isShining()) << "star " << i;
    }
    // Shows that the count-up was really under way, so the labels in the hashes were not just
    // standing at zero.
    EXPECT_NE(r->coinScore->getString(), "0");
    // The generator's state depends on how many numbers were taken, so one draw more or less shows
    // here even if it left every light in place.
    EXPECT_EQ(Random::getInstance().next(), 17429629257323508994ull);
}

}  // namespace
}  // namespace vex::test
