#pragma once
// Reads level definitions into LevelConfig records, and the integer text
// files of the isle map (button positions). One reader per use.
#include <cstddef>
#include <optional>
#include <string>

#include "app/MyTool/LevelConfig.h"
#include "app/define/Array.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class CSVFileReader {
public:
    static constexpr const char* LEVEL_PREFIX = "levelConfig_";
    static constexpr const char* GUIDE_PREFIX = "levelConfig_guide";
    static constexpr const char* MAP_FOLDER = "images/map/";
    static constexpr int MAP_FILE_NUMBER = 5;
    static constexpr int MAP_SLOTS = 15;

    std::string fileName;   // the file last named (full path when found)
    std::string textStr;    // its whole text
    size_t textLength = 0;  // in bytes
    size_t _curPos = 1;     // read position, a byte index from 1

    // The record of "levelConfig_<level>", or nothing when the definition is
    // missing or refused (lastError() then holds the messages).
    std::optional<LevelConfig> getScriptConfig(int level);
    // The record of "levelConfig_guide<name>", with `level` set to the given one.
    std::optional<LevelConfig> getGuideConfig(const std::string& name, int level);

    // Loads a text file: `name` under "images/map/", or as given when raw.
    // False (nothing loaded) when it does not exist.
    bool setReaderName(const std::string& name, bool raw = false);
    // The next unsigned decimal integer; 0 past the end. Saturates at INT_MAX.
    int getNextInt();
    // A count n, then n pairs x y. Nothing when no text is loaded or the text
    // ends before n pairs.
    std::optional<Array<Vec2>> getMapPos();
    // The isle map's button positions ("map5.txt"): exactly fifteen, or nothing.
    std::optional<Array<Vec2>> loadMapPos();

    // Messages of the last failed request, one per line.
    const std::string& lastError() const { return _lastError; }

private:
    std::optional<LevelConfig> configOf(const std::string& module, int level);
    std::optional<int> readInt();
    void fail(const std::string& message);

    bool _loaded = false;
    std::string _lastError;
};

}  // namespace vex
