#pragma once
// The game's client of the game server for friends, applications,
// strangers, lives, isle unlocks, scores, tournament fish and level
// statistics. Keeps the friend list and the proposed strangers in memory and
// turns the friends' flags into mailbox requests.
//
// Every request is a form post through ServerManager::post with "game" set;
// the transport encodes each value. Replies run on the game's thread; a reply
// that arrives after this client was replaced does nothing. A reply of the
// wrong shape (not JSON, an array where an object belongs, missing keys,
// non-numeric numbers) changes nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameManager/RequestManager.h"
#include "app/Info/playerInfo.h"
#include "app/Info/requestInfo.h"
#include "app/Struct/StructUserData.h"

namespace vex {

class RandomFriendsManager : public MailResender, public std::enable_shared_from_this<RandomFriendsManager> {
public:
    using Done = std::function<void()>;
    using TextReply = std::function<void(const std::string& response)>;
    using Failure = std::function<void(int code, const std::string& message)>;
    using Clock = std::function<long long()>;
    using Players = std::vector<std::shared_ptr<playerInfo>>;
    using Ids = std::vector<std::string>;

    // Setting of the verify key and its default.
    static constexpr const char* VERIFY_KEY_SETTING = "score.verify_key";
    static constexpr const char* DEFAULT_VERIFY_KEY = "ReplaceWithTheServersKey1";

    // Endpoints: the service prefix and the script name.
    static std::string LOAD_FRIEND_URL();
    static std::string LOAD_APPLY_URL();
    static std::string DOWNLOAD_STRANGER_URL();
    static std::string APPLY_FRIEND_URL();
    static std::string ACCEPT_FRIEND_URL();
    static std::string ACCEPT_FRIEND2_URL();
    static std::string REFUSE_FRIEND_URL();
    static std::string REFUSE_FRIEND2_URL();
    static std::string DELETE_FRIEND_URL();
    static std::string REMOVE_FRIEND_URL();
    static std::string UPLOAD_PROFILE_URL();
    static std::string ASKFORLIFE_URL();
    static std::string SENDLIFE_URL();
    static std::string RECEIVELIFE_URL();
    static std::string ASK_UNLOCK_URL();
    static std::string SEND_UNLOCK_URL();
    static std::string RECEIVE_UNLOCK_URL();
    static std::string LOAD_SCORE_URL();
    static std::string DOWNLOAD_SCORES_URL();
    static std::string UPLOAD_SCORES_URL();
    static std::string ADVENTURE_UPLOAD_SCORE();
    static std::string ADVENTURE_LOAD_SCORE();
    static std::string LOAD_ACTIVITY_SCORE();
    static std::string UPLOAD_ACTIVITY_SCORE();
    static std::string STATISTICS_URL();

    // Reads the player's game id now (the throttle's bound id). The clock
    // gives device seconds; by default the DeviceClock.
    explicit RandomFriendsManager(Clock clock = nullptr);

    // ---- friends, applications, strangers
    void initData();
    void loadFriendApply();
    void reloadFriend();
    void loadFriends();
    void loadStranger(Done onOk = nullptr, Done onFail = nullptr);
    // A player from a reply entry; null for an entry that is not an object
    // or has no game id.
    std::shared_ptr<playerInfo> addSingleInfo(const nlohmann::json& entry, bool toStrangers);
    Players& getStrangerDatas() { return _strangers; }
    void clearStrangers() { _strangers.clear(); }
    void sendAddFriendInfo(const Ids& ids, TextReply onOk = nullptr, Failure onFail = nullptr);
    Players& getFriendDatas() { return _friends; }
    void acceptFriend(const std::shared_ptr<requestInfo>& request, Done onOk = nullptr, Failure onFail = nullptr);
    void acceptFriend2(const std::vector<std::shared_ptr<requestInfo>>& requests, Done onOk = nullptr,
                       Failure onFail = nullptr);
    void refuseFriend(const Ids& ids) override { refuseFriend(ids, nullptr, nullptr); }
    void refuseFriend(const Ids& ids, Done onOk, Failure onFail);
    void delFriend(const std::string& id, Done onOk = nullptr);
    void removeFriendById(const std::string& id);
    int friendAvailable() const;
    playerInfo* findFriend(const std::string& userId) override;

