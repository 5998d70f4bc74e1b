/*
 * Holds a player's identity, stars and scores, accepting numbers that arrive either as JSON
 * numbers or as text. readNumber() is the common gate for these values, and its empty result
 * becomes "not given" for stars, 0 for scores and levels, or an image name for avatars. Stars that
 * were not given can be counted later from the score table by resetGameStar(), which needs the
 * level and the table set first.
 */
#include "app/Info/playerInfo.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "app/MyTool/LevelLibrary.h"
#include "engine/core/base/Log.h"
#include "libs/resource/ResourceName.h"

namespace vex {
namespace {

// A number held as a number or as its decimal text; nothing otherwise, and
// nothing for a number outside the whole numbers a long long holds.
std::optional<long long> readNumber(const nlohmann::json& value) {
    // Tested first because the JSON library also reports unsigned values as integers, and one
    // above the signed maximum would not fit.
    if (value.is_number_unsigned()) {
        const unsigned long long u = value.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(u);
    }
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // Converting a NaN or an out-of-range double to an integer is undefined in C++, so these
        // are refused first. Fractions are cut: 3.9 gives 3.
        if (!std::isfinite(d) || d < -9e18 || d > 9e18) return std::nullopt;
        return static_cast<long long>(d);
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.empty()) return std::nullopt;
        char* end = nullptr;
        long long n = std::strtoll(text.c_str(), &end, 10);
        // The whole text must be used up, so "12" is read as 12 and "12a" gives nothing.
        if (end && *end == '\0') return n;
    }
    return std::nullopt;
}

}  // namespace

void playerInfo::setGameStar(const nlohmann::json& star) {
    std::optional<long long> n = readNumber(star);
    // Every negative value becomes -1, the one mark that resetGameStar() takes as a request to
    // count.
    _star = (!n || *n < 0) ? -1 : *n;
}

void playerInfo::setFacebookId(const std::string& id) {
    _id = id;
    _isFaceookPlayer = true;
}

void playerInfo::setScoreInfo(const nlohmann::json& table) {
    // The table must stay an object, since the lookups and writes by key below rely on it.
    _info = table.is_object() ? table : nlohmann::json::object();
}

long long playerInfo::getCurLevel() const {
    auto it = _info.find("curLevel");
    if (it == _info.end()) return 0;
    return readNumber(*it).value_or(0);
}

void playerInfo::resetGameStar(const StarScoreLookup& starScores, int maxLevel) {
    // Given stars win over counted ones. The count itself is stored as 0 or more, so a second call
    // changes nothing until setGameStar() clears it.
    if (_star >= 0) return;
    long long total = 0;
    const int last = _level < maxLevel ? _level : maxLevel;
    for (int level = 1; level <= last; ++level) {
        std::optional<std::array<long long, 3>> t = starScores ? starScores(level) : std::nullopt;
        if (!t) continue;
        long long score = getScoreByLevel(level);
        if (score < (*t)[0]) continue;
        // With thresholds 100, 200 and 300, a score of 99 was skipped above, 100 gives 1 star, 250
        // gives 2 and 300 gives 3.
        total += score < (*t)[1] ? 1 : score < (*t)[2] ? 2 : 3;
    }
    _star = total;
}

std::string playerInfo::avatarImage(int n) {
    static const char* images[10] = {ResourceName::AVATOR_1, ResourceName::AVATOR_2, ResourceName::AVATOR_3,
                                     ResourceName::AVATOR_4, ResourceName::AVATOR_5, ResourceName::AVATOR_6,
                                     ResourceName::AVATOR_7, ResourceName::AVATOR_8, ResourceName::AVATOR_9,
                                     ResourceName::AVATOR_10};
    if (n < 1 || n > 10) return "";
    return images[n - 1];
}

std::optional<std::array<long long, 3>> playerInfo::levelStarScores(int level) {
    LevelLibrary::Loaded loaded = LevelLibrary::load("levelConfig_" + std::to_string(level));
    // Three thresholds are read below, so a shorter list counts as no definition.
    if (!loaded.definition || loaded.definition->starScore.size() < 3) return std::nullopt;
    const std::vector<int>& s = loaded.definition->starScore;
    return std::array<long long, 3>{s[0], s[1], s[2]};
}

std::string playerInfo::getGamePicPath() const {
    if (_gamePath.is_string()) {
        const std::string& text = _gamePath.get_ref<const std::string&>();
        // Text that reads as a number is treated as an avatar number: "7" gives the seventh
        // avatar, "11" gives an empty string, and "photo.png" is returned as it is.
        std::optional<long long> n = readNumber(_gamePath);
        if (!n) return text;
    }
    std::optional<long long> n = readNumber(_gamePath);
    if (!n) return "";
    if (*n == 0) return avatarImage(1);
    if (*n < 1 || *n > 10) return "";
    return avatarImage(static_cast<int>(*n));
}

long long playerInfo::getScoreByLevel(const std::string& level) const {
    // An empty key is a caller's error and throws, while an unknown level or an unreadable score
    // gives 0.
    if (level.empty()) throw std::invalid_argument("wrong player level info");
    if (level == "curLevel") return getCurLevel();
    auto it = _info.find(level);
    if (it == _info.end()) return 0;
    return readNumber(*it).value_or(0);
}

void playerInfo::setScoreByLevel(int level, long long score, int userCurLevel) {
    if (!_info.contains("curLevel")) {
        _info["curLevel"] = userCurLevel;
        return;
    }
    // The level only moves up. It is stored as text, which getCurLevel() reads back through
    // readNumber().
    if (getCurLevel() < level) _info["curLevel"] = std::to_string(level);
    // A negative score records no result, though the current level may already have been raised
    // above.
    if (score < 0) return;
    _info[std::to_string(level)] = score;
}

void playerInfo::printInfo() const {
    // Checked first so that the whole score table is not turned into text when debug logging is
    // off.
    if (!Log::enabled(LogLevel::Debug)) return;
    Log::debug("playerInfo " + _id + " " + _name + " " + _picUrl + " " + _info.dump());
}

}  // namespace vex
