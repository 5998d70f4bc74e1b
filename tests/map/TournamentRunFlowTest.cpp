// A whole tournament run, headless at the fixed step: from the main frame's
// tournament icon through the tournament's play button and the loading cover
// into board 1001, its tutorial closed by a tap, played by the level bot's
// player until the pool fills and the next board slides in, then on until
// the moves are used up; the out-of-moves offer declined, the run result,
// and the fish in the player record and on the local game server.
#include <functional>

#include "GreedyPlayer.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/define/ObsCollection.h"
#include "app/layers/layerAdventureEnd.h"
#include "app/layers/layerBackClip.h"
#include "app/layers/layerDungeons.h"
#include "app/layers/layerMainFrame.h"
#include "app/level/BackGround.h"
#include "app/level/TargetCounter.h"
#include "app/level/layerEndBuy.h"
#include "app/level/layerEntering.h"
#include "app/level/layerGuide.h"
#include "app/level/layerTarget.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/base/Random.h"
#include "engine/files/ConfigFile.h"
#include "engine/media/LabelAtlas.h"
#include "friendscreens/ScreensFixture.h"
#include "libs/layout/LayoutUtil.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using C = ConstantsManager;
using O = ObsCollection;
constexpr long long T0 = 1767000000;
constexpr uint64_t SEED = 11;
constexpr const char* KEY = "RunFlowKeyOfTwentyFive25x";
// The moves a filled pool adds.
constexpr int POOL_MOVES = 5;
// Board time after which the run counts as stuck.
constexpr int MAX_FRAMES = 60 * 60 * 20;

class TournamentRunFlowTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        DeviceClock::getInstance().setTime(static_cast<double>(T0));
        ConfigFile::instance().set(RandomFriendsManager::VERIFY_KEY_SETTING, KEY);
        ServerOptions options;
        options.dbPath = ":memory:";
        options.verifyKey = KEY;
        server = std::make_unique<GameServer>(options);
        server->setClock([] { return T0; });
        record().initAdventureTime(T0, T0 + 7 * 86400);
        UserData().setCurLevel(layerMainFrame::TOURNAMENT_LEVEL);
        record().addPlayTime(1);
        // The level's armatures, as the first scene's loading screen loads them.
        while (!armatureManager().loadArmatureSource()) {
        }
        Random::getInstance().seed(SEED);
    }
    static adventureInfo& record() { return UserData().getAdvInfo(); }
    static BackGround* level() { return dynamic_cast<BackGround*>(customManager().getLayerBackground()); }
    // A tap on the middle of a node's box.
    static void tapAt(Node* n) {
        ASSERT_NE(n, nullptr);
        const Size size = n->getContentSize();
        const Vec2 at = n->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        tap(at.x, at.y);
    }
    // Frames, answering the posts of each from the game server.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            deliver();
        }
    }
    bool stepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    static layerGuide* tutorial() {
        for (Node* c : running()->getChildren())
            if (auto* g = dynamic_cast<layerGuide*>(c))
                if (g->_enableClose) return g;
        return nullptr;
    }
    static bool waitsForSwap(BackGround* s) {
        LogicLayer* b = s->LogicLayer.get();
        if (!b || !b->isSettled() || probe(b)._gameState != GameState::start || !probe(b)._inputOn || s->state != BackGround::start)
            return false;
        for (Node* c : s->getChildren())
            if (dynamic_cast<layerTarget*>(c)) return false;
        return true;
    }
    static int fish(BackGround* s) {
        const TargetCounter::Entry* e = s->targets().find(O::fish);
        return e ? e->num : -1;
    }
    static bool overlayUp(BackGround* s) {
        for (Node* c : s->getChildren())
            if (dynamic_cast<layerBackClip*>(c)) return true;
        return false;
    }
};

