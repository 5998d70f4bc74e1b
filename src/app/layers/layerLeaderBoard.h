#pragma once
// The strip of a level's best scores under the start dialog and the
// result: the player and the friends who scored, best first, in a row that
// drags sideways, and a button that asks friends for lives. It rebuilds on
// "refresh_leaderboard".
#include <string>

#include "engine/core/event/EventListener.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class MyLabel;
class NodeButton;
class ScrollBar;

// One entry of the strip: picture, frame, name, score and rank.
class fbSprite : public Node {
public:
    static constexpr float WIDTH = 156.f;
    static constexpr float HEIGHT = 130.f;
    static constexpr int TAG_NAME = 1;
    static constexpr int TAG_SCORE = 2;
    static constexpr int TAG_RANK = 3;
    static constexpr int TAG_SPINNER = 4;

    static RefPtr<fbSprite> create(ResourceKey* key, const std::string& name, const std::string& score,
                                   const std::string& iconName, bool isSelf);
    void setLeaderId(int rank);

    std::string nameText() const;
    std::string scoreText() const;
    std::string rankText() const;
    Color3B color() const { return _color; }
    bool isSelf() const { return _self; }
    bool isLogin() const { return _login; }
    Node* frame() const { return _frame; }
    const char* typeName() const override { return "fbSprite"; }

protected:
    fbSprite(ResourceKey* key, const std::string& name, const std::string& score, const std::string& iconName,
             bool isSelf);

private:
    std::string label(int tag) const;

    RefPtr<ResourceKey> _resKey;
    std::string _iconName;
    bool _login = false;
    bool _self = false;
    Node* _avatorSprite = nullptr;
    Node* _frame = nullptr;
    Color3B _color;
};

class layerLeaderBoard : public BaseLayer {
public:
    static constexpr float HEIGHT = 238.f;
    static constexpr int TAG_ASK = 1;
    static constexpr const char* CLASS_NAME = "leaderBoard";
    static const Color3B FRIEND_COLOR;
    static const Color3B OWN_COLOR;

    static RefPtr<layerLeaderBoard> create();

    void refreshBoard();
    // Thousands separated by ",".
    static std::string convertScore(long long score);

    void onEnter() override;
    void onExit() override;

    ScrollBar* scroll() const { return _scroll; }
    bool showsDescrip() const { return _descrip != nullptr; }
    NodeButton* askButton() const { return _askBtn; }
    bool touchEnded(const Vec2& worldPoint);
    const char* typeName() const override { return "layerLeaderBoard"; }

    RefPtr<EventListenerCustom> customListener1;

protected:
    layerLeaderBoard();

private:
    int level() const;

    ScrollBar* _scroll = nullptr;
    MyLabel* _descrip = nullptr;
    NodeButton* _askBtn = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
