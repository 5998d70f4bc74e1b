// The mailbox's request list and its saved local requests.
#include <gtest/gtest.h>

#include "app/GameManager/RequestManager.h"

namespace vex {

namespace {

// A new object on each call: two players with the same id match by id but not by pointer, which
// shows whose object the list kept.
std::shared_ptr<playerInfo> player(const std::string& id) {
    auto p = std::make_shared<playerInfo>();
    p->setGameId(id);
    return p;
}

// Flattens each record to id:type, so a single comparison checks both membership and order. In the
// expected texts 2 stands for sendLife and 4 for giveLife.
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
    // A null player must add no record; the three keys expected next would show a fourth.
    requests.addRequest(nullptr, requestInfo::sendLife);
    EXPECT_EQ(keys(requests.getRequests()), (std::vector<std::string>{"bob:2", "bob:4", "ann:2"}));
    // Compares pointers: the repeated add must neither replace the first player object nor raise
    // the number above 1.
    EXPECT_EQ(requests.findRequest({"bob", requestInfo::sendLife})->info, first);
    EXPECT_EQ(requests.findRequest({"bob", requestInfo::sendLife})->number, 1);

    requests.ignoreRequest({"bob", requestInfo::giveLife});
    EXPECT_EQ(keys(requests.getRequests()), (std::vector<std::string>{"bob:2", "ann:2"}));
    // The hidden record still occupies its key, so this add is a repeat. The full list stays at 3,
    // and validRequest brings the record back at its old place between bob:2 and ann:2.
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
    requests.setLocalRequest({});
    EXPECT_TRUE(requests.getLocalRequests().empty());
    EXPECT_TRUE(requests.getLocalRequest().empty());
    requests.setLocalRequest({{2, 3, 1700000000}, {5, 1, std::nullopt}});
    ASSERT_EQ(requests.getLocalRequests().size(), 2u);
    EXPECT_EQ(requests.getLocalRequests()[0].info->getGameName(), "Pellan");
    // Reads the list back in its stored form. The order must hold, and a request saved without a
    // date must come back without one.
    const std::vector<StoredRequest> back = requests.getLocalRequest();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].type, 2);
    EXPECT_EQ(back[0].number, 3);
    EXPECT_EQ(back[0].date, 1700000000);
    EXPECT_FALSE(back[1].date.has_value());
}

}  // namespace vex
