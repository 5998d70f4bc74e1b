// The game server client's reply readers: friends, applications, strangers,
// the friends' and own score tables, the fish board and the time and week
// reply. The first byte picks the request; the rest, cut at NUL bytes, gives
// the replies of its posts in the order they are sent (a post without a
// reply fails). Whatever the replies:
// - every player kept has a game id, a level in range and no negative fish;
// - no reply pays or takes energy, coins or diamonds;
// - the own level table keeps its size, and a taken server time is in range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/GameManager/ClientManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/GameRecordServices.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/GameManager/RequestManager.h"
#include "app/GameManager/ServerManager.h"
#include "app/GameModel/GameModel.h"
#include "app/Info/playerInfo.h"
#include "app/Info/requestInfo.h"
#include "app/Struct/StructUserData.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/files/ConfigFile.h"
#include "engine/files/FileUtils.h"
#include "FuzzScratch.h"

namespace {

using namespace vex;

constexpr long long T0 = 1700000000;

std::vector<std::string> replies;
size_t nextReply = 0;

void answer(const std::string&, const ServerManager::Fields&, ServerManager::Reply onReply,
            ServerManager::Failure onFail) {
    if (nextReply < replies.size()) {
        const std::string text = replies[nextReply++];
        if (onReply) onReply(text);
    } else if (onFail) {
        onFail(-1, "no reply");
    }
}

void checkPlayers(const RandomFriendsManager::Players& players) {
    for (const auto& p : players) {
        FUZZ_CHECK(p != nullptr, "no empty player");
        FUZZ_CHECK(!p->getGameId().empty(), "a player has a game id");
        FUZZ_CHECK(p->getGameLevel() >= 0 && p->getGameLevel() <= 100000, "a player's level is in range");
        FUZZ_CHECK(p->getFishNum() >= 0, "fish are never negative");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setLevel(LogLevel::Off);
    FileUtils::getInstance().setWritablePath(fuzzsupport::emptyScratch().string() + "/");
    ConfigFile::instance().clear();
    DeviceClock::getInstance().setFollowsRealClock(false);
    DeviceClock::getInstance().setTime(static_cast<double>(T0));
    Random::getInstance().seed(1);
    installConstantsManager("http://127.0.0.1:1/quarlin/service/");
    ServerManager::setPoster(answer);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    replies.clear();
    nextReply = 0;
    std::string current;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            replies.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    replies.push_back(current);

    installClientManager();
    installServerManager();
    installRequestManager();
    installGameModel();
    installUserData(GameRecordServices::ports());
    UserData().setLocalRequestStore(&requestManager());
    UserData().initNewUserData();
    installRandomFriendsManager([] { return T0; });
    RandomFriendsManager& client = randomFriendsManager();
    StructUserData& user = UserData();
    const long long coin = user.getCoin(), diamond = user.getDiamond(), heart = user.getHeart();
    const int levels = user.getLevelInfo().getObjCounts();

    switch (data[0] % 6) {
        case 0: client.loadFriendApply(); break;
        case 1: client.loadFriends(); break;
        case 2: client.loadStranger(); break;
        case 3: client.loadFriends(); client.loadScores(); break;
        case 4: client.loadFriends(); client.getScoreBoard(); break;
        case 5: {
            ServerManager& server = serverManager();
            if (server.handleTimeReply(replies.front(), T0)) {
                const long long t = server.getTime(true);
                FUZZ_CHECK(t >= 0 && t <= 1000000000000LL, "a taken server time is in range");
            }
            break;
        }
    }
    checkPlayers(client.getFriendDatas());
    checkPlayers(client.getStrangerDatas());
    for (const auto& r : requestManager().getAllRequests()) {
        FUZZ_CHECK(r && r->info && !r->info->getGameId().empty(), "a request names its player");
    }
    FUZZ_CHECK(user.getCoin() == coin && user.getDiamond() == diamond && user.getHeart() == heart,
               "no reply changes the currencies");
    FUZZ_CHECK(user.getLevelInfo().getObjCounts() == levels, "the own level table keeps its size");
    return 0;
}
