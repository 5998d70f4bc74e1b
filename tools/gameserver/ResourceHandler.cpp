/*
 * Answers a client's versions with the archives it still lacks, and hands out those archives from
 * one folder. install() binds both routes to one shared handler, whose methods are const and keep
 * nothing between requests: the index is read again for each update query, so an edited index
 * takes effect without a restart. Failures come back as an Answer with an error status and a short
 * text, which the route copies into the response.
 */
#include "ResourceHandler.h"

#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "FormBody.h"
#include "engine/core/base/JsonReader.h"

namespace fs = std::filesystem;

namespace vex {

namespace {

constexpr long long kMaxVersion = 999999;
constexpr std::uintmax_t kMaxIndexBytes = 1 << 20;
constexpr std::uintmax_t kMaxFileBytes = 256ull << 20;
constexpr std::size_t kMaxRequestBytes = 64 << 10;

// Six digits at most, so the value cannot pass 999999 and stoll cannot overflow. Signs, spaces and
// empty text are refused; "007" gives 7.
bool wholeNumber(const std::string& text, long long& out) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoll(text);
    return out <= kMaxVersion;
}

// Gives the fallback for a missing key, a value that is not an integer, such as "3" or 1.5, and
// one outside 0 to 999999.
long long number(const nlohmann::json& object, const char* key, long long fallback) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return fallback;
    const long long v = it->get<long long>();
    return v >= 0 && v <= kMaxVersion ? v : fallback;
}

ResourceHandler::Answer error(int status, const std::string& why) { return {status, why, "text/plain"}; }

}  // namespace

ResourceHandler::ResourceHandler(std::string folder) : _folder(std::move(folder)) {}

// No "/" can pass, so a name stays directly inside the folder. "pack_12.zip" passes; "a..b", ".x"
// and "a b" fail. The empty test must come first, since front() needs a character.
bool ResourceHandler::isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '.' || name.find("..") != std::string::npos)
        return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_';
    });
}

void ResourceHandler::install(httplib::Server& server, const std::string& folder) {
    if (folder.empty()) return;
    // Both route lambdas hold this pointer, so the handler lives as long as the routes do.
    auto handler = std::make_shared<ResourceHandler>(folder);
    auto send = [](httplib::Response& res, const Answer& answer) {
        res.status = answer.status;
        res.set_content(answer.body, answer.contentType.c_str());
    };
    // A reader route, as the server's general service route is one: reader
    // routes are tried before plain ones, in the order they were added.
    server.Post(std::string("/quarlin/service/") + UPDATE_SCRIPT,
                [handler, send](const httplib::Request&, httplib::Response& res, const httplib::ContentReader& content) {
                    std::string body;
                    const bool read = content([&body](const char* data, std::size_t length) {
                        // Checked before appending, so the body never grows past 65536 bytes;
                        // returning false ends the read and leads to the 400 below.
                        if (body.size() + length > kMaxRequestBytes) return false;
                        body.append(data, length);
                        return true;
                    });
                    send(res, read ? handler->updateInfo(body) : error(400, "bad body"));
                });
    server.Get(std::string(DOWNLOAD_PATH) + "([^/]+)", [handler, send](const httplib::Request& req,
                                                                      httplib::Response& res) {
        send(res, handler->file(req.matches[1]));
    });
}

ResourceHandler::Answer ResourceHandler::updateInfo(const std::string& formBody) const {
    const auto fields = FormBody::parse(formBody);
    long long core = 0, cpp = 0, res = 0;
    auto field = [&fields](const char* key) {
        auto it = fields.find(key);
        return it == fields.end() ? std::string() : it->second;
    };
    if (!wholeNumber(field("coreversion"), core) || !wholeNumber(field("cppversion"), cpp) ||
        !wholeNumber(field("resversion"), res)) {
        return error(400, "bad versions");
    }

    nlohmann::json index = nlohmann::json::object();
    const fs::path indexPath = fs::path(_folder) / INDEX_FILE;
    std::error_code ec;
    // A missing index, or one that is a link, leaves the empty object, and the reply repeats the
    // client's versions. An index that is there but too large or not an object is a 500 instead.
    if (fs::is_regular_file(fs::symlink_status(indexPath, ec))) {
        if (fs::file_size(indexPath, ec) > kMaxIndexBytes || ec) return error(500, "bad update index");
        std::ifstream in(indexPath);
        std::stringstream text;
        text << in.rdbuf();
        index = JsonReader::parse(text.str());
        if (!index.is_object()) return error(500, "bad update index");
    }

    struct Archive {
        std::string file;
        std::string md5;
        long long version;
    };
    std::vector<Archive> archives;
    // Starts at the client's version, so the reply never names an older one. For a client at 5 and
    // archives 7, 4 and 6, newest becomes 7, 4 is left out, and the list is sorted to 6, 7.
    long long newest = res;
    auto list = index.find("archives");
    if (list != index.end() && list->is_array()) {
        for (const auto& item : *list) {
            if (!item.is_object()) continue;
            const long long version = number(item, "res_version", -1);
            auto file = item.find("file");
            auto md5 = item.find("md5");
            if (version < 0 || file == item.end() || !file->is_string() || md5 == item.end() || !md5->is_string())
                continue;
            // Tested before newest is raised: an entry whose name file() would refuse must not
            // announce a version the client could not download.
            if (!isPlainName(file->get<std::string>())) continue;
            newest = std::max(newest, version);
            if (version > res) archives.push_back({file->get<std::string>(), md5->get<std::string>(), version});
        }
    }
    // Stable, so archives of equal version keep their order in the index.
    std::stable_sort(archives.begin(), archives.end(),
                     [](const Archive& a, const Archive& b) { return a.version < b.version; });

    nlohmann::json reply;
    reply["current"] = {{"coreversion", number(index, "core", core)},
                        {"cppversion", number(index, "cpp_version", cpp)},
                        {"resversion", newest}};
    auto url = index.find("updateurl");
    reply["updateurl"] = url != index.end() && url->is_string() ? url->get<std::string>() : std::string();
    nlohmann::json resources = nlohmann::json::array();
    for (const Archive& a : archives) resources.push_back({{"file", a.file}, {"md5", a.md5}});
    reply["resources"] = resources;
    return {200, reply.dump(), "application/json"};
}

ResourceHandler::Answer ResourceHandler::file(const std::string& name) const {
    if (!isPlainName(name)) return error(404, "not found");
    const fs::path path = fs::path(_folder) / name;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link is not a regular file here and gets the
    // same 404 as a missing name.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return error(404, "not found");
    if (fs::file_size(path, ec) > kMaxFileBytes || ec) return error(404, "not found");
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Catches a file that could not be opened. An empty file sets the fail state of bytes, not of
    // in, and is served with an empty body.
    if (!in) return error(404, "not found");
    return {200, bytes.str(), "application/octet-stream"};
}

}  // namespace vex
