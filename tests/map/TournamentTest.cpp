// The tournament screen, its ladders, fish board, offer, help pages and the
// run result, headless over the main frame.
#include "map/MapFixture.h"

#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/DataManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/ScrollBar.h"
#include "app/define/ToolType.h"
#include "app/layers/DungeonLadder.h"
#include "app/layers/layerAdventureEnd.h"
#include "app/layers/layerBackClip.h"
#include "app/layers/layerDunDes.h"
#include "app/layers/layerDunPop.h"
#include "app/layers/layerDungeons.h"
#include "app/level/layerEntering.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/LabelAtlas.h"
#include "libs/analytics/AnalyticsSink.h"
#include "libs/analytics/EventTracker.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"
#include "app/layers/layerGrey.h"

namespace vex::test {
namespace {

using C = ConstantsManager;
using L = DungeonLadder;
// A fixed start in seconds. The device clock and the tournament window are both set from it, so
// the remaining time shown does not hinge on the real date.
constexpr long long T0 = 1767000000;

// Opens the tournament and its popups, works them by direct calls and the back key, and checks
// what reaches the player record, the user data and the analytics sink. SetUp sets the clock and
// the tournament window before a test opens a screen, because the screens show values from both.
// The sink belongs to the fixture but is handed out as a plain pointer, so it must be detached
// before the fixture ends. The ladder tests need none of this and check the step rules alone.
class TournamentTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        DeviceClock::getInstance().setTime(static_cast<double>(T0));
        // Seven days of 86400 seconds, which TimeLeftTexts expects to see on the screen as 7 days.
        record().initAdventureTime(T0, T0 + 7 * 86400);
        ENABLE_EVENT_TRACKER = true;
        // PlayButtonFormAndRoad calls SetUp again for each of its rows on the same fixture object,
        // so old calls have to be cleared here.
        sink.calls.clear();
        EventTracker::setNativeSink(&sink);
    }
    void TearDown() override {
        // The sink pointer and the tracker flag are global. Left set, they would carry over into
        // the next test, when this sink no longer exists.
        EventTracker::setNativeSink(nullptr);
        ENABLE_EVENT_TRACKER = false;
        MapTest::TearDown();
    }
    static adventureInfo& record() { return UserData().getAdvInfo(); }
    // Null once the screen has left, which the tests read as closed or gone to the level.
    static layerDungeons* screen() {
        return dynamic_cast<layerDungeons*>(customManager().getLayerByTag(C::layerDungeons));
    }
    layerDungeons* open() {
        customManager().addLayerDungeons();
        seconds(0.5);
        return screen();
    }
    // Ordinary starts on the tournament day.
    static void starts(int n) {
        // The third start of a day grants two chances, so after starts(3) getPlayTime() is 2
        // higher, before any addPlayTime() of the test.
        for (int i = 0; i < n; ++i) record().addOneDayTime();
    }
    static std::vector<std::string> texts(Node* root) {
        std::vector<std::string> out;
        // A std::function, because the lambda has to call itself by name. Nodes without text give
        // null and are skipped, but their children are still visited.
        std::function<void(Node*)> walk = [&](Node* n) {
            if (const std::string* t = n->dumpText()) out.push_back(*t);
            for (Node* c : n->getChildren()) walk(c);
        };
        walk(root);
        return out;
    }
    // Compares whole texts, so asking for 2 does not match a label that reads 2/3.
    static bool shows(Node* root, const std::string& text) {
        for (const auto& t : texts(root))
            if (t == text) return true;
        return false;
    }
    // With an empty arg each call of the method counts; otherwise one of its arguments must equal
    // arg in full. The condition is a bool and adds 0 or 1.
    int logged(const std::string& method, const std::string& arg = "") const {
        int n = 0;
        for (const auto& c : sink.calls)
            n += c.method == method && (arg.empty() || std::find(c.args.begin(), c.args.end(), arg) != c.args.end());
        return n;
    }
    RecordingAnalyticsSink sink;
};

