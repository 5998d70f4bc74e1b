#pragma once
// The mailbox's request list: one record per other player and kind, in the
// order they were added, never saved. Also keeps the local requests that are
// saved with the player record under "request" (nothing adds one).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Info/requestInfo.h"
#include "app/Struct/StructUserData.h"

namespace vex {

class RequestManager : public LocalRequestStore {
public:
    struct Key {
        std::string userid;
        int type = 0;
    };
    struct LocalRequest {
        int type = 0;
        int number = 1;
        std::optional<long long> date;
        std::shared_ptr<playerInfo> info;
    };

    RequestManager() = default;

    // Adds {1, player, kind} unless a record of that game id and kind exists.
    void addRequest(const std::shared_ptr<playerInfo>& player, int type);
    void ignoreRequest(const Key& key);
    void validRequest(const Key& key);
    void deleteRequest(const Key& key);
    // The records that are not hidden, in list order.
    std::vector<std::shared_ptr<requestInfo>> getRequests() const;
    // Every record, hidden ones too.
    const std::vector<std::shared_ptr<requestInfo>>& getAllRequests() const { return _totalRequest; }
    std::shared_ptr<requestInfo> findRequest(const Key& key) const;

    std::vector<StoredRequest> getLocalRequest() const override;
    void setLocalRequest(const std::vector<StoredRequest>& saved) override;
    const std::vector<LocalRequest>& getLocalRequests() const { return _localRequest; }
    // The built-in sender of local requests.
    std::shared_ptr<playerInfo> getSystemPlayer() const;

private:
    std::vector<std::shared_ptr<requestInfo>> _totalRequest;
    std::vector<LocalRequest> _localRequest;
    std::vector<std::shared_ptr<requestInfo>> _fbRequest;
};

// The one instance (made on first use when start-up has not made it).
RequestManager& requestManager();
void installRequestManager();

}  // namespace vex
