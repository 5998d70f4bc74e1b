#include "updater/RefusedArchives.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/base/JsonReader.h"
#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"

namespace fs = std::filesystem;

namespace vex {

namespace {

// Digests compare without regard to case, as the download manager checks them.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

RefusedArchives::RefusedArchives(std::string path) : _path(std::move(path)) { load(); }

void RefusedArchives::load() {
    std::error_code ec;
    const auto size = fs::file_size(_path, ec);
    if (ec || size > static_cast<std::uintmax_t>(MAX_BYTES)) return;
    std::ifstream in(_path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const nlohmann::json list = JsonReader::parse(text);
    if (!list.is_array()) return;
    for (const nlohmann::json& item : list) {
        if (!item.is_object()) continue;
        auto file = item.find("file");
        auto md5 = item.find("md5");
        if (file == item.end() || md5 == item.end() || !file->is_string() || !md5->is_string()) continue;
        if (_pairs.size() < MAX_PAIRS) _pairs.emplace_back(file->get<std::string>(), lower(md5->get<std::string>()));
    }
}

bool RefusedArchives::contains(const std::string& file, const std::string& md5) const {
    return std::find(_pairs.begin(), _pairs.end(), std::make_pair(file, lower(md5))) != _pairs.end();
}

bool RefusedArchives::add(const std::string& file, const std::string& md5) {
    if (contains(file, md5)) return true;
    _pairs.emplace_back(file, lower(md5));
    if (_pairs.size() > MAX_PAIRS) _pairs.erase(_pairs.begin(), _pairs.end() - MAX_PAIRS);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, digest] : _pairs) list.push_back({{"file", name}, {"md5", digest}});
    std::error_code ec;
    fs::create_directories(fs::path(_path).parent_path(), ec);
    const std::string text = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (FileUtils::getInstance().writeStringToFile(text, _path)) return true;
    Log::warn("[RefusedArchives] cannot write " + _path);
    return false;
}

}  // namespace vex