TEST(DungeonLadderTest, StepsAtAndAboveEachThreshold) {
    // Odd steps wait for a threshold and even steps are ready to claim. The threshold must be
    // passed, not just met: with no claim 80 fish stay at step 1 and 81 reach step 2. After one
    // claim the limit is 120, so 121 gives step 4. Two claims end the day at step 5, and a larger
    // claim count stays there.
    const struct {
        int claims;
        long long best;
        int step;
    } daily[] = {{0, 0, 1}, {0, 80, 1}, {0, 81, 2}, {1, 120, 3}, {1, 121, 4}, {2, 500, 5}, {7, 500, 5}};
    for (const auto& c : daily) EXPECT_EQ(L::dailyStep(c.claims, c.best), c.step) << c.claims << " " << c.best;
    // The step is 2 * claims + 1, and one more when the total is above the tier's threshold. One
    // claim and 800 fish give 3, and 800 > 700 makes it 4; two claims and exactly 1200 stay at 5.
    // Without a claim 800 fish still give step 2, so tiers are not jumped. Five claims end the
    // ladder at 11.
    const struct {
        int claims;
        long long total;
        int step;
    } weekly[] = {{0, 300, 1}, {0, 301, 2}, {0, 800, 2}, {1, 800, 4}, {2, 1200, 5}, {4, 2501, 10}, {5, 9999, 11}};
    for (const auto& c : weekly) EXPECT_EQ(L::weeklyStep(c.claims, c.total), c.step) << c.claims << " " << c.total;
}

TEST(DungeonLadderTest, RequirementsAndIconsByStep) {
    // The waiting step and the claimable step of a tier share one requirement, hence the pairs.
    // The fifth daily step shows 80 again, the first requirement of the next day, while the last
    // weekly step keeps 2500 because no tier follows.
    const int dailyNeed[] = {80, 80, 120, 120, 80};
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(L::getRequire(L::DAILY, s), dailyNeed[s - 1]) << s;
    const int weeklyNeed[] = {300, 300, 700, 700, 1200, 1200, 1800, 1800, 2500, 2500, 2500};
    for (int s = 1; s <= 11; ++s) EXPECT_EQ(L::getRequire(L::WEEKLY, s), weeklyNeed[s - 1]) << s;
    EXPECT_EQ(L::getBonusSprite(L::DAILY, 5), ResourceName::MAINCOIN);
    EXPECT_EQ(L::getBonusSprite(L::DAILY, 4), ResourceName::FORCEREMOVE);
    EXPECT_EQ(L::getBonusSprite(L::WEEKLY, 8), ResourceName::DUNBOX1);
    EXPECT_EQ(L::getBonusSprite(L::WEEKLY, 9), ResourceName::DUNBOX2);
    EXPECT_EQ(L::getBonusSprite(L::WEEKLY, 11), ResourceName::DUNBOX2OPEN);
}

TEST_F(TournamentTest, TimeLeftTexts) {
    // From 86400 seconds on only whole days are shown, rounded down: 172799 is a second short of
    // two days and reads as 1. Below that comes the clock form: 3725 = 3600 + 2 * 60 + 5 gives
    // 01:02:05. Negative times read as zero.
    const struct {
        long long t;
        const char* text;
    } cases[] = {{86400, "1天后结束"},         {172799, "1天后结束"},        {86399, "23:59:59后结束"},
                 {3725, "01:02:05后结束"},     {0, "00:00:00后结束"},        {-5, "00:00:00后结束"}};
    for (const auto& c : cases) EXPECT_EQ(layerDungeons::remainText(c.t), c.text) << c.t;

    layerDungeons* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(shows(s, "7天后结束"));
    // Thirty seconds past the end. The screen is already open, so it must renew its text by itself
    // within one frame.
    DeviceClock::getInstance().setTime(static_cast<double>(T0 + 7 * 86400 + 30));
    frames(1);
    EXPECT_TRUE(shows(s, "00:00:00后结束")) << "a passed end reads as zero";
}

