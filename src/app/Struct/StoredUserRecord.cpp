/*
 * Converts parts of the player record between JSON and the program's own types. Readers check
 * types and ranges and replace or skip single bad values; nullopt tells the caller that the part
 * as a whole was unusable. In the level, tool and boost lists the position in the JSON array
 * stands for a number that starts at 1. readLevels and readTools lay the stored data over a fresh
 * array, so the result has its full length.
 */
#include "app/Struct/StoredUserRecord.h"

#include <algorithm>

#include "app/Struct/StoredValue.h"

namespace vex {
namespace {

// Upper limit for stored scores, times and the level list's num; larger values count as bad.
const long long kBig = 1000000000000LL;

}  // namespace

void to_json(nlohmann::json& out, const LevelEntry& entry) {
    // Each inner pair starts with a string, so nlohmann builds an object here and not a list of
    // lists; the names must match those from_json looks up.
    out = {{"lock", entry.lock}, {"score", entry.score}, {"starNum", entry.starNum}};
}

// Entries of the wrong type or out of range keep the locked fresh values.
void from_json(const nlohmann::json& in, LevelEntry& entry) {
    entry = LevelEntry();
    if (!in.is_object()) return;
    auto lock = in.find("lock");
    if (lock != in.end() && lock->is_boolean()) entry.lock = lock->get<bool>();
    if (auto score = storedInteger(storedValue(in, "score"), 0, kBig)) entry.score = *score;
    if (auto stars = storedInteger(storedValue(in, "starNum"), 0, 3)) entry.starNum = static_cast<int>(*stars);
}

Array<LevelEntry> StoredUserRecord::freshLevels() {
    Array<LevelEntry> levels;
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        LevelEntry entry;
        entry.lock = level != 1;
        levels.pushLast(entry);
    }
    return levels;
}

Array<int> StoredUserRecord::freshTools() {
    Array<int> tools;
    for (int i = 0; i < TOOL_COUNT; ++i) tools.pushLast(0);
    return tools;
}

// ---- readers

std::optional<Array<LevelEntry>> StoredUserRecord::readLevels(const nlohmann::json& stored) {
    const nlohmann::json* value = storedValue(stored, "levelInfo");
    if (!value || !value->is_object()) return std::nullopt;
    const nlohmann::json* data = storedList(storedValue(*value, "data"));
    if (!data) return std::nullopt;
    // num can only shorten the list: 10 items with num 3 give 3, and a missing or bad num leaves
    // 10. A result of 0 counts as nothing stored.
    auto num = storedInteger(storedValue(*value, "num"), 0, kBig);
    size_t take = data->is_array() ? data->size() : 0;
    if (num) take = std::min<size_t>(take, static_cast<size_t>(*num));
    if (take == 0) return std::nullopt;
    Array<LevelEntry> levels = freshLevels();
    for (size_t i = 0; i < take && i < static_cast<size_t>(LEVEL_COUNT); ++i) {
        const nlohmann::json& item = (*data)[i];
        // A hole keeps the fresh entry, as do levels past the end of a short list.
        if (item.is_null()) continue;
        levels.setAtFromFront(static_cast<int>(i + 1), item.get<LevelEntry>());
    }
    return levels;
}

std::optional<Array<int>> StoredUserRecord::readTools(const nlohmann::json& stored) {
    const nlohmann::json* value = storedValue(stored, "tool");
    if (!value || !value->is_object()) return std::nullopt;
    const nlohmann::json* data = storedList(storedValue(*value, "data"));
    // Unlike readLevels, this ignores num and goes by the length of the data itself.
    if (!data || !data->is_array() || data->empty()) return std::nullopt;
    Array<int> tools = freshTools();
    for (size_t i = 0; i < data->size() && i < static_cast<size_t>(TOOL_COUNT); ++i) {
        // A bad count leaves 0 in its place, so the tools after it keep their positions.
        if (auto n = storedInteger(&(*data)[i], 0, 1000000000))
            tools.setAtFromFront(static_cast<int>(i + 1), static_cast<int>(*n));
    }
    return tools;
}

std::optional<std::vector<int>> StoredUserRecord::readTasks(const nlohmann::json& stored, size_t count) {
    const nlohmann::json* data = storedList(storedValue(stored, "taskFinished"));
    if (!data || !data->is_array()) return std::nullopt;
    // Starts with 2 for each task, so one that the list lacks or gives out of range reads as 2:
    // [0, 9] with count 3 gives 0, 2, 2.
    std::vector<int> states(count, 2);
    for (size_t i = 0; i < data->size() && i < states.size(); ++i) {
        if (auto state = storedInteger(&(*data)[i], 0, 2)) states[i] = static_cast<int>(*state);
    }
    return states;
}

namespace {

// The expiry times of one boost code, read in place; null for none.
std::optional<std::vector<long long>> readExpiries(const nlohmann::json& list) {
    if (!list.is_array()) return std::nullopt;
    std::vector<long long> times;
    for (const nlohmann::json& t : list) {
        // The limit counts accepted times, so skipped bad ones use up none of the 1000.
        if (times.size() >= 1000) break;
        if (auto v = storedInteger(&t, 0, kBig)) times.push_back(*v);
    }
    return times;
}

}  // namespace

