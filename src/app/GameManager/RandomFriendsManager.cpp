/*
 * Keeps the player's friends and strangers, turns server replies into player records and pending
 * requests, and syncs scores with the server. Calls go out through post, which hands a reply back
 * only while the manager that sent it still exists; most handlers check the reply before they
 * touch any state. A friend load refills the friend list, which the score loads, unlock replies
 * and rank boards then read. Answers to requests are stamped with the number of the latest friend
 * load, so an older list cannot bring an answered request back. Own scores are merged level by
 * level with the server's table and the result is stored, then uploaded if needed.
 */
#include "engine/core/base/JsonReader.h"
#include "app/GameManager/RandomFriendsManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/ServerManager.h"
#include "app/Struct/StoredValue.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/base/Log.h"
#include "engine/files/ConfigFile.h"
#include "libs/util/Util.h"
#include "platform/Digest.h"

namespace vex {

using nlohmann::json;

namespace {

// Holds a shared_ptr and not a plain static object because post calls weak_from_this, which gives
// a usable pointer only for an instance owned by a shared_ptr.
std::shared_ptr<RandomFriendsManager>& slot() {
    static std::shared_ptr<RandomFriendsManager> instance;
    return instance;
}

// The prefix is read on each call, so a change of serverPre takes effect with the next request.
std::string url(const char* script) { return constantsManager().serverPre + script; }

// The JSON of a reply; nothing for an absent text, a text that decodes to
// null, or a text that is not JSON (logged).
std::optional<json> decodeReply(const std::string& text, const char* what) {
    if (text.empty()) return std::nullopt;
    json value = vex::JsonReader::parse(text);
    if (value.is_discarded()) {
        Log::warn(std::string("[randomFriendsManager] ") + what + ": reply is not JSON");
        return std::nullopt;
    }
    if (value.is_null()) return std::nullopt;
    return value;
}

// A whole number from a number or a text holding one.
std::optional<long long> wholeNumber(const json& value) {
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_unsigned()) {
        auto n = value.get<unsigned long long>();
        if (n > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
        return static_cast<long long>(n);
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Below 9e15 a double still holds each whole number exactly (the limit is 2^53, about
        // 9.007e15), and the cast to long long cannot overflow. The floor goes downwards: 3.7
        // gives 3 and -1.5 gives -2.
        if (!std::isfinite(d) || std::fabs(d) > 9e15) return std::nullopt;
        return static_cast<long long>(std::floor(d));
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // Eighteen characters, sign included, keep std::stoll inside the range of long long, so it
        // cannot throw: the largest text let through is eighteen nines. A lone "-" is refused
        // below, as are a leading "+", blanks and a decimal point.
        if (s.empty() || s.size() > 18) return std::nullopt;
        std::size_t i = s[0] == '-' ? 1 : 0;
        if (i == s.size()) return std::nullopt;
        for (std::size_t k = i; k < s.size(); ++k)
            if (s[k] < '0' || s[k] > '9') return std::nullopt;
        return std::stoll(s);
    }
    return std::nullopt;
}

// A list element that counts: not null and not false.
bool counts(const json& element) { return !element.is_null() && !(element.is_boolean() && !element.get<bool>()); }

// Brings ids to one form, so that the number 42 and the text "42" compare equal. Any other kind of
// value gives an empty text, which makePlayer treats as no id.
std::string idText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
    return std::string();
}

// The player of a reply entry; null without a usable game id.
std::shared_ptr<playerInfo> makePlayer(const json& entry) {
    if (!entry.is_object()) return nullptr;
    const json* id = storedValue(entry, "userid");
    const std::string userid = id ? idText(*id) : std::string();
    if (userid.empty()) return nullptr;
    auto player = std::make_shared<playerInfo>();
    player->setGameId(userid);
    if (auto name = storedText(storedValue(entry, "name"))) player->setGameName(*name);
    if (const json* icon = storedValue(entry, "icon"); icon && (icon->is_number() || icon->is_string()))
        player->setGamePicPath(*icon);
    if (const json* level = storedValue(entry, "level")) {
        auto n = wholeNumber(*level);
        // A level that is unreadable or outside 0 to 100000 is passed over and the record keeps
        // its initial level; the player is still accepted.
        if (n && *n >= 0 && *n <= 100000) player->setGameLevel(static_cast<int>(*n));
    }
    if (const json* star = storedValue(entry, "star")) player->setGameStar(*star);
    return player;
}

// The player's own record, not owned by the lists it is put in.
std::shared_ptr<playerInfo> ownPlayer() {
    // The aliasing constructor with an empty owner gives a pointer that counts no references and
    // deletes nothing. Copies of it are valid only as long as the user data's own record stays
    // where it is.
    return std::shared_ptr<playerInfo>(std::shared_ptr<playerInfo>(), &UserData().getFacebookInfo());
}

}  // namespace

// Creates the manager on first use. The reference belongs to the current instance, so code that
// keeps it across a later installRandomFriendsManager may be left with a destroyed object.
RandomFriendsManager& randomFriendsManager() {
    if (!slot()) installRandomFriendsManager();
    return *slot();
}

// Replaces the current instance. Replies still under way for the old one find its weak pointer
// expired and are dropped. The user data receives a raw pointer, so it has to be set again with
// each new instance, as done here.
void installRandomFriendsManager(RandomFriendsManager::Clock clock) {
    slot() = std::make_shared<RandomFriendsManager>(std::move(clock));
    UserData().setMailResender(slot().get());
}

std::string RandomFriendsManager::LOAD_FRIEND_URL() { return url("loadfriend2.php"); }
std::string RandomFriendsManager::LOAD_APPLY_URL() { return url("loadapply.php"); }
std::string RandomFriendsManager::DOWNLOAD_STRANGER_URL() { return url("loadstranger.php"); }
std::string RandomFriendsManager::APPLY_FRIEND_URL() { return url("applyfriend.php"); }
std::string RandomFriendsManager::ACCEPT_FRIEND_URL() { return url("agreefriend.php"); }
std::string RandomFriendsManager::ACCEPT_FRIEND2_URL() { return url("agreefriend2.php"); }
std::string RandomFriendsManager::REFUSE_FRIEND_URL() { return url("refusefriend.php"); }
std::string RandomFriendsManager::REFUSE_FRIEND2_URL() { return url("refusefriend2.php"); }
std::string RandomFriendsManager::DELETE_FRIEND_URL() { return url("delfriend.php"); }
std::string RandomFriendsManager::REMOVE_FRIEND_URL() { return url(""); }
std::string RandomFriendsManager::UPLOAD_PROFILE_URL() { return url("saveprofile.php"); }
std::string RandomFriendsManager::ASKFORLIFE_URL() { return url("asklife.php"); }
std::string RandomFriendsManager::SENDLIFE_URL() { return url("sendlife.php"); }
std::string RandomFriendsManager::RECEIVELIFE_URL() { return url("receivelife.php"); }
std::string RandomFriendsManager::ASK_UNLOCK_URL() { return url("askunlock.php"); }
std::string RandomFriendsManager::SEND_UNLOCK_URL() { return url("sendunlock.php"); }
std::string RandomFriendsManager::RECEIVE_UNLOCK_URL() { return url("receiveunlock.php"); }
// Same script as DOWNLOAD_SCORES_URL. loadFriendsInfo sends the friends' ids and reads their
// tables; loadScores adds the player's own id and reads just that entry.
std::string RandomFriendsManager::LOAD_SCORE_URL() { return url("loadscore.php"); }
std::string RandomFriendsManager::DOWNLOAD_SCORES_URL() { return url("loadscore.php"); }
std::string RandomFriendsManager::UPLOAD_SCORES_URL() { return url("savescore.php"); }
std::string RandomFriendsManager::ADVENTURE_UPLOAD_SCORE() { return url("glimscore.php"); }
std::string RandomFriendsManager::ADVENTURE_LOAD_SCORE() { return url("glimrank.php"); }
std::string RandomFriendsManager::LOAD_ACTIVITY_SCORE() { return url("glimactivityrank.php"); }
std::string RandomFriendsManager::UPLOAD_ACTIVITY_SCORE() { return url("glimactivityscore.php"); }
std::string RandomFriendsManager::STATISTICS_URL() { return url("statistics.php"); }

// _bindId is the game id at construction. reloadFriend compares it with the current one to decide
// whether its waiting time applies.
RandomFriendsManager::RandomFriendsManager(Clock clock)
    : _bindId(UserData().getFacebookInfo().getGameId()), _clock(std::move(clock)) {}

// Seconds. An empty clock falls back to the device clock; a clock passed to
// installRandomFriendsManager lets the caller control the time that reloadFriend sees.
long long RandomFriendsManager::now() const {
    return _clock ? _clock() : DeviceClock::getInstance().nowSeconds();
}

const std::string& RandomFriendsManager::myId() { return UserData().getId(); }

// Gives a JSON array of texts in the order of the ids, duplicates included: ids 12 and 7 give
// ["12","7"], and an empty list gives [].
std::string RandomFriendsManager::idList(const Ids& ids) {
    json list = json::array();
    for (const std::string& id : ids) list.push_back(id);
    return list.dump();
}

// Entries must not be null. _friends meets this, because makePlayer's null results are skipped
// before anything is put in the list.
RandomFriendsManager::Ids RandomFriendsManager::idsOf(const Players& players) {
    Ids ids;
    for (const auto& p : players) ids.push_back(p->getGameId());
    return ids;
}

void RandomFriendsManager::sendEvent(const char* name) {
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// Adds the package name as "game" to each form. The caller's fields are written afterwards, so a
// field with that same name would replace it. Either handler may be empty; its outcome is then
// ignored.
void RandomFriendsManager::post(const std::string& target, const Fields& fields, Handler onReply, FailHandler onFail) {
    ServerManager::Fields form;
    form["game"] = ServerManager::FormValue(getGamePackageName());
    for (const auto& [key, value] : fields) form[key] = ServerManager::FormValue(value);
    // The handlers hold a weak pointer so that a slow request does not keep a replaced manager
    // alive. The lock taken when the reply arrives keeps the instance alive until the handler
    // returns.
    std::weak_ptr<RandomFriendsManager> weak = weak_from_this();
    ServerManager::post(
        target, form,
        [weak, onReply](const std::string& response) {
            auto self = weak.lock();
            if (self && onReply) onReply(*self, response);
        },
        [weak, onFail](int code, const std::string& message) {
            auto self = weak.lock();
            if (self && onFail) onFail(*self, code, message);
        });
}

// The type is compared as well as the player, since one player can have several kinds of request
// open at once, such as a life asked for and a life given.
bool RandomFriendsManager::isAnswerQueued(const std::string& userId, int type) {
    for (const MailEntry& mail : UserData().getMailArray())
        if (mail.userid == userId && mail.type == type) return true;
    return false;
}

// Stamps each id and type with the number of the latest friend load sent. The methods that answer
// requests call this before posting, so a list already on its way is covered as well.
void RandomFriendsManager::noteAnswers(const Ids& ids, int type) {
    for (const std::string& id : ids) _answeredAt[id + ":" + std::to_string(type)] = _friendLoads;
}

void RandomFriendsManager::addRequestUnlessAnswered(const std::shared_ptr<playerInfo>& player, int type,
                                                    long long load) {
    // A friend list asked for before an answer may still carry the flag the
    // answer cleared; offering it again would let a gift be taken twice.
    if (isAnswerQueued(player->getGameId(), type)) return;
    auto answered = _answeredAt.find(player->getGameId() + ":" + std::to_string(type));
    // An answer given after load 3 was sent is stamped 3. The reply of load 3 is then skipped for
    // this request, while load 4, asked for after the answer, may offer it again.
    if (answered != _answeredAt.end() && answered->second >= load) return;
    requestManager().addRequest(player, type);
}

// Keeps one entry per game id: if the friend is already listed, the old record stays with its
// scores and the new one is dropped.
void RandomFriendsManager::appendFriend(const std::shared_ptr<playerInfo>& player) {
    if (findFriend(player->getGameId())) return;
    _friends.push_back(player);
}

// ---- friends, applications, strangers

void RandomFriendsManager::initData() {
    // Both lists start empty, and only the applications are fetched here. Friends come back with
    // loadFriends and strangers with loadStranger.
    _friends.clear();
    _strangers.clear();
    loadFriendApply();
}

void RandomFriendsManager::loadFriendApply() {
    post(LOAD_APPLY_URL(), {{"userid", myId()}}, [](RandomFriendsManager& self, const std::string& response) {
        auto reply = decodeReply(response, "loadapply.php");
        // Anything but a list leaves the pending requests as they are and sends no event. An empty
        // list still sends it.
        if (!reply || !reply->is_array()) return;
        for (const json& element : *reply) {
            if (!counts(element)) continue;
            if (auto player = makePlayer(element)) self.addRequestUnlessAnswered(player, requestInfo::acceptFriend);
        }
        sendEvent(ConstantsManager::EVENT_REFRESH_MAINFRAMEICON);
    });
}

// The waiting time holds only while the game id is the one the manager was built with. Under
// another id each call loads at once and leaves the stored time alone.
void RandomFriendsManager::reloadFriend() {
    if (UserData().getFacebookInfo().getGameId() == _bindId) {
        const long long t = now();
        // -1: never loaded, whatever the clock reads.
        if (_lastLoadFriendTime >= 0 && t - _lastLoadFriendTime <= ConstantsManager::loadFriendInfoInterval) return;
        // Set before the request goes out, so a load that fails also uses up the interval. With a
        // last load at 1000 and an interval of 60, a call at 1060 is skipped and one at 1061
        // loads.
        _lastLoadFriendTime = t;
    }
    loadFriends();
}

void RandomFriendsManager::loadFriends() {
    // Raised before posting, so an answer the player gives while this request is under way gets
    // this load's number, and the reply does not offer the request again.
    const long long load = ++_friendLoads;
    post(LOAD_FRIEND_URL(), {{"userid", myId()}}, [load](RandomFriendsManager& self, const std::string& response) {
        auto reply = decodeReply(response, "loadfriend2.php");
        if (!reply || !reply->is_array()) return;
        // Cleared only once the reply is known to be a list, so a failed load keeps the previous
        // friends. The new entries are fresh records: scores come back with loadFriendsInfo, and
        // pointers from findFriend may no longer be valid.
        self._friends.clear();
        for (const json& element : *reply) {
            if (!counts(element)) continue;
            auto player = makePlayer(element);
            if (!player) continue;
            self._friends.push_back(player);
            // The names change sides here: a life the friend sent becomes a giveLife request,
            // taken by receiveLife, and a life the friend asks for becomes a sendLife request,
            // answered by dealSendLife. "sendunlock" makes no request; it marks the record for
            // replyUnlock.
            if (storedValue(element, "sendlife")) self.addRequestUnlessAnswered(player, requestInfo::giveLife, load);
            if (storedValue(element, "asklife")) self.addRequestUnlessAnswered(player, requestInfo::sendLife, load);
            if (storedValue(element, "askunlock")) self.addRequestUnlessAnswered(player, requestInfo::sendUnlock, load);
            if (storedValue(element, "sendunlock")) player->setEnableUnlock(true);
        }
        UserData().redomail();
        // These calls read _friends, so they must follow the loop: loadFriendsInfo and loadScores
        // take their ids from it, and replyUnlock looks for the unlock marks just set.
        self.loadFriendsInfo();
        self.loadScores();
        self.replyUnlock();
        sendEvent(ConstantsManager::EVENT_REFRESH_MAINFRAMEICON);
    });
}

void RandomFriendsManager::loadStranger(Done onOk, Done onFail) {
    post(
        DOWNLOAD_STRANGER_URL(), {{"userid", myId()}},
        [onOk, onFail](RandomFriendsManager& self, const std::string& response) {
            auto reply = decodeReply(response, "loadstranger.php");
            // A reply that is no list counts as failed, so a waiting screen gives up.
            if (!reply || !reply->is_array()) {
                if (onFail) onFail();
                return;
            }
            // Strangers are added behind those of earlier calls. Entries without a usable id are
            // left out without failing the load, so onOk can run with nothing added.
            for (const json& element : *reply)
                if (counts(element)) self.addSingleInfo(element, true);
            if (onOk) onOk();
        },
        [onFail](RandomFriendsManager&, int, const std::string&) {
            if (onFail) onFail();
        });
}

// Returns null for an entry without a usable id. With toStrangers false the entry is only
// converted and no list changes.
std::shared_ptr<playerInfo> RandomFriendsManager::addSingleInfo(const json& entry, bool toStrangers) {
    auto player = makePlayer(entry);
    if (player && toStrangers) _strangers.push_back(player);
    return player;
}

void RandomFriendsManager::sendAddFriendInfo(const Ids& ids, TextReply onOk, Failure onFail) {
    post(
        APPLY_FRIEND_URL(), {{"userid", myId()}, {"fuids", idList(ids)}},
        [onOk](RandomFriendsManager&, const std::string& response) {
            // The text is passed on undecoded, so the caller must read any error code in it;
            // onFail covers only a request that itself failed.
            if (onOk) onOk(response);
        },
        [onFail](RandomFriendsManager&, int code, const std::string& message) {
            if (onFail) onFail(code, message);
        });
}

void RandomFriendsManager::acceptFriend(const std::shared_ptr<requestInfo>& request, Done onOk, Failure onFail) {
    if (!request || !request->info) return;
    // The callbacks keep their own hold on the player, so the caller may let go of the request
    // object before the reply arrives.
    std::shared_ptr<playerInfo> info = request->info;
    const RequestManager::Key key{info->getGameId(), requestInfo::acceptFriend};
    // Set aside while the server decides. Codes 0 and 5 then delete the request, and any other
    // code puts it back with validRequest.
    requestManager().ignoreRequest(key);
    post(
        ACCEPT_FRIEND_URL(), {{"fuid", info->getGameId()}, {"userid", myId()}},
        [info, key, onOk, onFail](RandomFriendsManager& self, const std::string& response) {
            auto reply = decodeReply(response, "agreefriend.php");
            if (!reply) return;
            const json* code = reply->is_object() ? storedValue(*reply, "errorcode") : nullptr;
            const std::optional<long long> errorcode = code ? wholeNumber(*code) : std::nullopt;
            // A missing or unreadable code is an empty optional, which equals neither 0 nor 5 and
            // so ends in the last branch. The code may come as a number or as a text: 0 and "0"
            // both count as success.
            if (errorcode == 0) {
                // The friend must be in the list before loadFriendsInfo runs, since that call asks
                // only for the ids found there.
                self.appendFriend(info);
                self.loadFriendsInfo();
                if (onOk) onOk();
                requestManager().deleteRequest(key);
            } else if (errorcode == 5) {
                if (onFail) onFail(5, "");
                requestManager().deleteRequest(key);
            } else {
                requestManager().validRequest(key);
                sendEvent(ConstantsManager::EVENT_REFRESH_MAINFRAMEICON);
            }
        },
        [onFail](RandomFriendsManager&, int code, const std::string& message) {
            if (onFail) onFail(code, message);
        });
}

void RandomFriendsManager::acceptFriend2(const std::vector<std::shared_ptr<requestInfo>>& requests, Done onOk,
                                         Failure onFail) {
    // list holds the usable requests and ids their game ids in the same order; null entries are
    // dropped from both. The reply handlers work on this copy, so the caller's vector may change
    // meanwhile.
    std::vector<std::shared_ptr<requestInfo>> list;
    Ids ids;
    for (const auto& r : requests) {
        if (!r || !r->info) continue;
        list.push_back(r);
        ids.push_back(r->info->getGameId());
        requestManager().ignoreRequest({r->info->getGameId(), requestInfo::acceptFriend});
    }
    // Puts the whole batch back. Used when the request fails and for codes other than 0 and 5,
    // where no single player's outcome is known.
    auto showAll = [list] {
        for (const auto& r : list) requestManager().validRequest({r->info->getGameId(), requestInfo::acceptFriend});
    };
    post(
        ACCEPT_FRIEND2_URL(), {{"fuids", idList(ids)}, {"userid", myId()}},
        [list, showAll, onOk, onFail](RandomFriendsManager& self, const std::string& response) {
            auto reply = decodeReply(response, "agreefriend2.php");
            if (!reply) return;
            const json* code = reply->is_object() ? storedValue(*reply, "errorcode") : nullptr;
            const std::optional<long long> errorcode = code ? wholeNumber(*code) : std::nullopt;
            if (errorcode == 0) {
                for (const auto& r : list) {
                    self.appendFriend(r->info);
                    requestManager().deleteRequest({r->info->getGameId(), requestInfo::acceptFriend});
                }
                self.loadFriendsInfo();
                if (onOk) onOk();
                if (onFail) onFail(0, "");
            } else if (errorcode == 5) {
                const json* refused = storedValue(*reply, "fuids");
                if (!refused || !refused->is_array()) {
                    Log::warn("[randomFriendsManager] agreefriend2.php: errorcode 5 without fuids");
                    return;
                }
                // Code 5 splits the batch. With 7, 8 and 9 sent and 8 in "fuids", 7 and 9 become
                // friends and lose their requests, while the request of 8 is put back. idText lets
                // the server list the ids as numbers or texts.
                std::vector<std::string> refusedIds;
                for (const json& id : *refused) refusedIds.push_back(idText(id));
                for (const auto& r : list) {
                    const std::string& id = r->info->getGameId();
                    if (std::find(refusedIds.begin(), refusedIds.end(), id) != refusedIds.end()) {
                        requestManager().validRequest({id, requestInfo::acceptFriend});
                    } else {
                        self.appendFriend(r->info);
                        requestManager().deleteRequest({id, requestInfo::acceptFriend});
                    }
                }
                if (onFail) onFail(5, "");
                sendEvent(ConstantsManager::EVENT_REFRESH_MAINFRAMEICON);
                self.loadFriendsInfo();
            } else {
                showAll();
                // A reply without a readable code reaches the caller as -1.
                if (onFail) onFail(errorcode.value_or(-1), "");
            }
        },
        [showAll, onFail](RandomFriendsManager&, int code, const std::string& message) {
            showAll();
            if (onFail) onFail(code, message);
        });
}

// The requests disappear at once, without waiting for the server, and a failure does not bring
// them back. With no ids nothing is sent and neither callback runs.
void RandomFriendsManager::refuseFriend(const Ids& ids, Done onOk, Failure onFail) {
    if (ids.empty()) return;
    for (const std::string& id : ids) requestManager().deleteRequest({id, requestInfo::acceptFriend});
    noteAnswers(ids, requestInfo::acceptFriend);
    post(
        REFUSE_FRIEND2_URL(), {{"fuids", idList(ids)}, {"userid", myId()}},
        [ids, onOk](RandomFriendsManager&, const std::string& response) {
            if (!isOk(response)) return;
            if (onOk) onOk();
            // The mail entry is deleted only after the server's ok. Until then isAnswerQueued can
            // still find it and keep the same request from being added again.
            for (const std::string& id : ids) UserData().deleteMail(id, requestInfo::acceptFriend);
        },
        [onFail](RandomFriendsManager&, int code, const std::string& message) {
            if (onFail) onFail(code, message);
        });
}

// Unlike refuseFriend, this waits for the server: the friend stays listed until the ok arrives.
// onOk runs after the removal, so it already sees the shorter list.
void RandomFriendsManager::delFriend(const std::string& id, Done onOk) {
    post(DELETE_FRIEND_URL(), {{"fuid", id}, {"userid", myId()}},
         [id, onOk](RandomFriendsManager& self, const std::string& response) {
             if (!isOk(response)) return;
             self.removeFriendById(id);
             if (onOk) onOk();
         });
}

void RandomFriendsManager::removeFriendById(const std::string& id) {
    auto it = std::find_if(_friends.begin(), _friends.end(), [&id](const auto& p) { return p->getGameId() == id; });
    if (it != _friends.end()) _friends.erase(it);
}

// Free places in the friend list. With a limit of 50, 48 friends give 2 and 52 give -2, so callers
// should test for above zero and not for nonzero.
int RandomFriendsManager::friendAvailable() const {
    return serverManager().getFriendSize() - static_cast<int>(_friends.size());
}

// Null when the player is no friend. The pointer is owned by the list, so use it at once and do
// not keep it: the next friend load or a removal may destroy the record.
playerInfo* RandomFriendsManager::findFriend(const std::string& userId) {
    for (const auto& p : _friends)
        if (p->getGameId() == userId) return p.get();
    return nullptr;
}

// ---- lives and isle unlocks

void RandomFriendsManager::sendMessageAskForLife(const Ids& ids, Done onOk, Failure onFail) {
    post(
        ASKFORLIFE_URL(), {{"fuids", idList(ids)}, {"userid", myId()}},
        [onOk](RandomFriendsManager&, const std::string& response) {
            if (isOk(response) && onOk) onOk();
        },
        [onFail](RandomFriendsManager&, int code, const std::string& message) {
            if (onFail) onFail(code, message);
        });
}

// Answers friends who asked for a life. The requests are deleted and stamped before sending, and
// the mail entries go only after an ok. There is no failure callback, so a caller learns only of
// success.
void RandomFriendsManager::dealSendLife(const Ids& ids, Done onOk) {
    for (const std::string& id : ids) requestManager().deleteRequest({id, requestInfo::sendLife});
    noteAnswers(ids, requestInfo::sendLife);
    post(SENDLIFE_URL(), {{"fuids", idList(ids)}, {"userid", myId()}},
         [ids, onOk](RandomFriendsManager&, const std::string& response) {
             if (!isOk(response)) return;
             if (onOk) onOk();
             for (const std::string& id : ids) UserData().deleteMail(id, requestInfo::sendLife);
         });
}

void RandomFriendsManager::receiveLife(const Ids& ids, Done onOk, Failure onFail) {
    for (const std::string& id : ids) requestManager().deleteRequest({id, requestInfo::giveLife});
    // The stamp has to come before the post: a friend list asked for earlier may still show the
    // gift as waiting and would otherwise offer it while this call is under way.
    noteAnswers(ids, requestInfo::giveLife);
    post(
        RECEIVELIFE_URL(), {{"fuids", idList(ids)}, {"userid", myId()}},
        [ids, onOk](RandomFriendsManager&, const std::string& response) {
            if (!isOk(response)) return;
            if (onOk) onOk();
            for (const std::string& id : ids) UserData().deleteMail(id, requestInfo::giveLife);
        },
        [onFail](RandomFriendsManager&, int code, const std::string& message) {
            if (onFail) onFail(code, message);
        });
}

void RandomFriendsManager::sendAskUnlock(const Ids& ids) {
    // No handler is given, so neither the reply nor a failure has any effect on the client.
    post(ASK_UNLOCK_URL(), {{"fuids", idList(ids)}, {"userid", myId()}}, nullptr);
}

void RandomFriendsManager::acceptUnlock(const Ids& ids, Done onOk, Failure onFail) {
    if (ids.empty()) return;
    // Only the first id is answered; requests from the others stay open. acceptUnlockWithId is the
    // one that answers a whole list.
    const std::string id = ids.front();
    requestManager().deleteRequest({id, requestInfo::sendUnlock});
    noteAnswers({id}, requestInfo::sendUnlock);
    post(
        SEND_UNLOCK_URL(), {{"fuids", idList({id})}, {"userid", myId()}},
        [onOk](RandomFriendsManager&, const std::string& response) {
            if (isOk(response) && onOk) onOk();
        },
        [onFail](RandomFriendsManager&, int code, const std::string& message) {
            if (onFail) onFail(code, message);
        });
}

// Answers all the given ids in one request and also clears their mail entries on ok. It takes no
// callbacks, so the result is not reported.
void RandomFriendsManager::acceptUnlockWithId(const Ids& ids) {
    for (const std::string& id : ids) requestManager().deleteRequest({id, requestInfo::sendUnlock});
    noteAnswers(ids, requestInfo::sendUnlock);
    post(SEND_UNLOCK_URL(), {{"fuids", idList(ids)}, {"userid", myId()}},
         [ids](RandomFriendsManager&, const std::string& response) {
             if (!isOk(response)) return;
             for (const std::string& id : ids) UserData().deleteMail(id, requestInfo::sendUnlock);
         });
}

void RandomFriendsManager::dealUnlock(const Players& friends, Done onOk, Failure onFail) {
    // An empty list ends here without running a callback. replyUnlock relies on this when no
    // friend is marked.
    if (friends.empty()) return;
    post(
        RECEIVE_UNLOCK_URL(), {{"fuids", idList(idsOf(friends))}, {"userid", myId()}},
        [onOk](RandomFriendsManager&, const std::string& response) {
            if (isOk(response) && onOk) onOk();
        },
        [onFail](RandomFriendsManager&, int code, const std::string& message) {
            if (onFail) onFail(code, message);
        });
}

// While the player still needs an unlock the marks are kept. Otherwise the server is told they
// were received, and they are cleared only after its ok, so a failed call can be repeated after
// the next friend load.
void RandomFriendsManager::replyUnlock() {
    if (UserData().needUnlock()) return;
    // Shared pointers, so the marked records outlive a friend load that replaces the list before
    // the reply comes. The callback then clears the marks of the old records, not of the new ones.
    Players flagged;
    for (const auto& p : _friends)
        if (p->isEnableUnlock()) flagged.push_back(p);
    dealUnlock(flagged, [flagged] {
        for (const auto& p : flagged) p->setEnableUnlock(false);
    });
}

// The friends without an unlock mark, that is, those whose entry in the friend list carried no
// "sendunlock" or whose mark was cleared since.
RandomFriendsManager::Players RandomFriendsManager::getUnlockFriendDatas() const {
    Players out;
    for (const auto& p : _friends)
        if (!p->isEnableUnlock()) out.push_back(p);
    return out;
}

// ---- scores, ranks and statistics

void RandomFriendsManager::loadFriendsInfo() {
    if (_friends.empty()) return;
    post(LOAD_SCORE_URL(), {{"facebookids", idList(idsOf(_friends))}},
         [](RandomFriendsManager& self, const std::string& response) {
             auto reply = decodeReply(response, "loadscore.php");
             if (!reply || !reply->is_object()) return;
             // Walks the list as it is when the reply arrives, which may differ from the one asked
             // for. A friend without a table in the reply keeps the scores already held.
             for (const auto& p : self._friends) {
                 auto it = reply->find(p->getGameId());
                 if (it == reply->end() || !it->is_object()) continue;
                 p->setScoreInfo(*it);
                 p->resetGameStar();
             }
             sendEvent(ConstantsManager::EVENT_REFRESH_LEADERBOARD);
         });
}

void RandomFriendsManager::loadScores() {
    Ids ids = idsOf(_friends);
    // The own id is always sent, so this works without friends too, and mergeScores needs that
    // entry to compare the two tables.
    ids.push_back(myId());
    post(DOWNLOAD_SCORES_URL(), {{"facebookids", idList(ids)}},
         [](RandomFriendsManager& self, const std::string& response) {
             auto reply = decodeReply(response, "loadscore.php");
             if (!reply) return;
             if (!self.mergeScores(*reply)) Log::warn("[randomFriendsManager] loadscore.php: own table not usable");
         });
}

// Builds one table holding the better score of each level. All refusals come before the record is
// written, so a false result means that nothing was stored, uploaded or announced.
bool RandomFriendsManager::mergeScores(const json& reply) {
    if (!reply.is_object()) return false;
    StructUserData& user = UserData();
    const int levelCount = user.getLevelInfo().getObjCounts();
    const long long current = std::clamp<long long>(user.getCurLevel(), 0, levelCount);
    json merged = json::object();
    bool upload = false;

    auto own = reply.find(user.getId());
    // The server has no table for this player, so the local one is sent whole. At level 3 it holds
    // the keys "1", "2", "3" and "curLevel".
    if (own == reply.end() || own->is_null()) {
        for (int i = 1; i <= current; ++i) merged[std::to_string(i)] = user.getBestScoreByLevel(i);
        merged["curLevel"] = current;
        upload = true;
    } else {
        const json& server = *own;
        if (!server.is_object()) return false;
        auto top = server.find("curLevel");
        std::optional<long long> serverTop = top == server.end() ? std::nullopt : wholeNumber(*top);
        if (!serverTop) return false;
        // The server's level may be anything; the record has levelCount levels.
        const long long serverLevel = std::clamp<long long>(*serverTop, 0, levelCount);
        // Checks each score within the server's level first. The merge below takes the value of
        // wholeNumber without testing it, which is valid only after this pass.
        for (long long i = 1; i <= serverLevel; ++i) {
            auto it = server.find(std::to_string(i));
            if (it != server.end() && !it->is_null() && !wholeNumber(*it)) return false;
        }
        // Example: the server has level 2 with scores 500 and 300, the client level 3 with 400,
        // 350 and 200. The merged table is 500, 350, 200 with curLevel 3.
        const long long last = std::max(serverLevel, current);
        for (long long i = 1; i <= last; ++i) {
            const std::string key = std::to_string(i);
            const long long local = user.getBestScoreByLevel(key);
            auto it = server.find(key);
            const bool present = it != server.end() && !it->is_null();
            if (present && i <= serverLevel) {
                // The local score must be strictly higher to win. On a tie the server's own value
                // is kept in the form it came in, number or text.
                merged[key] = local > *wholeNumber(*it) ? json(local) : *it;
                upload = true;
            } else {
                // Reached when the server has no score for the level or has one above its own
                // curLevel. Such a score was not checked above, so it is not read and the local
                // one is used.
                merged[key] = local;
                if (!present) upload = true;
            }
        }
        merged["curLevel"] = last;
    }
    user.getFacebookInfo().setFacebookInfo(merged);
    if (upload) saveScores(merged);
    sendEvent(ConstantsManager::EVENT_REFRESH_SCORES);
    return true;
}

void RandomFriendsManager::saveScores(const json& table) {
    // Dumped once, so that the digest covers exactly the text sent as "scores".
    const std::string text = table.dump();
    post(UPLOAD_SCORES_URL(), {{"facebookid", myId()}, {"scores", text}, {"verify", genVerifyString(myId(), text)}},
         nullptr);
}

// Joins value, package name, id and key with "#" in that order and takes the MD5. Value 120 for id
// 42 gives 120, then the package name, then 42, then the key. The order and the separators are
// part of the result, so a change here must be matched wherever the digest is checked.
std::string RandomFriendsManager::genVerifyString(const std::string& id, const std::string& value) const {
    const std::string key = ConfigFile::instance().getString(VERIFY_KEY_SETTING, DEFAULT_VERIFY_KEY);
    return md5Hex(value + "#" + getGamePackageName() + "#" + id + "#" + key);
}

// Lists only players with a score above 0 on the level, so the board can be empty. The own record
// goes in first and the sort is stable, so the player leads a tie: own 300, a friend with 300 and
// one with 500 give 500, own, friend.
RandomFriendsManager::Players RandomFriendsManager::getLeaderboard(int level) {
    const std::string key = std::to_string(level);
    Players board;
    if (UserData().getBestScoreByLevel(key) > 0) board.push_back(ownPlayer());
    for (const auto& p : _friends)
        if (p->getScoreByLevel(key) > 0) board.push_back(p);
    std::stable_sort(board.begin(), board.end(), [&key](const auto& a, const auto& b) {
        return a->getScoreByLevel(key) > b->getScoreByLevel(key);
    });
    return board;
}

void RandomFriendsManager::saveAdventureScore(long long fish) {
    const std::string score = std::to_string(fish);
    post(ADVENTURE_UPLOAD_SCORE(), {{"userid", myId()}, {"score", score}, {"verify", genVerifyString(myId(), score)}},
         nullptr);
}

void RandomFriendsManager::getScoreBoard(Done onOk) {
    Ids ids = idsOf(_friends);
    ids.push_back(myId());
    post(ADVENTURE_LOAD_SCORE(), {{"fuids", idList(ids)}},
         [onOk](RandomFriendsManager& self, const std::string& response) {
             auto reply = decodeReply(response, "glimrank.php");
             if (!reply || !reply->is_object()) return;
             for (const auto& p : self._friends) {
                 auto it = reply->find(p->getGameId());
                 std::optional<long long> fish = it == reply->end() ? std::nullopt : wholeNumber(*it);
                 // A missing, unreadable or negative number becomes 0, so a count from an earlier
                 // load does not linger. The own id is sent too, but only the friends' records are
                 // updated here.
                 p->setFishNum(fish && *fish > 0 ? *fish : 0);
             }
             if (onOk) onOk();
         });
}

RandomFriendsManager::Players RandomFriendsManager::getAdventureBoard() {
    // Sorts a copy, so the order of _friends stays as loaded. Friends without fish are listed too.
    // Equal fish are ranked by game level, and if that is equal too, the own record, added last,
    // comes after the friends.
    Players board = _friends;
    board.push_back(ownPlayer());
    std::stable_sort(board.begin(), board.end(), [](const auto& a, const auto& b) {
        if (a->getFishNum() != b->getFishNum()) return a->getFishNum() > b->getFishNum();
        return a->getGameLevel() > b->getGameLevel();
    });
    return board;
}

void RandomFriendsManager::sendStaticsInfo(int level, int isSuccess, int moves, long long score, const json& targets,
                                           const json&, int designMoves) {
    // The score travels in the field "percent". The form carries no user id, and a reply other
    // than the exact text "ok" passes without a trace.
    post(STATISTICS_URL(),
         {{"levelid", std::to_string(level)},
          {"percent", std::to_string(score)},
          {"isSuccess", std::to_string(isSuccess)},
          {"moves", std::to_string(moves)},
          {"targets", targets.dump()},
          {"version", std::to_string(appGlobals().Level_version)},
          {"designmoves", std::to_string(designMoves)}},
         [](RandomFriendsManager&, const std::string& response) {
             if (response == "ok") Log::debug("[randomFriendsManager] statistics ok");
         });
}

}  // namespace vex