TEST_F(TournamentTest, PlayButtonFormAndRoad) {
    // In the second row 500 diamonds make no difference: after two starts the offer opens and
    // nothing is paid. In the third row the starts grant two chances, the run spends one, and the
    // 100 diamonds stay.
    const struct {
        int chances, starts, diamonds;
        bool priceForm;
        const char* road;  // "run", "offer", "pack"
        int chancesAfter, diamondsAfter, startEvents;
    } cases[] = {
        {0, 0, 0, false, "offer", 0, 0, 0},      {0, 2, 500, false, "offer", 0, 500, 0},
        {0, 3, 100, false, "run", 1, 100, 1},     {2, 0, 0, false, "run", 1, 0, 1},
    };
    // The third start of the day gives two chances.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.road) + " " + std::to_string(c.chances) + "/" + std::to_string(c.starts));
        // Gives each row a fresh record, user data and call log. GoogleTest has already called
        // SetUp, so TearDown comes first, and the last SetUp is then matched by GoogleTest's own
        // TearDown.
        TearDown();
        SetUp();
        openFrame(1);
        starts(c.starts);
        record().addPlayTime(c.chances);
        UserData().setDiamond(c.diamonds);
        layerDungeons* s = open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->isPriceForm(), c.priceForm && record().getPlayTime() == 0);
        s->playTap();
        frames(1);
        EXPECT_EQ(record().getPlayTime(), c.chancesAfter);
        EXPECT_EQ(UserData().getDiamond(), c.diamondsAfter);
        const bool run = std::string(c.road) == "run";
        EXPECT_EQ(screen() == nullptr, run);
        // A screen that is gone could also have been closed, so the level set for loading is
        // checked too: it tells a started run from a plain close.
        EXPECT_EQ(armatureManager().getLevel() == layerDungeons::TOURNAMENT_LEVEL, run);
        EXPECT_EQ(top<layerDunPop>() != nullptr, std::string(c.road) == "offer");
        EXPECT_EQ(logged("startLevel"), c.startEvents);
    }
}

TEST_F(TournamentTest, PriceFormBuysARunOrOpensThePack) {
    starts(3);
    // The three starts granted 2 chances, and 2 - 2 = 0 with the starts done is the state that
    // shows the price. With a chance left the button would start a run without payment.
    record().addPlayTime(-2);  // the starts' chances already played
    // 100 diamonds cover the price of 80 and leave 20, while 10 do not. The record is shared by
    // both passes: the bought run leaves no chance behind, so the second pass meets the price form
    // again.
    for (long long diamonds : {100LL, 10LL}) {
        SCOPED_TRACE(diamonds);
        openFrame(1);  // a bought run leaves for its level
        UserData().setDiamond(diamonds);
        layerDungeons* s = open();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->isPriceForm());
        EXPECT_TRUE(shows(s, "80"));
        s->playTap();
        frames(1);
        if (diamonds >= 80) {
            EXPECT_EQ(UserData().getDiamond(), diamonds - 80);
            EXPECT_EQ(screen(), nullptr);
            EXPECT_EQ(armatureManager().getLevel(), layerDungeons::TOURNAMENT_LEVEL);
            EXPECT_EQ(logged("startLevel"), 0) << "a bought run sends no start event";
            // Takes back the level set by the bought run before the next pass builds a new frame.
            armatureManager().setLevel(-1);
        } else {
            // When the diamonds fall short nothing is deducted, and the tournament stays open
            // along with the pack.
            EXPECT_EQ(UserData().getDiamond(), diamonds);
            EXPECT_NE(screenOfType("layerActivityPoster"), nullptr);
            EXPECT_NE(screen(), nullptr);
        }
    }
}

TEST_F(TournamentTest, ChanceBadge) {
    openFrame(1);
    record().addPlayTime(2);
    layerDungeons* s = open();
    // Finds the badge by its place in the tree: the last child of the button's first child, and in
    // it the digits with tag 1. A node added after the badge, or ahead of that first child, would
    // lead this lookup astray.
    auto* badgeDigits = dynamic_cast<LabelAtlas*>(s->getChildByTag(layerDungeons::TAG_PLAY)
                                                      ->getChildren()[0]
                                                      ->getChildren().back()
                                                      ->getChildByTag(1));
    ASSERT_NE(badgeDigits, nullptr);
    EXPECT_EQ(badgeDigits->getString(), "2");
}

TEST_F(TournamentTest, ClosingOverTheMainFrameSlidesOutOnce) {
    openFrame(1);
    layerDungeons* s = open();
    ASSERT_NE(s, nullptr);
    const float width = Director::getInstance()->getVisibleSize().width;
    // The half second in open() is enough for the slide in, so the screen already rests at the
    // centre.
    EXPECT_NEAR(s->getPositionX(), width / 2, 1e-3);
    ASSERT_NE(customManager().getLayerGray(), nullptr);
    backKey();
    backKey();  // a second press while it slides changes nothing
    EXPECT_TRUE(s->isClosing());
    seconds(0.5);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr) << "the curtain lowered once";
    EXPECT_NE(customManager().getLayerByTag(C::layerMainFrame), nullptr);
}

