/*
 * Keeps mailbox requests as shared records in one list and finds them by scanning for game id plus
 * kind. Adding, hiding, showing and deleting go through that same match, so hiding only flips a
 * flag while deleting drops the record. Local requests live in a second list that is turned to and
 * from its stored form.
 */
#include "app/GameManager/RequestManager.h"

namespace vex {

namespace {

std::unique_ptr<RequestManager>& slot() {
    static std::unique_ptr<RequestManager> instance;
    return instance;
}

bool matches(const requestInfo& r, const RequestManager::Key& key) {
    return r.type == key.type && r.getGameId() == key.userid;
}

}  // namespace

RequestManager& requestManager() {
    if (!slot()) slot() = std::make_unique<RequestManager>();
    return *slot();
}

void installRequestManager() { slot() = std::make_unique<RequestManager>(); }

// A repeat add keeps the existing record with its ignore flag, so a hidden request stays hidden.
void RequestManager::addRequest(const std::shared_ptr<playerInfo>& player, int type) {
    if (!player) return;
    if (findRequest({player->getGameId(), type})) return;
    _totalRequest.push_back(std::make_shared<requestInfo>(player, type));
}

std::shared_ptr<requestInfo> RequestManager::findRequest(const Key& key) const {
    for (const auto& r : _totalRequest)
        if (matches(*r, key)) return r;
    return nullptr;
}

void RequestManager::ignoreRequest(const Key& key) {
    if (auto r = findRequest(key)) r->ignore = true;
}

void RequestManager::validRequest(const Key& key) {
    if (auto r = findRequest(key)) r->ignore = false;
}

void RequestManager::deleteRequest(const Key& key) {
    for (auto it = _totalRequest.begin(); it != _totalRequest.end(); ++it) {
        if (matches(**it, key)) {
            _totalRequest.erase(it);
            // Stops here because the erase has invalidated the iterator.
            return;
        }
    }
}

std::vector<std::shared_ptr<requestInfo>> RequestManager::getRequests() const {
    std::vector<std::shared_ptr<requestInfo>> out;
    for (const auto& r : _totalRequest)
        if (!r->isIgnored()) out.push_back(r);
    return out;
}

std::vector<StoredRequest> RequestManager::getLocalRequest() const {
    std::vector<StoredRequest> out;
    for (const LocalRequest& r : _localRequest) out.push_back({r.type, r.number, r.date});
    return out;
}

// Replaces the whole list. The sender is not part of the stored form, so each entry gets a freshly
// built one.
void RequestManager::setLocalRequest(const std::vector<StoredRequest>& saved) {
    _localRequest.clear();
    for (const StoredRequest& stored : saved) {
        LocalRequest r;
        r.type = stored.type;
        r.number = stored.number;
        r.date = stored.date;
        r.info = getSystemPlayer();
        _localRequest.push_back(std::move(r));
    }
}

std::shared_ptr<playerInfo> RequestManager::getSystemPlayer() const {
    auto player = std::make_shared<playerInfo>();
    player->setGameName("Pellan");
    player->setGamePicPath(1);
    // Carries the player's own game id, read at the time of the call.
    player->setGameId(UserData().getId());
    return player;
}

}  // namespace vex