    // ---- lives and isle unlocks
    void sendMessageAskForLife(const Ids& ids, Done onOk = nullptr, Failure onFail = nullptr);
    void dealSendLife(const Ids& ids) override { dealSendLife(ids, nullptr); }
    void dealSendLife(const Ids& ids, Done onOk);
    void receiveLife(const Ids& ids) override { receiveLife(ids, nullptr, nullptr); }
    void receiveLife(const Ids& ids, Done onOk, Failure onFail);
    void sendAskUnlock(const Ids& ids);
    void acceptUnlock(const Ids& ids, Done onOk = nullptr, Failure onFail = nullptr);
    void acceptUnlockWithId(const Ids& ids) override;
    void dealUnlock(const Players& friends, Done onOk = nullptr, Failure onFail = nullptr);
    void replyUnlock();
    Players getUnlockFriendDatas() const;

    // ---- scores, ranks and statistics
    void loadFriendsInfo();
    void loadScores();
    void saveScores(const nlohmann::json& table);
    std::string genVerifyString(const std::string& id, const std::string& value) const;
    // The player (when his best is above 0) and the friends with a score above 0, best first.
    Players getLeaderboard(int level);
    void saveAdventureScore(long long fish);
    void getScoreBoard(Done onOk = nullptr);
    // The friends and the player, by fish then level, highest first.
    Players getAdventureBoard();
    void sendStaticsInfo(int level, int isSuccess, int moves, long long score, const nlohmann::json& targets,
                         const nlohmann::json& ignored, int designMoves);

    // Merges the player's own table with the server's entry of a
    // "loadscore.php" reply; false when the reply has the wrong shape.
    bool mergeScores(const nlohmann::json& reply);

    long long getLastLoadFriendTime() const { return _lastLoadFriendTime; }
    const std::string& getBindId() const { return _bindId; }

private:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    using Handler = std::function<void(RandomFriendsManager& self, const std::string& response)>;
    using FailHandler = std::function<void(RandomFriendsManager& self, int code, const std::string& message)>;

    // Posts with "game" added; the handlers run only while this client lives.
    void post(const std::string& url, const Fields& fields, Handler onReply, FailHandler onFail = nullptr);
    static std::string idList(const Ids& ids);
    static Ids idsOf(const Players& players);
    static const std::string& myId();
    static bool isOk(const std::string& response) { return response == "OK"; }
    static void sendEvent(const char* name);
    // An answer still waiting in the mail queue.
    static bool isAnswerQueued(const std::string& userId, int type);
    // Notes answers made while friend list number _friendLoads may be in flight.
    void noteAnswers(const Ids& ids, int type);
    // Adds a request unless the player answered it while it was queued, or
    // after friend list number `load` was asked for.
    void addRequestUnlessAnswered(const std::shared_ptr<playerInfo>& player, int type, long long load = 0);
    void appendFriend(const std::shared_ptr<playerInfo>& player);
    long long now() const;

    Players _friends;
    Players _strangers;
    std::string _bindId;
    long long _lastLoadFriendTime = -1;
    Clock _clock;
    // Friend lists asked for so far, and per "id:kind" the count when it was last answered.
    long long _friendLoads = 0;
    std::map<std::string, long long> _answeredAt;
};

// The one instance (made on first use when start-up has not made it); it
// resends the player record's mail queue.
RandomFriendsManager& randomFriendsManager();
void installRandomFriendsManager(RandomFriendsManager::Clock clock = nullptr);

}  // namespace vex