TEST_F(TournamentTest, ClosingWithoutAMainFrameBuildsOneAtTheCurrentLevel) {
    progress(40);
    layerDungeons* s = open();
    ASSERT_NE(s, nullptr);
    // Kept to compare addresses: with no main frame below, closing goes to a new scene instead of
    // just taking the screen away.
    Scene* before = running();
    s->closeLayer();
    frames(1);
    EXPECT_NE(top<layerEntering>(), nullptr) << "the loading cover first";
    seconds(0.5);
    ASSERT_NE(running(), before);
    auto* frame = dynamic_cast<layerMainFrame*>(customManager().getLayerByTag(C::layerMainFrame));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->map, nullptr);
    // The new frame has to open on the map that holds the player's level 40, located there, and
    // without travelling on to the next level.
    EXPECT_EQ(frame->map->getMapType(), 3);
    EXPECT_EQ(mapChangeModel().getLocateLevel(), 40);
    EXPECT_FALSE(mapChangeModel().isMoveToNextEnabled());
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(TournamentTest, DailyClaimsCreditAndAreKeptWhenClosedAtOnce) {
    openFrame(1);
    // 130 fish pass both daily thresholds, 80 and 120, but tiers are claimed one at a time, so the
    // ladder begins at step 2. The first claim then goes straight to step 4, since step 3 would
    // only wait for more than 120.
    record().addCollect(130);
    const long long coins = UserData().getCoin();
    layerDungeons* s = open();
    EXPECT_EQ(s->dailyStep, 2);
    s->touchDailyBonus();
    EXPECT_EQ(UserData().getCoin(), coins + 500) << "credited at the tap";
    EXPECT_EQ(record().getTodayState(), 1);
    EXPECT_EQ(s->dailyStep, 4) << "the best already passes 120";
    EXPECT_EQ(logged("onEvent", "dailyBonus-1"), 1);
    // The coins and the claim are booked at the tap and not when the animation ends. Booked later,
    // they could be lost by closing the screen at this moment.
    s->closeLayer();  // during the animation
    seconds(1.0);
    // Saving comes before the look at _oneDayBonus, so the claim is checked in the record's data
    // as it stands after a save.
    dataManager().saveData();
    EXPECT_EQ(record().getData()["_oneDayBonus"], 1);

    s = open();
    EXPECT_EQ(s->dailyStep, 4);
    const int limited = UserData().getLimitToolNum(ToolType::forceremove);
    s->touchDailyBonus();
    seconds(1.0);
    EXPECT_EQ(UserData().getLimitToolNum(ToolType::forceremove), limited + 1);
    EXPECT_EQ(s->dailyStep, 5);
    EXPECT_TRUE(shows(s, "明天"));
    EXPECT_EQ(s->requireText(L::DAILY), "收集         x80");
    // Step 5 has nothing to claim, so the tap must leave the count at two.
    s->touchDailyBonus();  // nothing more today
    EXPECT_EQ(record().getTodayState(), 2);
}

TEST_F(TournamentTest, WeeklyClaimPaysTheTierAndSkipsAPassedStep) {
    openFrame(1);
    // 800 is above both 300 and 700, so the first claim moves the ladder from step 2 to step 4 and
    // never rests on the waiting step 3.
    record().addCollect(800);
    const long long coins = UserData().getCoin();
    const int heart = UserData().getHeart();
    layerDungeons* s = open();
    EXPECT_EQ(s->weeklyStep, 2);
    s->touchWeeklyBonus();
    EXPECT_EQ(UserData().getCoin(), coins + 1500);
    EXPECT_EQ(UserData().getHeart(), heart + 10);
    EXPECT_EQ(s->weeklyStep, 4);
    EXPECT_EQ(logged("onEvent", "weeklyBonus-1"), 1);
    // weeklyStep moves on at the tap, while shownStep is the tier on view. It is read after the
    // claim's animation has had time to end, when isClaiming() must be off again.
    seconds(1.5);
    EXPECT_EQ(s->shownStep, 4);
    EXPECT_FALSE(s->isClaiming());
}

