#pragma once
// The top bar of the level screen: moves left (or the time on a timed
// board), the level label, the pause button, the score with its batched
// pop-ups and the star arc. Built once per screen; a run's later boards
// keep it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Vec2.h"
#include "engine/core/scene/Ref.h"

namespace vex {

class BackGround;
class LabelAtlas;
class MyLabel;
class MyProgressBar;
class Node;
class NodeButton;

class LevelHud {
public:
    static constexpr float ARC_FULL = 85.f;
    // The part of the ring the arc covers, in percent of the full ring.
    static constexpr float ARC_START = 45.f;
    static constexpr float ARC_END = 82.f;
    // The star marks are drawn a little larger than the ring's own scale.
    static constexpr float STAR_SCALE = 1.2f;
    // Pictures are drawn at the screen scale (the artwork is twice the size).
    static constexpr float ART_SCALE = 0.5f;
    static constexpr int UNLIMITED_TAG = 99;

    struct Popup {
        Vec2 pos;
        long long score = 0;
        int type = 0;
    };

    explicit LevelHud(BackGround& screen);
    ~LevelHud();
    LevelHud(const LevelHud&) = delete;
    LevelHud& operator=(const LevelHud&) = delete;

    // Builds the bar on the screen (once).
    void initTop();
    bool isBuilt() const { return topBar != nullptr; }
    void setLevelText(const std::string& text);

    // Moves, or seconds on a timed board.
    void setMoveCount(float n, bool timed);
    static std::string convertToTime(float seconds);
    // Takes n moves off (negative adds); never below 0. False when clamped.
    bool decMoves(int n);
    void showMoves(bool asTime);
    void showUnlimited();
    void playMoveAnimation(bool withPlus5);
    // One frame of the timed countdown; true when the time ran out this frame.
    bool countDown(float dt);

    // Score.
    void showMatchScore(Vec2 pos, int points, int type);
    // Shows every queued pop-up every other frame at most.
    void flushScores();
    void showTheScore(const Popup& popup);
    void ScoreInc(long long n);

    // Stars.
    void starLine(const std::vector<long long>& scores);
    void showStarScore();
    // The arc's value for the score, 0 to 100 (a full ring without a third star score).
    float arcValue() const;
    // Raises the score to the first star score (targets met below it).
    void raiseToFirstStar();

    float moveCount = 0.f;
    long long curScore = 0;
    std::vector<long long> starScore;
    std::vector<bool> litStars = {false, false, false};
    std::vector<float> starMarks;  // arc values of the three marks
    std::vector<Popup> showScoreArray;
    int counter = 0;

    Node* topBar = nullptr;
    LabelAtlas* MoveCount = nullptr;
    MyLabel* LabelMove = nullptr;
    MyLabel* labelLevel = nullptr;
    MyLabel* ScoreCount = nullptr;
    NodeButton* pauseButton = nullptr;
    MyProgressBar* progressBar = nullptr;

private:
    void onPause();
    static constexpr size_t SCORE_BATCH = 81;
    static constexpr size_t POPUP_SPARES = 16;
    // A score popup that is not on the screen, made when none is free.
    struct ScorePopup;
    ScorePopup& freeScorePopup();

    // Score popups, kept with their rise-and-go action and shown again by
    // every level screen of the run.
    static std::vector<std::unique_ptr<ScorePopup>>& scorePopups();

    BackGround& _screen;
    bool _unlimited = false;
    // The batch being shown, kept so that its room is used again.
    std::vector<Popup> _scoreBatch;
};

}  // namespace vex
