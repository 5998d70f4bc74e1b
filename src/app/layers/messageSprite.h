#pragma once
// One row of the friends popups: a mailbox request with its answer
// buttons, a friend to ask for a life (check box and tick), or one player
// of the friends ranking (rank, medal, level, stars, check box).
#include <memory>
#include <string>

#include "app/Info/requestInfo.h"
#include "engine/core/scene/Node.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class NodeButton;

class messageSprite : public Node {
public:
    // The kinds of friend messages.
    struct messageType {
        static constexpr int askForLife = requestInfo::askForLife;
        static constexpr int sendLife = requestInfo::sendLife;
        static constexpr int acceptFriend = requestInfo::acceptFriend;
        static constexpr int giveLife = requestInfo::giveLife;
        static constexpr int acceptGift = requestInfo::acceptGift;
        static constexpr int addFriend = requestInfo::addFriend;
        static constexpr int sendUnlock = requestInfo::sendUnlock;
        // The mailbox text of a kind; "" for the others.
        static std::string text(int kind);
        // The kind's picture; "" for none.
        static std::string picture(int kind);
        static bool isMail(int kind);
    };

    static constexpr int TAG_NUMBER = 20;
    static constexpr int TAG_STARS = 21;
    static constexpr float STAR_SHIFT = 28.f;

    // pos: the rank of a ranking row.
    static RefPtr<messageSprite> create(ResourceKey* key, std::shared_ptr<requestInfo> message, int pos = 0);

    // Answers a mailbox row: now sends at once, otherwise only the local
    // part is done. Gives the entry back for an application.
    std::shared_ptr<requestInfo> acceptFunc(bool now = false);
    void ignoreFunc(bool now = false);
    void setCheck(bool on);
    bool isCheck() const { return _isCheck; }
    void setBlockVisible(bool on);
    const std::shared_ptr<requestInfo>& getMessage() const { return _message; }
    int getPos() const { return _pos; }
    bool isOwn() const { return _own; }
    // Answered mailbox rows take no more touches.
    bool isAnswered() const { return _answered; }

    NodeButton* acceptButton() const { return _acceptbtn; }
    NodeButton* ignoreButton() const { return _ignorebtn; }
    Node* tickNode() const { return tick; }
    Node* blockNode() const { return _block; }
    Node* starsNode() const { return _stars; }

    const char* typeName() const override { return "messageSprite"; }

    Node* tick = nullptr;

protected:
    messageSprite(ResourceKey* key, std::shared_ptr<requestInfo> message, int pos);

private:
    void buildMail();
    void buildAsk();
    void buildRank();
    // The check box at `at` and its hidden tick above it.
    void addCheckBox(Vec2 at, float scale, bool visible);
    void answered(bool accepted);

    RefPtr<ResourceKey> _resKey;
    std::shared_ptr<requestInfo> _message;
    int _pos = 0;
    bool _own = false;
    bool _isCheck = false;
    bool _answered = false;
    NodeButton* _acceptbtn = nullptr;
    NodeButton* _ignorebtn = nullptr;
    Node* _block = nullptr;
    Node* _stars = nullptr;
};

}  // namespace vex