TEST_F(TournamentTest, UnlimitedEnergySkipsOnlyTheEnergy) {
    openFrame(1);
    // 301 is the smallest total that makes the first weekly tier claimable. That tier pays 1500
    // coins and 10 hearts; with unlimited energy only the coins may arrive.
    record().addCollect(301);
    UserData().setUnlimit(true);
    ASSERT_TRUE(UserData().isUnlimit());
    const long long coins = UserData().getCoin();
    const int heart = UserData().getHeart();
    layerDungeons* s = open();
    s->touchWeeklyBonus();
    EXPECT_EQ(UserData().getHeart(), heart);
    EXPECT_EQ(UserData().getCoin(), coins + 1500);
}

TEST_F(TournamentTest, BrowsingTheWeeklyTiers) {
    openFrame(1);
    record().addCollect(301);
    layerDungeons* s = open();
    ASSERT_EQ(s->weeklyStep, 2);
    // From the player's own step 2, browsing right shows the waiting step of each later tier. The
    // second 9 shows that the last tier is the end: another press leaves it in place.
    for (int expected : {3, 5, 7, 9, 9}) {
        s->browseRight();
        seconds(0.3);
        EXPECT_EQ(s->shownStep, expected);
    }
    EXPECT_EQ(s->requireText(L::WEEKLY), "收集         x2500");
    // Going back ends at the player's real step 2, not at the odd step 1 of the same tier, and a
    // further press stays there.
    for (int expected : {7, 5, 3, 2, 2}) {
        s->browseLeft();
        seconds(0.3);
        EXPECT_EQ(s->shownStep, expected);
    }
    EXPECT_EQ(s->requireText(L::WEEKLY), "收集         x300");
}

TEST_F(TournamentTest, WeeklyDetailCountsTheFishStillNeeded) {
    openFrame(1);
    record().addCollect(650);
    // Books the first weekly claim in the record without going through the screen. One claim gives
    // step 3, since 650 is not above 700, and 700 - 650 = 50 is the number the detail must show.
    record().acceptTotal();
    layerDungeons* s = open();
    ASSERT_EQ(s->weeklyStep, 3);
    // At a waiting step there is nothing to claim, so the same tap opens the detail, and the next
    // one closes it.
    s->touchWeeklyBonus();
    ASSERT_TRUE(s->isDetailOpen());
    Node* detail = s->getChildByTag(layerDungeons::TAG_DETAIL);
    EXPECT_TRUE(shows(detail, "还需要收集 50 条鱼"));
    EXPECT_TRUE(shows(detail, "x15"));
    EXPECT_TRUE(shows(detail, "x1"));
    s->touchWeeklyBonus();
    EXPECT_FALSE(s->isDetailOpen());
}

TEST_F(TournamentTest, FishBoardOrderOwnRowAndMedals) {
    openFrame(1);
    auto a = addFriend("a", "Ann", 30);
    auto b = addFriend("b", "Bob", 55);
    auto c = addFriend("c", "Cat", 10);
    auto d = addFriend("d", "Dan", 10);
    for (auto& [p, level] : {std::pair{a, 30}, {b, 55}, {c, 10}, {d, 10}}) p->setGameLevel(level);
    // Ann and Bob tie at 40, and level 55 against 30 puts Bob first. The player's own 20 comes
    // third, then Dan with 5. Cat has no fish but still gets a row, the last one.
    a->setFishNum(40);
    b->setFishNum(40);
    c->setFishNum(0);  // missing from the reply
    d->setFishNum(5);
    UserData().getFacebookInfo().setFishNum(20);
    layerDungeons* s = open();
    ASSERT_TRUE(s->scroll()->items().empty()) << "no reply: the board stays empty";
    // No server answers in this test, so the rows are built by hand from the numbers set above.
    s->fillBoard();
    const auto& rows = s->scroll()->items();
    ASSERT_EQ(rows.size(), 5u);
    const long long fish[] = {40, 40, 20, 5, 0};
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* row = dynamic_cast<infoSprite*>(rows[i]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->rank(), static_cast<int>(i) + 1);
        EXPECT_EQ(row->fish(), fish[i]);
    }
    EXPECT_TRUE(shows(rows[0], "Bob")) << "the higher level first among equals";
    EXPECT_TRUE(dynamic_cast<infoSprite*>(rows[2])->isOwn());
    EXPECT_TRUE(shows(rows[2], "我"));
    EXPECT_TRUE(shows(rows[3], "4")) << "rank 4 as a number";
    EXPECT_FALSE(shows(rows[2], "3")) << "ranks 1 to 3 show medals";
}

