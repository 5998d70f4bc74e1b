/*
 * Asks the server for its time and works out how far the device clock is from it. askForTime sends
 * a form post, handleTimeReply stores the server time, the clock offset and the extras of the
 * reply, and getServerTime later applies that offset to the device clock. A server time above 0
 * doubles as the mark that an answer is held, and a failure resets it to -1. Form posts go out
 * through a replaceable poster or, without one, through the command manager.
 */
#include "engine/core/base/JsonReader.h"
#include "app/GameManager/ServerManager.h"

#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/GameManager/ConstantsManager.h"
#include "app/Info/adventureInfo.h"
#include "app/Struct/StoredValue.h"
#include "app/Struct/StructUserData.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/base/Log.h"
#include "libs/network/Command.h"
#include "libs/network/CommandManager.h"
#include "libs/util/Util.h"

namespace vex {
namespace {

// Held by shared_ptr because askForTime takes a weak reference to the instance, which is how a
// late reply notices that it was replaced.
std::shared_ptr<ServerManager>& slot() {
    static std::shared_ptr<ServerManager> instance;
    return instance;
}

// Kept apart from the instance, so a poster that was set survives installServerManager.
ServerManager::Poster& posterSlot() {
    static ServerManager::Poster poster;
    return poster;
}

}  // namespace

ServerManager& serverManager() {
    if (!slot()) slot() = std::make_shared<ServerManager>();
    return *slot();
}

void installServerManager() {
    slot() = std::make_shared<ServerManager>();
}

ServerManager::ServerManager() = default;

std::string ServerManager::getTimeURL() { return constantsManager().serverPre + "p.php"; }
std::string ServerManager::getAdventureTimeURL() { return constantsManager().serverPre + "glimtime.php"; }
std::string ServerManager::getThanksGivingURL() { return constantsManager().serverPre + "activitytime.php"; }

void ServerManager::setPoster(Poster poster) { posterSlot() = std::move(poster); }

void ServerManager::post(const std::string& url, const Fields& fields, Reply onReply, Failure onFail) {
    if (posterSlot()) {
        posterSlot()(url, fields, std::move(onReply), std::move(onFail));
        return;
    }
    std::shared_ptr<Command> command = Command::create();
    command->init(std::move(onReply), std::move(onFail), url);
    command->setIsPostJson(false);
    // Fields is a map, so the parameters are added in key order, not in the order the caller wrote
    // them.
    for (const auto& [key, value] : fields) {
        if (value.encoded)
            command->addEncodedParam(key, value.text);
        else
            command->addParam(key, value.text);
    }
    CommandManager::getInstance()->send(command);
}

void ServerManager::askForTime(Done onSuccess, Done onFailure) {
    // A positive daily bonus check discards the held time and so forces a new request.
    if (UserData().checkBonusDaily() > 0) _serverTime = -1;
    // With a time already held, onSuccess runs before this call returns and nothing is sent.
    if (_serverTime > 0) {
        if (onSuccess) onSuccess();
        return;
    }
    // Taken before the post, since handleTimeReply needs the send time to measure the round trip.
    const long long t0 = DeviceClock::getInstance().nowSeconds();
    std::weak_ptr<ServerManager> weak = weak_from_this();
    post(getTimeURL(), {{"game", getGamePackageName()}},
         [weak, t0, onSuccess, onFailure](const std::string& response) {
             std::shared_ptr<ServerManager> self = weak.lock();
             if (!self) return;
             if (self->handleTimeReply(response, t0)) {
                 if (onSuccess) onSuccess();
             } else {
                 // Back to -1, so the next askForTime sends a request again.
                 self->_serverTime = -1;
                 if (onFailure) onFailure();
             }
         },
         [weak, onFailure](int, const std::string&) {
             std::shared_ptr<ServerManager> self = weak.lock();
             if (!self) return;
             self->_serverTime = -1;
             if (onFailure) onFailure();
         });
}

bool ServerManager::handleTimeReply(const std::string& response, long long t0) {
    nlohmann::json reply = vex::JsonReader::parse(response);
    if (!reply.is_object()) {
        Log::warn("p.php: reply is not an object");
        return false;
    }
    auto current = storedNumber(storedValue(reply, "currenttime"));
    // The range check comes before the cast to an integer below, which is undefined for values
    // that do not fit.
    if (current && (*current < 0 || *current > 1e12)) current.reset();
    if (!current) {
        Log::warn("p.php: no currenttime");
        return false;
    }
    // From here on the reply counts as usable. The remaining parts are optional, and a missing one
    // leaves its earlier value in place.
    _serverTime = static_cast<long long>(*current);
    if (const nlohmann::json* offer = storedValue(reply, "buy2immortal"); offer && offer->is_object()) {
        _isOpen = storedValue(*offer, "open") != nullptr;
        if (auto interval = storedInteger(storedValue(*offer, "interval"), -1000000000000LL, 1000000000000LL))
            _interval = *interval;
    }
    if (auto size = storedInteger(storedValue(reply, "friendsize"), 0, 1000000)) _friendSize = static_cast<int>(*size);
    const double t1 = static_cast<double>(DeviceClock::getInstance().nowSeconds());
    // Assumes the reply was made halfway through the round trip, less one second. Sent at 1000 and
    // received at 1004 with a server time of 5000, the offset is 1004 - 2 - 5000 + 1 = -3997, so
    // getServerTime gives 5001 at that moment.
    _timeDiff = t1 - (t1 - static_cast<double>(t0)) / 2 - *current + 1;
    adventureInfo& week = UserData().getAdvInfo();
    if (const nlohmann::json* dungeon = storedValue(reply, "dungeon"); dungeon && dungeon->is_object()) {
        auto start = storedInteger(storedValue(*dungeon, "starttime"), 0, 1000000000000LL);
        auto end = storedInteger(storedValue(*dungeon, "endtime"), 0, 1000000000000LL);
        // The week is set only when both ends are present and in range.
        if (start && end) week.initAdventureTime(*start, *end);
    }
    week.validTime();
    return true;
}

double ServerManager::getServerTime() const {
    return static_cast<double>(DeviceClock::getInstance().nowSeconds()) - _timeDiff;
}

// The non-raw form does not use the offset. While no server time is held, the comparison is
// against -1, so the device clock comes back as it is.
long long ServerManager::getTime(bool raw) const {
    if (raw) return _serverTime;
    const long long now = DeviceClock::getInstance().nowSeconds();
    return now < _serverTime ? -1 : now;
}

std::string ServerManager::convertCommonStringToUrlString(const std::string& text) {
    // Line feeds are widened first so that the encoder below sees both characters: "a b\n" ends up
    // as "a+b%0D%0A".
    std::string lines;
    for (char c : text) {
        if (c == '\n') lines += "\r\n";
        else lines += c;
    }
    std::string out;
    for (char c : lines) {
        // Unsigned, so a byte above 127 prints as two hex digits instead of a sign-extended number
        // that would not fit the buffer.
        unsigned char b = static_cast<unsigned char>(c);
        bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '.' ||
                     b == '-';
        if (plain) {
            out += c;
        } else if (b == ' ') {
            out += '+';
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", b);
            out += hex;
        }
    }
    return out;
}

// Calls onDone at once, without a request.
void ServerManager::getAdventureTime(Done onDone, Done) {
    if (onDone) onDone();
}

}  // namespace vex
