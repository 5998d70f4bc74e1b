#pragma once
// One entry of the mailbox's request list: another player and what he asks
// for or gave (a `messageType` code), hidden while an answer is in flight.
#include <memory>
#include <optional>

#include "app/Info/playerInfo.h"

namespace vex {

class requestInfo {
public:
    // Kinds of `messageType`.
    static constexpr int askForLife = 1;
    static constexpr int sendLife = 2;
    static constexpr int acceptFriend = 3;
    static constexpr int giveLife = 4;
    static constexpr int acceptGift = 5;
    static constexpr int addFriend = 6;
    static constexpr int sendUnlock = 7;

    requestInfo(std::shared_ptr<playerInfo> player, int kind) : info(std::move(player)), type(kind) {}

    const std::string& getGameId() const;
    bool isIgnored() const { return ignore.value_or(false); }

    int number = 1;
    // Shared with the friend list of the load that made the request.
    std::shared_ptr<playerInfo> info;
    int type = 0;
    std::optional<bool> ignore;
};

}  // namespace vex