std::optional<std::map<int, std::vector<long long>>> StoredUserRecord::readLimitTools(const nlohmann::json& stored) {
    const nlohmann::json* data = storedValue(stored, "limitTool");
    if (!data || !(data->is_array() || data->is_object())) return std::nullopt;
    std::map<int, std::vector<long long>> limits;
    // Two shapes are read: a list, where item 0 is code 1, and an object with the codes as text
    // keys. A null item gives no map entry, and an empty list or object gives an empty map, not
    // nullopt.
    if (data->is_array()) {
        for (size_t i = 0; i < data->size() && i < static_cast<size_t>(LIMIT_CODES); ++i)
            if (auto times = readExpiries((*data)[i])) limits[static_cast<int>(i + 1)] = std::move(*times);
    } else {
        for (int code = 1; code <= LIMIT_CODES; ++code) {
            auto it = data->find(std::to_string(code));
            if (it == data->end()) continue;
            if (auto times = readExpiries(*it)) limits[code] = std::move(*times);
        }
    }
    return limits;
}

std::optional<std::vector<StoredRequest>> StoredUserRecord::readRequests(const nlohmann::json& stored) {
    const nlohmann::json* data = storedList(storedValue(stored, "request"));
    if (!data) return std::nullopt;
    std::vector<StoredRequest> requests;
    if (data->is_array()) {
        for (const nlohmann::json& item : *data) {
            if (!item.is_object()) continue;
            StoredRequest request;
            // A bad type becomes 0 and a bad number 1, so the request is kept; a bad date stays
            // unset, while -1 is accepted as a date.
            request.type = static_cast<int>(storedInteger(storedValue(item, "type"), 0, 1000).value_or(0));
            request.number = static_cast<int>(storedInteger(storedValue(item, "number"), 0, 1000000).value_or(1));
            request.date = storedInteger(storedValue(item, "date"), -1, kBig);
            requests.push_back(request);
        }
    }
    return requests;
}

std::optional<std::vector<MailEntry>> StoredUserRecord::readMails(const nlohmann::json& stored) {
    const nlohmann::json* data = storedList(storedValue(stored, "mailArray"));
    if (!data || !data->is_array()) return std::nullopt;
    std::vector<MailEntry> mails;
    for (const nlohmann::json& item : *data) {
        auto userId = storedText(storedValue(item, "userid"));
        auto type = storedInteger(storedValue(item, "type"), 1, 7);
        // Mail has no fallback values: an item lacking a user id or a type from 1 to 7 is dropped.
        if (userId && type) mails.push_back({*userId, static_cast<int>(*type)});
    }
    return mails;
}

// ---- writers

nlohmann::json StoredUserRecord::writeLevels(const Array<LevelEntry>& levels) {
    nlohmann::json data = nlohmann::json::array();
    for (int level = 1; level <= levels.getObjCounts(); ++level)
        data.push_back(levels.getAtFromFront(level).value_or(LevelEntry()));
    return {{"num", levels.getObjCounts()}, {"data", data}};
}

nlohmann::json StoredUserRecord::writeTools(const Array<int>& tools) {
    nlohmann::json data = nlohmann::json::array();
    for (int i = 1; i <= tools.getObjCounts(); ++i) data.push_back(tools.getAtFromFront(i).value_or(0));
    return {{"num", tools.getObjCounts()}, {"data", data}};
}

nlohmann::json StoredUserRecord::writeLimitTools(const std::map<int, std::vector<long long>>& limits) {
    // readLimitTools turns this back into an empty map; returning here also keeps rbegin below
    // away from an empty map.
    if (limits.empty()) return nlohmann::json::object();
    nlohmann::json out = nlohmann::json::array();
    for (int code = 1; code <= limits.rbegin()->first; ++code) {
        auto it = limits.find(code);
        // Null fills the gaps so that positions still give the codes: codes 1 and 3 are written as
        // times, null, times.
        out.push_back(it == limits.end() ? nlohmann::json(nullptr) : nlohmann::json(it->second));
    }
    return out;
}

nlohmann::json StoredUserRecord::writeRequests(const std::vector<StoredRequest>& requests) {
    if (requests.empty()) return nlohmann::json::object();
    nlohmann::json out = nlohmann::json::array();
    for (const StoredRequest& r : requests) {
        nlohmann::json item = {{"type", r.type}, {"number", r.number}};
        // Left out when unset, so readRequests finds no date again.
        if (r.date) item["date"] = *r.date;
        out.push_back(std::move(item));
    }
    return out;
}

nlohmann::json StoredUserRecord::writeMails(const std::vector<MailEntry>& mails) {
    if (mails.empty()) return nlohmann::json::object();
    nlohmann::json out = nlohmann::json::array();
    for (const MailEntry& mail : mails) out.push_back({{"userid", mail.userid}, {"type", mail.type}});
    return out;
}

}  // namespace vex