TEST_F(TournamentTest, OfferCountsStartsAndBuysOnce) {
    openFrame(1);
    // One start short of the three that grant chances, so the tap on play leads to the offer,
    // which counts 2/3.
    starts(2);
    UserData().setDiamond(200);
    layerDungeons* s = open();
    s->playTap();
    seconds(0.6);
    layerDunPop* offer = top<layerDunPop>();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(shows(offer, "2/3"));
    // Both calls come before a frame can pass, while the offer is still there. 200 - 80 = 120
    // diamonds and a single chance show that only the first one counted.
    offer->buy();
    offer->buy();
    EXPECT_EQ(UserData().getDiamond(), 120);
    EXPECT_EQ(record().getPlayTime(), 1);
    EXPECT_EQ(logged("buy", "80"), 1) << "the price paid is logged";
    seconds(1.0);
    EXPECT_EQ(top<layerDunPop>(), nullptr);
    EXPECT_TRUE(shows(s->getChildByTag(layerDungeons::TAG_PLAY), "1")) << "the badge shows the bought chance";
    // The offer lies above the tournament and may take back only its own share of the curtain when
    // it leaves.
    ASSERT_NE(customManager().getLayerGray(), nullptr) << "the tournament's curtain stays";
}

TEST_F(TournamentTest, OfferWithoutDiamondsOpensThePack) {
    openFrame(1);
    UserData().setDiamond(10);
    layerDungeons* s = open();
    s->playTap();
    seconds(0.6);
    layerDunPop* offer = top<layerDunPop>();
    ASSERT_NE(offer, nullptr);
    // 10 diamonds do not reach the price of 80, so nothing is taken and no chance is added. The
    // offer stays open and is still there once the pack is closed.
    offer->buy();
    EXPECT_EQ(UserData().getDiamond(), 10);
    EXPECT_EQ(record().getPlayTime(), 0);
    EXPECT_NE(screenOfType("layerActivityPoster"), nullptr);
    EXPECT_EQ(top<layerDunPop>(), offer);
}

TEST_F(TournamentTest, StartNowClosesTheTournament) {
    openFrame(1);
    layerDungeons* s = open();
    s->playTap();
    seconds(0.6);
    top<layerDunPop>()->startNow();
    EXPECT_EQ(top<layerDunPop>(), nullptr);
    EXPECT_TRUE(s->isClosing());
    seconds(0.5);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

TEST_F(TournamentTest, HelpPagesTurnRelativeAndLeaveTheCurtain) {
    openFrame(1);
    open();
    // The help pages are opened over the tournament, so the curtain's height is noted first. The
    // check at the end proves that it is back at this height and not merely still present.
    const int curtainZ = customManager().getLayerGray()->getLocalZOrder();
    customManager().addLayerDunDes();
    seconds(0.6);
    layerDunDes* help = top<layerDunDes>();
    ASSERT_NE(help, nullptr);
    // The resting place of page 1, from which the later positions are measured. PAGE_STEP is in
    // design units and has to be scaled to the screen.
    const float start = help->pages()->getPositionX();
    const float step = layerDunDes::PAGE_STEP * static_cast<float>(Screen::getScaleRatio());
    help->prevPage();  // nothing on page 1
    seconds(0.6);
    EXPECT_FLOAT_EQ(help->pages()->getPositionX(), start);
    help->nextPage();
    EXPECT_EQ(help->page(), 2);
    EXPECT_TRUE(shows(help, "2/2"));
    seconds(0.6);
    EXPECT_NEAR(help->pages()->getPositionX(), start - step, 1e-3);
    // One check covers both calls: had this one moved the pages a step further, prevPage() would
    // bring them back only to start - step.
    help->nextPage();  // nothing on page 2
    help->prevPage();
    seconds(0.6);
    EXPECT_NEAR(help->pages()->getPositionX(), start, 1e-3);
    help->nextPage();
    seconds(0.2);
    // After 0.2 of the 0.5 seconds the pages stand between their two places. A full step back from
    // there would end to the right of start, so the check shows that an interrupted turn still
    // comes to rest on page 1.
    help->prevPage();  // within the half second: sent back at once
    seconds(0.6);
    EXPECT_NEAR(help->pages()->getPositionX(), start, 1e-3);
    EXPECT_EQ(help->page(), 1);
    backKey();
    seconds(0.6);
    EXPECT_EQ(top<layerDunDes>(), nullptr);
    ASSERT_NE(customManager().getLayerGray(), nullptr);
    EXPECT_EQ(customManager().getLayerGray()->getLocalZOrder(), curtainZ);
}

TEST_F(TournamentTest, RunResultCountsTheFishAtOnceAndKeepsTheBackKey) {
    const struct {
        int fish, stars, coins;
        const char* bucket;
    } cases[] = {{95, 2, 150, "fish:80-100"}, {0, 0, 0, "fish:50-79"}};
    // The rows share one record, so the second runs on what the first left. Its 0 fish add nothing
    // to the total and leave today's number at 95, which is why 95 is expected both times.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fish);
        const long long total = record().getTotalNum();
        int oks = 0;
        customManager().addLayerAdventureEnd(c.stars, 1234, c.fish, c.coins, [&oks] { ++oks; });
        layerAdventureEnd* result = top<layerAdventureEnd>();
        ASSERT_NE(result, nullptr);
        // Checked before confirm() and before any frame runs: building the result already credits
        // the fish, so a player who leaves here keeps them.
        EXPECT_EQ(record().getTotalNum(), total + c.fish);
        EXPECT_EQ(record().getTodayNum(), 95);
        EXPECT_EQ(UserData().getFacebookInfo().getFishNum(), total + c.fish);
        EXPECT_EQ(logged("onEvent", c.bucket), 1);
        EXPECT_EQ(dynamic_cast<LabelAtlas*>(result->getChildByTag(layerAdventureEnd::TAG_FISH))->getString(),
                  std::to_string(c.fish));
        EXPECT_EQ(dynamic_cast<LabelAtlas*>(result->getChildByTag(layerAdventureEnd::TAG_COINS))->getString(),
                  std::to_string(c.coins));
        EXPECT_TRUE(shows(result, "分数:  1234"));
        backKey();
        frames(2);
        EXPECT_EQ(top<layerAdventureEnd>(), result) << "the back key stops at the result";
        // The first confirm() takes the result off the scene. Without this reference the second
        // call could reach a destroyed object.
        RefPtr<layerAdventureEnd> held(result);  // a second OK on the same screen
        held->confirm();
        held->confirm();
        EXPECT_EQ(oks, 1);
        EXPECT_EQ(top<layerAdventureEnd>(), nullptr);
        // confirm() leaves the curtain up, so it is lowered here before the next row opens its own
        // result.
        customManager().decLayerGray();
    }
}