TEST_F(TournamentRunFlowTest, ARunFromTheMainFrameToTheResultAndTheServer) {
    auto frame = layerMainFrame::create(true, 2);
    running()->addChild(frame.get());
    LayoutUtil::layoutParentCenter(frame.get());
    step(1);

    // The day's sign-in opens over a new main frame: the back key closes it.
    ASSERT_NE(customManager().getLayerByTag(C::layerSignin), nullptr);
    backKey();
    ASSERT_TRUE(stepUntil([] { return customManager().getLayerByTag(C::layerSignin) == nullptr; }, 120));
    // The tournament icon opens the tournament; play spends the chance.
    tapAt(frame->getChildByTag(layerMainFrame::TAG_DUNGEONS));
    ASSERT_TRUE(stepUntil([] { return customManager().getLayerByTag(C::layerDungeons) != nullptr; }, 60));
    step(30);
    auto* dungeons = dynamic_cast<layerDungeons*>(customManager().getLayerByTag(C::layerDungeons));
    ASSERT_NE(dungeons, nullptr);
    tapAt(dungeons->getChildByTag(layerDungeons::TAG_PLAY));
    ASSERT_TRUE(stepUntil([] { return customManager().getLayerByTag(C::layerDungeons) == nullptr; }, 60));
    EXPECT_EQ(record().getPlayTime(), 0) << "the chance is spent";
    EXPECT_NE(top<layerEntering>(), nullptr) << "the loading cover";

    // Through the cover into board 1001, whose tutorial a tap closes.
    ASSERT_TRUE(stepUntil([] { return level() && level()->LogicLayer; }, 600));
    BackGround* s = level();
    EXPECT_EQ(s->level, 1001);
    EXPECT_EQ(s->getMoveCount(), 28);
    ASSERT_TRUE(stepUntil([] { return tutorial() != nullptr; }, 600)) << "the guide level's tutorial";
    int tutorialTaps = 0;

    // Played by the bot's player: the pool fills, the next board slides in.
    GreedyPlayer player;
    RefPtr<LogicLayer> board = s->LogicLayer;
    int changes = 0;
    int movesBefore = 0, fishBefore = 0;
    bool offered = false;
    for (int i = 0; i < MAX_FRAMES && !offered; ++i) {
        if (tutorial()) {
            ++tutorialTaps;
            tap(10.f, 10.f);
            deliver();
            continue;
        }
        movesBefore = s->getMoveCount();
        fishBefore = fish(s);
        step();
        ASSERT_EQ(level(), s);
        if (s->LogicLayer && s->LogicLayer != board) {
            ++changes;
            board = s->LogicLayer;
            if (changes == 1) {
                SCOPED_TRACE("the first board change");
                EXPECT_TRUE(overlayUp(s)) << "the board-change overlay";
                EXPECT_EQ(s->level, 1002);
                EXPECT_EQ(s->getMoveCount(), movesBefore) << "the moves go on";
                EXPECT_EQ(s->getMoveCount(), 28 + POOL_MOVES - s->moveUsed) << "five moves for the pool";
                EXPECT_GE(fish(s), fishBefore) << "the fish go on";
                EXPECT_GT(fish(s), 0);
            }
        }
        if (!s->LogicLayer) continue;
        if (probe(s->LogicLayer)._gameState == GameState::waitEndBuy) {
            offered = stepUntil([] { return customManager().getLayerByTag(C::layerEndBuy) != nullptr; }, 120);
            break;
        }
        if (!waitsForSwap(s)) continue;
        auto swap = player.choose(*s->LogicLayer, s->targets());
        if (swap) { ASSERT_TRUE(s->LogicLayer->trySwap(swap->first, swap->second)); }
    }
    EXPECT_GE(tutorialTaps, 1);
    ASSERT_GE(changes, 1) << "board 1001 was not filled within its moves on seed " << SEED;
    ASSERT_TRUE(offered) << "the run did not run out of moves";
    EXPECT_EQ(s->getMoveCount(), 0);
    const int fishAtOffer = fish(s);
    ASSERT_GT(fishAtOffer, 0);

    // The offer declined: the run result credits the fish.
    auto* offer = dynamic_cast<layerEndBuy*>(customManager().getLayerByTag(C::layerEndBuy));
    ASSERT_NE(offer, nullptr);
    step(30);
    // Short of diamonds, the diamond pack is offered over it: the back key closes that.
    auto poster = [] {
        for (Node* c : running()->getChildren())
            if (std::string(c->typeName()) == "layerActivityPoster") return true;
        return false;
    };
    ASSERT_LT(UserData().getDiamond(), BackGround::DIAMOND_PACK_BELOW);
    ASSERT_TRUE(poster());
    backKey();
    ASSERT_TRUE(stepUntil([&] { return !poster(); }, 120));
    EXPECT_EQ(customManager().getLayerByTag(C::layerEndBuy), offer) << "the back key passes the offer by";
    tapAt(offer->getChildByTag(layerEndBuy::PANEL_TAG)->getChildByTag(layerEndBuy::CLOSE_TAG));
    // The specials left on the board go off first, and may collect more fish.
    ASSERT_TRUE(stepUntil([this] { return top<layerAdventureEnd>() != nullptr; }, 60 * 120));
    layerAdventureEnd* result = top<layerAdventureEnd>();
    const int collected = fish(s);
    EXPECT_GE(collected, fishAtOffer);
    EXPECT_EQ(dynamic_cast<LabelAtlas*>(result->getChildByTag(layerAdventureEnd::TAG_FISH))->getString(),
              std::to_string(collected));
    EXPECT_EQ(record().getTotalNum(), collected);
    EXPECT_EQ(record().getTodayNum(), collected);

    step(5);
    const auto uploads = postsTo("glimscore.php");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].fields.at("score"), std::to_string(collected));
    const std::string id = UserData().getId();
    EXPECT_EQ(uploads[0].fields.at("verify"),
              GameServer::verifyString(std::to_string(collected), Util::getGamePackageName(), id, KEY))
        << "signed with the settings' key";
    server->withStore(
        [&](GameStore& store) { EXPECT_EQ(store.fish(id, GameServer::weekStart(T0)), collected) << "verified"; });
}

}  // namespace
}  // namespace vex::test
