#include "app/GameManager/RequestManager.h"

#include "app/Struct/StoredValue.h"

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

nlohmann::json RequestManager::getLocalRequest() const {
    nlohmann::json out = nlohmann::json::array();
    for (const LocalRequest& r : _localRequest) out.push_back({{"type", r.type}, {"number", r.number}, {"date", r.date}});
    return out;
}

void RequestManager::setLocalRequest(const nlohmann::json& saved) {
    _localRequest.clear();
    const nlohmann::json* list = storedList(&saved);
    if (!list || !list->is_array()) return;
    for (const nlohmann::json& item : *list) {
        if (!item.is_object()) continue;
        LocalRequest r;
        r.type = static_cast<int>(storedInteger(storedValue(item, "type"), 0, 1000).value_or(0));
        r.number = static_cast<int>(storedInteger(storedValue(item, "number"), 0, 1000000).value_or(1));
        if (const nlohmann::json* date = storedValue(item, "date")) r.date = *date;
        r.info = getSystemPlayer();
        _localRequest.push_back(std::move(r));
    }
}

std::shared_ptr<playerInfo> RequestManager::getSystemPlayer() const {
    auto player = std::make_shared<playerInfo>();
    player->setGameName("Pellan");
    player->setGamePicPath(1);
    player->setGameId(UserData().getId());
    return player;
}

}  // namespace vex
