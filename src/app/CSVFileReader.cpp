/*
 * Two separate jobs share one reader and its error text. Level requests build a module name, load
 * the definition through LevelLibrary and wrap it in a LevelConfig. Map requests load a text file
 * into textStr, and readInt then moves _curPos through it, so each read continues where the last
 * one ended. Failures return an empty result and leave the reason in _lastError.
 */
#include "app/CSVFileReader.h"

#include <climits>

#include "app/MyTool/LevelLibrary.h"
#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"

namespace vex {

std::optional<LevelConfig> CSVFileReader::getScriptConfig(int level) {
    return configOf(LEVEL_PREFIX + std::to_string(level), level);
}

std::optional<LevelConfig> CSVFileReader::getGuideConfig(const std::string& name, int level) {
    return configOf(GUIDE_PREFIX + name, level);
}

std::optional<LevelConfig> CSVFileReader::configOf(const std::string& module, int level) {
    _lastError.clear();
    auto loaded = LevelLibrary::load(module);
    if (!loaded.definition) {
        // The line break goes before each message except the first, so the text has no blank line
        // at either end.
        for (const auto& line : loaded.errors) _lastError += (_lastError.empty() ? "" : "\n") + line;
        return std::nullopt;
    }
    return LevelConfig(loaded.definition, level);
}

bool CSVFileReader::setReaderName(const std::string& name, bool raw) {
    // The old text is dropped before the new name is tried, so a failed load cannot leave the
    // previous file readable.
    _loaded = false;
    textStr.clear();
    textLength = 0;
    _curPos = 1;
    const std::string lookup = raw ? name : MAP_FOLDER + name;
    auto& files = FileUtils::getInstance();
    fileName = lookup;
    // The path rule applies to names under the map folder; a raw name goes to the lookup
    // unchecked.
    if (!raw && !FileUtils::isSafeRelativePath(lookup)) {
        fail(lookup + ": not a plain file name");
        return false;
    }
    std::string full = files.fullPathForFilename(lookup);
    if (full.empty()) {
        fail(lookup + ": file not found");
        return false;
    }
    fileName = full;
    textStr = files.getStringFromFile(full);
    textLength = textStr.size();
    _loaded = true;
    _lastError.clear();
    return true;
}

// Anything that is not a digit separates numbers, signs and points included: "-3" reads as 3 and
// "1.5" as 1 and then 5.
std::optional<int> CSVFileReader::readInt() {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (_curPos < 1) _curPos = 1;  // positions count from 1
    while (_curPos <= textLength && !isDigit(textStr[_curPos - 1])) ++_curPos;
    if (_curPos > textLength) return std::nullopt;
    long long value = 0;
    while (_curPos <= textLength && isDigit(textStr[_curPos - 1])) {
        // After 2147483647 is reached, further digits are consumed but no longer added.
        // 99999999999 therefore gives INT_MAX, and the position still moves past the whole number.
        if (value < INT_MAX) value = value * 10 + (textStr[_curPos - 1] - '0');
        if (value > INT_MAX) value = INT_MAX;
        ++_curPos;
    }
    return static_cast<int>(value);
}

// A 0 from here can be a real zero or the end of the text; readInt() tells the two apart.
int CSVFileReader::getNextInt() { return readInt().value_or(0); }

std::optional<Array<Vec2>> CSVFileReader::getMapPos() {
    if (!_loaded) {
        fail("map positions: no file loaded");
        return std::nullopt;
    }
    // Reading starts at the current position, not at the start of the text. "2 10 20 30 40" gives
    // (10,20) and (30,40); a count of 0 gives an empty array, which is still a success.
    auto count = readInt();
    if (!count) {
        fail(fileName + ": no count of positions");
        return std::nullopt;
    }
    Array<Vec2> points;
    for (int i = 0; i < *count; ++i) {
        auto x = readInt();
        auto y = readInt();
        if (!x || !y) {
            fail(fileName + ": ends after " + std::to_string(i) + " of " + std::to_string(*count) + " positions");
            return std::nullopt;
        }
        points.pushLast(Vec2(static_cast<float>(*x), static_cast<float>(*y)));
    }
    return points;
}

std::optional<Array<Vec2>> CSVFileReader::loadMapPos() {
    if (!setReaderName("map" + std::to_string(MAP_FILE_NUMBER) + ".txt")) return std::nullopt;
    auto points = getMapPos();
    // The count is compared only when points were read, so the message of an earlier failure is
    // not overwritten.
    if (points && points->getObjCounts() != MAP_SLOTS) {
        fail(fileName + ": holds " + std::to_string(points->getObjCounts()) + " positions, not " +
             std::to_string(MAP_SLOTS));
        return std::nullopt;
    }
    return points;
}

void CSVFileReader::fail(const std::string& message) {
    _lastError = message;
    Log::error("CSVFileReader: " + message);
}

}  // namespace vex
