#pragma once
// The lists of the stored user record, read in place from the parsed save
// and written back as the save holds them. A list of the wrong shape reads as
// absent; its items of the wrong type keep their fresh values. Nothing of
// the parsed text is kept.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/define/Array.h"

namespace vex {

// One level of `levelInfo`.
struct LevelEntry {
    bool lock = true;
    long long score = 0;
    int starNum = 0;
};

void to_json(nlohmann::json& out, const LevelEntry& entry);
void from_json(const nlohmann::json& in, LevelEntry& entry);

// One queued mailbox action waiting for the server.
struct MailEntry {
    std::string userid;
    int type = 0;
};

// One local message of the mailbox as saved under "request".
struct StoredRequest {
    int type = 0;
    int number = 1;
    // Absent when the stored "date" is not a number.
    std::optional<long long> date;
};

class StoredUserRecord {
public:
    static constexpr int LEVEL_COUNT = 200;
    static constexpr int TOOL_COUNT = 6;
    static constexpr int LIMIT_CODES = 16;

    // A new player's lists: level 1 open, six zero boost counts.
    static Array<LevelEntry> freshLevels();
    static Array<int> freshTools();

    // Each reads its key of the stored user record; nothing when absent.
    // "levelInfo", padded or cut to 200; nothing when empty too.
    static std::optional<Array<LevelEntry>> readLevels(const nlohmann::json& stored);
    static std::optional<Array<int>> readTools(const nlohmann::json& stored);
    static std::optional<std::vector<int>> readTasks(const nlohmann::json& stored, size_t count);
    // "limitTool": an array by boost code from 1, or an object keyed by the code as text.
    static std::optional<std::map<int, std::vector<long long>>> readLimitTools(const nlohmann::json& stored);
    static std::optional<std::vector<StoredRequest>> readRequests(const nlohmann::json& stored);
    static std::optional<std::vector<MailEntry>> readMails(const nlohmann::json& stored);

    // Stored forms; an empty list or map is written as an empty object.
    static nlohmann::json writeLevels(const Array<LevelEntry>& levels);
    static nlohmann::json writeTools(const Array<int>& tools);
    static nlohmann::json writeLimitTools(const std::map<int, std::vector<long long>>& limits);
    static nlohmann::json writeRequests(const std::vector<StoredRequest>& requests);
    static nlohmann::json writeMails(const std::vector<MailEntry>& mails);
};

}  // namespace vex
