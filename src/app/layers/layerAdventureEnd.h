#pragma once
// The result of a tournament run: stars, score, the coin figure and the
// run's fish. The fish go to the week, the file is saved, the run is
// uploaded and reported the moment it is built; OK runs the caller's
// follow-up and removes the result. It keeps the back key from the level
// screen under it.
#include <functional>

#include "libs/ui/BaseLayer.h"

namespace vex {

class layerAdventureEnd : public BaseLayer {
public:
    static constexpr float STAR_INTERVAL = 0.6f;
    static constexpr int TAG_OK = 10;
    static constexpr int TAG_COINS = 11;
    static constexpr int TAG_FISH = 12;
    static constexpr int STAR_TAG = 1;

    static RefPtr<layerAdventureEnd> create(int stars, long long score, int fish, int coins,
                                            std::function<void()> onOk = nullptr);

    void runStar(int stars);
    int stars() const { return _stars; }
    long long score() const { return _score; }
    int fish() const { return _fish; }
    int coins() const { return _coins; }
    // The OK button's work: the follow-up once, then removal.
    void confirm();
    bool onKeyBackClicked() override { return true; }
    const char* typeName() const override { return "layerAdventureEnd"; }

protected:
    layerAdventureEnd(int stars, long long score, int fish, int coins, std::function<void()> onOk);

private:
    void build();
    void landStar(int i);

    int _stars;
    long long _score;
    int _fish;
    int _coins;
    bool _done = false;
    std::function<void()> _onOk;
};

}  // namespace vex
