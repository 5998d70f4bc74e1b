#pragma once
// One player as the friends screens show it: game identity, avatar, level,
// total stars, best scores by level, the week's fish and the unlock flag.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace vex {

class playerInfo {
public:
    // The three star thresholds of a level, nothing when the level has no definition.
    using StarScoreLookup = std::function<std::optional<std::array<long long, 3>>(int level)>;

    playerInfo() = default;

    void setGameId(const std::string& id) { _gameId = id; }
    void setGameName(const std::string& name) { _gameName = name; }
    // A number 1 to 10, or an image name or path.
    void setGamePicPath(const nlohmann::json& path) { _gamePath = path; }
    void setGameLevel(int level) { _level = level; }
    // -1 and "-1" mean not given; a text that is not a number also counts as not given.
    void setGameStar(const nlohmann::json& star);
    void setFishNum(long long fish) { _fishNum = fish; }
    void setEnableUnlock(bool enable) { _enableUnlock = enable; }
    void setLogin(bool login) { _isLogin = login; }
    void setFacebookId(const std::string& id);
    void setFacebookName(const std::string& name) { _name = name; }
    void setFacebookPicUrl(const std::string& url) { _picUrl = url; }
    void setFacebookPicPath(const std::string& path) { _localPath = path; }
    // Both replace the score table; a value that is not an object empties it.
    void setScoreInfo(const nlohmann::json& table);
    void setFacebookInfo(const nlohmann::json& table) { setScoreInfo(table); }

    const std::string& getGameId() const { return _gameId; }
    const std::string& getGameName() const { return _gameName; }
    int getGameLevel() const { return _level; }
    const std::string& getFacebookId() const { return _id; }
    const std::string& getFacebookName() const { return _name; }
    const std::string& getFacebookPicUrl() const { return _picUrl; }
    const std::string& getFacebookPicPath() const { return _localPath; }
    bool isFaceookPlayer() const { return _isFaceookPlayer; }
    bool isLogin() const { return _isLogin; }
    bool isEnableUnlock() const { return _enableUnlock; }
    nlohmann::json& getScoreInfo() { return _info; }
    nlohmann::json& getPlayerInfo() { return _info; }
    // The table's "curLevel", 0 when none is recorded.
    long long getCurLevel() const;

    // Total stars, 0 while not given.
    long long getGameStar() const { return _star < 0 ? 0 : _star; }
    // Counts stars that were not given from the score table, for levels 1 to
    // the player's level (at most `maxLevel`); a level without a definition counts 0.
    void resetGameStar(const StarScoreLookup& starScores, int maxLevel = 200);
    // The same with the thresholds of the level definitions ("levelConfig_<n>").
    void resetGameStar() { resetGameStar(levelStarScores); }
    // The `starScore` items of a level's definition; nothing without a usable definition.
    static std::optional<std::array<long long, 3>> levelStarScores(int level);
    long long getFishNum() const { return _fishNum; }

    // The avatar image: numbers 0 to 10 give AVATOR_1 .. AVATOR_10 (0 as 1),
    // another number nothing, a text itself.
    std::string getGamePicPath() const;
    std::string getName() const { return _isLogin ? _name : _gameName; }
    std::string getId() const { return _isLogin ? _id : _gameId; }
    std::string getPicPath() const { return _isLogin ? _localPath : getGamePicPath(); }

    // A level number (or its text); "curLevel" gives the table's current level.
    long long getScoreByLevel(const std::string& level) const;
    long long getScoreByLevel(int level) const { return getScoreByLevel(std::to_string(level)); }
    // `userCurLevel` is the record's current level, taken when the table has none yet.
    void setScoreByLevel(int level, long long score, int userCurLevel);

    void printInfo() const;

    // The avatar image of avatar number n (1 to 10).
    static std::string avatarImage(int n);

private:
    std::string _gameId;
    std::string _gameName;
    nlohmann::json _gamePath;
    int _level = 0;
    long long _star = -1;
    nlohmann::json _info = nlohmann::json::object();
    long long _fishNum = 0;
    bool _enableUnlock = false;
    std::string _id;
    std::string _name;
    std::string _picUrl;
    std::string _localPath;
    bool _isFaceookPlayer = false;
    bool _isLogin = false;
};

}  // namespace vex