TEST_F(TournamentTest, RunResultStarsLandEveryZeroPointSixSeconds) {
    customManager().addLayerAdventureEnd(3, 10, 1, 300);
    layerAdventureEnd* result = top<layerAdventureEnd>();
    // The nodes tagged 1 to 3 are the star places. The star itself is a child of its place and
    // becomes visible when it lands.
    auto starShown = [result](int i) { return result->getChildByTag(i)->getChildByTag(layerAdventureEnd::STAR_TAG)->isVisible(); };
    // One frame is enough for the first star. Each stage pairs a star that has landed with one
    // that has not, so stars that appear all together would fail.
    frames(1);
    EXPECT_TRUE(starShown(1));
    EXPECT_FALSE(starShown(2));
    seconds(0.6);
    EXPECT_TRUE(starShown(2));
    EXPECT_FALSE(starShown(3));
    seconds(0.6);
    EXPECT_TRUE(starShown(3));
}

TEST_F(TournamentTest, BoardChangeOverlayHidesAllButTheWindow) {
    auto overlay = layerBackClip::create();
    ASSERT_NE(overlay->clip(), nullptr);
    // Inverted clipping draws the content everywhere except inside the stencil, so the board shows
    // through the stencil's square and the rest is covered.
    EXPECT_TRUE(overlay->clip()->isInverted());
    Node* stencil = overlay->clip()->getStencil();
    ASSERT_NE(stencil, nullptr);
    EXPECT_FLOAT_EQ(stencil->getContentSize().width, layerBackClip::WINDOW);
    EXPECT_FLOAT_EQ(stencil->getContentSize().height, layerBackClip::WINDOW);
    const Size visible = Director::getInstance()->getVisibleSize();
    const Rect box = stencil->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMidX(), visible.width / 2);
    EXPECT_FLOAT_EQ(box.getMidY(), visible.height / 2);
    EXPECT_FALSE(overlay->onKeyBackClicked());
}

}  // namespace
}  // namespace vex::test
