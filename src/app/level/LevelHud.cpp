/*
 * Builds the level screen's top bar and keeps the moves, score and stars it shows. Matches queue
 * pop-ups, a later flush shows them, and only then are their points added to the score, which in
 * turn moves the arc, lights stars and feeds the target counter. The bar's parts are held as plain
 * pointers and belong to the node tree, so most methods test them for null and work before the bar
 * is built. Pop-up labels live in a pool shared by all instances.
 */
#include "app/level/LevelHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AppGlobals.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/MyProgressBar.h"
#include "app/MyTool/NodeButton.h"
#include "app/define/ObsCollection.h"
#include "app/level/BackGround.h"
#include "app/level/TargetCounter.h"
#include "engine/core/action/ActionEase.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/media/LabelAtlas.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
constexpr float TEXT_SIZE = 22.f;

RefPtr<MyLabel> text(const std::string& s) {
    RefPtr<MyLabel> label = MyLabel::create(s, "", TEXT_SIZE);
    label->setColor(TEXT_COLOUR);
    return label;
}
}  // namespace

void LevelHud::initTop() {
    // A second call changes nothing, so the pointers set below stay valid for the bar already in
    // place.
    if (topBar) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    RefPtr<Scale9Sprite> bar = Scale9Sprite::create(ResourceName::TOPBACKBAR, Rect(160, 0, 100, 150));
    bar->setPreferredSize(Size(visible.width, pts(150)));
    bar->setAnchorPoint(Vec2(0.5f, 1.f));
    bar->setPosition(Vec2(visible.width / 2, visible.height));
    _screen.addChild(bar.get(), 5);
    topBar = bar.get();

    RefPtr<Sprite> highlight = Sprite::create(ResourceName::PURPLEBARHIGHLIGHT);
    topBar->addChild(highlight.get(), 2);
    LayoutUtil::layoutParentTopLeft(highlight.get());

    // The score ring sits in the bar's top left corner, centred 50 to the
    // right of the corner and 31 below the top edge. Only the part from 45 %
    // to 82 % of the ring counter-clockwise from the top is drawn, from the
    // lower left, under the corner and up its right side: both displays are
    // turned so that their fill starts at 45 %, and a dim copy under the arc
    // shows the part still to fill. The ring's other part would run off the
    // screen's corner and past the caption.
    const float arcScale = ART_SCALE * static_cast<float>(Screen::getScaleRatio());
    // One percent of the ring is 3.6 degrees, so the start at 45 percent is a turn of -162
    // degrees. The fill then runs from 0 to 37, the difference between 82 and 45.
    const float turn = -3.6f * ARC_START;
    RefPtr<Sprite> trackSprite = Sprite::create(ResourceName::PURPLEPROGRESSBAR);
    RefPtr<ProgressTimer> track = ProgressTimer::create(trackSprite.get());
    track->setType(ProgressTimer::Type::Radial);
    track->setReverseDirection(true);
    track->setPercentage(ARC_END - ARC_START);
    track->setScale(arcScale);
    track->setRotation(turn);
    track->setColor(Color3B(90, 80, 110));
    track->setOpacity(150);
    topBar->addChild(track.get(), 1);

    RefPtr<Sprite> arcSprite = Sprite::create(ResourceName::PURPLEPROGRESSBAR);
    RefPtr<MyProgressBar> arc = MyProgressBar::create(arcSprite.get());
    arc->setType(ProgressTimer::Type::Radial);
    arc->setReverseDirection(true);
    arc->setStartPerCent(0);
    arc->setEndPerCent(ARC_END - ARC_START);
    arc->setStarName(ResourceName::STAR1, ResourceName::STAR2);
    arc->setScale(arcScale);
    arc->setRotation(turn);
    topBar->addChild(arc.get(), 2);
    const Vec2 centre(pts(50), topBar->getContentSize().height - pts(31));
    track->setPosition(centre);
    arc->setPosition(centre);
    progressBar = arc.get();

    RefPtr<MyLabel> caption = text("剩余步数");
    topBar->addChild(caption.get(), 3);
    LayoutUtil::layoutParentTopLeft(caption.get(), pts(14), -pts(10));
    LabelMove = caption.get();

    RefPtr<LabelAtlas> counter = LabelAtlas::create("50", ResourceName::TIMENUMBER, 28, 40, '0');
    // The second font is tried when the first cannot be made. If both fail, MoveCount stays null
    // and the methods that draw moves return early.
    if (!counter) counter = LabelAtlas::create("50", ResourceName::TARGETNUMBER, 22, 24, '0');
    if (counter) {
        counter->setScale(0.5f);
        counter->setMargin(-4.f);
        counter->setAnchorPoint(Vec2(0.f, 1.f));
        topBar->addChild(counter.get(), 3);
        Vec2 c = caption->getPosition();
        counter->setPosition(Vec2(pts(14), c.y - caption->getContentSize().height / 2 - pts(6)));
        MoveCount = counter.get();
    }

    RefPtr<Sprite> pauseSprite = Sprite::create(ResourceName::PAUSEGREEN);
    RefPtr<NodeButton> button = NodeButton::create(pauseSprite.get());
    button->setScale(0.5);
    topBar->addChild(button.get(), 5);
    LayoutUtil::layoutParentTopRight(button.get(), -pts(14), -pts(40));
    // The button belongs to the bar and the bar to the screen, so a strong reference here would
    // form a ring that keeps the screen alive. The weak one also makes a late touch harmless to a
    // screen that is gone.
    WeakRef<BackGround> weak(&_screen);
    button->setTouchEndCallBack([weak] {
        if (RefPtr<BackGround> screen = weak.lock()) screen->hud().onPause();
    });
    pauseButton = button.get();

    RefPtr<MyLabel> levelLabel = text("第1关");
    topBar->addChild(levelLabel.get(), 3);
    LayoutUtil::layoutParentRight(levelLabel.get(), -pts(10));
    levelLabel->setPositionY(caption->getPositionY());
    labelLevel = levelLabel.get();

    RefPtr<MyLabel> scoreCaption = text("分数:");
    topBar->addChild(scoreCaption.get(), 3);
    LayoutUtil::layoutParentLeft(scoreCaption.get(), pts(181));
    scoreCaption->setPositionY(caption->getPositionY());

    RefPtr<MyLabel> score = text("0");
    // Anchored at its left edge, the number grows to the right as digits are added and never runs
    // into the caption.
    score->setAnchorPoint(Vec2(0.f, 0.5f));
    topBar->addChild(score.get(), 3);
    score->setPosition(Vec2(scoreCaption->getPositionX() + scoreCaption->getContentSize().width / 2 + pts(3),
                            scoreCaption->getPositionY()));
    ScoreCount = score.get();
}

