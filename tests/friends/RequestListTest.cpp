// The mailbox's request list and its saved local requests.
#include <gtest/gtest.h>

#include "app/GameManager/RequestManager.h"

namespace vex {

namespace {

std::shared_ptr<playerInfo> player(const std::string& id) {
    auto p = std::make_shared<playerInfo>();
    p->setGameId(id);
    return p;
}

std::vector<std::string> keys(const std::vector<std::shared_ptr<requestInfo>>& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r->getGameId() + ":" + std::to_string(r->type));
    return out;
}

}  // namespace

TEST(RequestListTest, OneRecordPerPlayerAndKind) {
    RequestManager requests;
    auto first = player("bob");
    requests.addRequest(first, requestInfo::sendLife);
    requests.addRequest(player("bob"), requestInfo::sendLife);  // a later load repeats it
    requests.addRequest(player("bob"), requestInfo::giveLife);
    requests.addRequest(player("ann"), requestInfo::sendLife);
    requests.addRequest(nullptr, requestInfo::sendLife);
    EXPECT_EQ(keys(requests.getRequests()), (std::vector<std::string>{"bob:2", "bob:4", "ann:2"}));
    EXPECT_EQ(requests.findRequest({"bob", requestInfo::sendLife})->info, first);
    EXPECT_EQ(requests.findRequest({"bob", requestInfo::sendLife})->number, 1);

    requests.ignoreRequest({"bob", requestInfo::giveLife});
    EXPECT_EQ(keys(requests.getRequests()), (std::vector<std::string>{"bob:2", "ann:2"}));
    requests.addRequest(player("bob"), requestInfo::giveLife);  // hidden still counts
    EXPECT_EQ(requests.getAllRequests().size(), 3u);
    requests.validRequest({"bob", requestInfo::giveLife});
    EXPECT_EQ(keys(requests.getRequests()), (std::vector<std::string>{"bob:2", "bob:4", "ann:2"}));

    requests.deleteRequest({"bob", requestInfo::sendLife});
    requests.deleteRequest({"nobody", requestInfo::sendLife});
    EXPECT_EQ(keys(requests.getRequests()), (std::vector<std::string>{"bob:4", "ann:2"}));
}

TEST(RequestListTest, SavedLocalRequests) {
    RequestManager requests;
    for (const char* saved : {"[]", "{}", "null", "7", R"({"a":1})"}) {
        requests.setLocalRequest(nlohmann::json::parse(saved));
        EXPECT_TRUE(requests.getLocalRequests().empty()) << saved;
        EXPECT_EQ(requests.getLocalRequest(), nlohmann::json::array()) << saved;
    }
    requests.setLocalRequest(nlohmann::json::parse(R"([{"type":2,"number":3,"date":1700000000}, 5, null])"));
    ASSERT_EQ(requests.getLocalRequests().size(), 1u);
    EXPECT_EQ(requests.getLocalRequests()[0].info->getGameName(), "Pellan");
    EXPECT_EQ(requests.getLocalRequest(), nlohmann::json::parse(R"([{"type":2,"number":3,"date":1700000000}])"));
}

}  // namespace vex