void LevelHud::setLevelText(const std::string& s) {
    if (!labelLevel) return;
    labelLevel->setString(s);
    // A new text has a new width, so the label is aligned again. Its height is put back afterwards
    // to keep it in line with the caption.
    const float y = labelLevel->getPositionY();
    LayoutUtil::layoutParentRight(labelLevel, -pts(14));
    labelLevel->setPositionY(y);
}

void LevelHud::onPause() {
    // A press does nothing while the tool overlay or a pause layer is up, so repeated presses
    // cannot stack pause layers.
    if (customManager().getToolGray()) return;
    if (customManager().getLayerByTag(ConstantsManager::layerPause)) return;
    customManager().addLayerPause();
    _screen.pauseLayer();
}

// Moves.
void LevelHud::setMoveCount(float n, bool timed) {
    moveCount = n;
    showMoves(timed);
}

// Part seconds are dropped and negative time counts as zero: 75.9 gives "01:15" and -2 gives
// "00:00". From 100 minutes on the minutes simply take more digits.
std::string LevelHud::convertToTime(float seconds) {
    const int whole = std::max(0, static_cast<int>(std::floor(seconds)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
    return buf;
}

// The label is redrawn only when the count is clamped; after a true result the caller has to call
// showMoves itself. With 2 moves left, taking 2 leaves 0 and returns true, while taking 3 also
// leaves 0 but returns false.
bool LevelHud::decMoves(int n) {
    moveCount -= static_cast<float>(n);
    if (moveCount < 0.f) {
        moveCount = 0.f;
        showMoves(false);
        return false;
    }
    return true;
}

void LevelHud::showMoves(bool asTime) {
    if (!MoveCount) return;
    // The counter's font has digits and ':' (the character after '9').
    std::string s = asTime ? convertToTime(moveCount) : std::to_string(static_cast<long long>(moveCount));
    MoveCount->setString(s);
}

void LevelHud::showUnlimited() {
    if (_unlimited || !MoveCount || !topBar) return;
    _unlimited = true;
    // The counter is hidden and not removed, because its position is still used here and by the
    // move animation.
    MoveCount->setVisible(false);
    RefPtr<Sprite> unlimited = Sprite::create(ResourceName::UNLIMITMOVE);
    unlimited->setPosition(MoveCount->getPosition());
    topBar->addChild(unlimited.get(), MoveCount->getLocalZOrder(), UNLIMITED_TAG);
}

void LevelHud::playMoveAnimation(bool withPlus5) {
    if (!MoveCount) return;
    Vec2 at = MoveCount->getPosition();
    // This armature does not come from the recycled stock, so it is just removed after a second
    // and not handed back.
    if (RefPtr<Armature> flash = armatureManager().getArmatureWithNoRecycle(ObsCollection::moveAdd)) {
        flash->setPosition(at);
        flash->setScale(1.25f);
        topBar->addChild(flash.get(), 4);
        flash->getAnimation()->play("play");
        flash->runAction(Sequence::create(DelayTime::create(1.f), RemoveSelf::create()).get());
    }
    if (withPlus5) {
        RefPtr<Sprite> plus = Sprite::create(ResourceName::PLUS5);
        plus->setPosition(at);
        topBar->addChild(plus.get(), 5);
        plus->runAction(Sequence::create(Spawn::create(FadeOut::create(1.f), ScaleTo::create(1.f, 2.f)),
                                         RemoveSelf::create())
                            .get());
    }
}

bool LevelHud::countDown(float dt) {
    // Time that has already run out returns false, so the true result comes once. With 0.01
    // seconds left and a frame of 0.016 this call returns true and the next one false.
    if (moveCount <= 0.f) return false;
    moveCount -= dt;
    bool out = false;
    if (moveCount <= 0.f) {
        moveCount = 0.f;
        out = true;
    }
    showMoves(true);
    return out;
}

// Score.
void LevelHud::showMatchScore(Vec2 pos, int points, int type) {
    // Points for the same spot, within 1 unit on both axes, join one pop-up: 30 and then 60 show
    // as 90, in the colour of the later type.
    for (Popup& p : showScoreArray)
        if (std::fabs(p.pos.x - pos.x) <= 1.f && std::fabs(p.pos.y - pos.y) <= 1.f) {
            p.score += points;
            p.type = type;
            return;
        }
    showScoreArray.push_back({pos, points, type});
}

void LevelHud::flushScores() {
    // The counter works as a switch. A call that finds it 0 only arms it, and the next call with
    // something queued shows the batch and disarms it. While the queue is empty it stays armed, so
    // the next pop-ups need not wait.
    if (counter > 0 && !showScoreArray.empty()) {
        // The queue is swapped out before the loop, so a score queued while the batch is shown
        // goes into the other vector and cannot disturb the iteration. Both vectors keep their
        // room.
        _scoreBatch.swap(showScoreArray);
        for (const Popup& p : _scoreBatch) showTheScore(p);
        _scoreBatch.clear();
        counter = 0;
    } else if (counter == 0) {
        counter = 1;
    }
}

// A pooled label with the one action it runs each time. A reference count of 1 means that the pool
// alone holds the action, so it can be started again.
struct LevelHud::ScorePopup {
    RefPtr<LabelAtlas> label;
    RefPtr<Action> rise;
    // Off the screen, and its action let go of by the action manager.
    bool isFree() const { return !label->getParent() && rise->getReferenceCount() == 1 && !rise->getTarget(); }
};

LevelHud::LevelHud(BackGround& screen) : _screen(screen) {
    // A whole board of pop-ups in one batch.
    showScoreArray.reserve(SCORE_BATCH);
    _scoreBatch.reserve(SCORE_BATCH);
}

LevelHud::~LevelHud() {
    // Popups still rising on this screen are free for the next one.
    for (auto& popup : scorePopups())
        if (popup->label->getParent() == &_screen) popup->label->stopAllActions();
}

std::vector<std::unique_ptr<LevelHud::ScorePopup>>& LevelHud::scorePopups() {
    static std::vector<std::unique_ptr<ScorePopup>> popups;
    return popups;
}

LevelHud::ScorePopup& LevelHud::freeScorePopup() {
    for (auto& popup : scorePopups())
        if (popup->isFree()) return *popup;
    // Returned when no label can be made; its label is null, which the caller tests for.
    static ScorePopup none;
    // A new peak makes spares with it, so the next ones find them.
    const size_t first = scorePopups().size();
    for (size_t made = 0; made < POPUP_SPARES; ++made) {
        RefPtr<LabelAtlas> label = LabelAtlas::create("0", ResourceName::SCOREFLY, 24, 26, '0');
        if (!label) break;
        auto popup = std::make_unique<ScorePopup>();
        popup->label = label;
        // The pop-up rises for 0.5 seconds, waits 0.1 and leaves its parent, which is what makes
        // it free again.
        popup->rise =
            Sequence::create(MoveBy::create(0.5f, Vec2(0, pts(40))), DelayTime::create(0.1f), RemoveSelf::create());
        scorePopups().push_back(std::move(popup));
    }
    if (scorePopups().size() == first) return none;
    // The reference stays good when the pool grows, since the vector moves its pointers and not
    // the pop-ups themselves.
    return *scorePopups()[first];
}

void LevelHud::showTheScore(const Popup& popup) {
    ScorePopup& shown = freeScorePopup();
    // The look is set in full each time because the label may come from an earlier use. Without a
    // label the points below still count.
    if (LabelAtlas* label = shown.label.get()) {
        label->setString(std::to_string(popup.score));
        label->setScale(0.5f);
        label->setMargin(-10.f);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setColor(BackGround::getColorByType(popup.type));
        label->setPosition(popup.pos);
        _screen.addChild(label, 10);
        label->runAction(shown.rise.get());
    }
    ScoreInc(popup.score);
}

void LevelHud::ScoreInc(long long n) {
    // The total is raised first because the star check reads it. The target counter gets the
    // increase, not the total.
    curScore += n;
    if (ScoreCount) ScoreCount->setString(std::to_string(curScore));
    showStarScore();
    _screen.targets().scoreInc(n);
}

// Stars.
void LevelHud::starLine(const std::vector<long long>& scores) {
    starScore = scores;
    // Missing star scores become 0. If one of the three is 0 no marks are placed, which also keeps
    // the division below from a zero divisor.
    starScore.resize(3, 0);
    if (starScore[0] == 0 || starScore[1] == 0 || starScore[2] == 0) return;
    const float s3 = static_cast<float>(starScore[2]);
    // Star scores of 1000, 2000 and 4000 give marks at 21.25, 42.5 and 85. The marks are stored
    // apart because the star scores are zeroed as they are passed.
    starMarks = {ARC_FULL * static_cast<float>(starScore[0]) / s3, ARC_FULL * static_cast<float>(starScore[1]) / s3,
                 ARC_FULL};
    if (progressBar) {
        progressBar->addStarWithStarLine(starMarks);
        for (int i = 1; i <= 3; ++i)
            if (Node* mark = progressBar->getChildByTag(i)) mark->setScale(STAR_SCALE);
    }
    showStarScore();
}

float LevelHud::arcValue() const {
    const long long s3 = starScore.size() == 3 ? starScore[2] : 0;
    // The third star score is 0 once it has been passed (or in a definition
    // without one): the ring is full.
    if (s3 <= 0) return 100.f;
    // With a third star score of 4000, a score of 2000 gives 42.5, and 5000 would give 106.25 and
    // is capped at 100.
    return std::min(100.f, static_cast<float>(curScore) / static_cast<float>(s3) * ARC_FULL);
}

void LevelHud::showStarScore() {
    if (starScore.size() != 3) return;
    if (progressBar) progressBar->setPercentWithConvert(arcValue());
    for (int i = 0; i < 3; ++i) {
        // A star score must be exceeded, not just reached: for 1000 the star lights at 1001.
        // Zeroing the entry makes each star run once, while litStars keeps the result.
        if (starScore[i] != 0 && starScore[i] < curScore) {
            starScore[i] = 0;
            litStars[i] = true;
            if (progressBar) progressBar->runStar(i + 1);
        }
    }
}

void LevelHud::raiseToFirstStar() {
    // A first star score of 0 has been passed or was never given, so there is nothing to raise to.
    // A score already at or above it is never lowered.
    if (starScore.size() != 3 || starScore[0] <= 0 || curScore >= starScore[0]) return;
    curScore = starScore[0];
    showStarScore();
}

}  // namespace vex
