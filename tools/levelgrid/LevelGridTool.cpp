/*
 * Converts between layouts and level files, and refuses a level whose layout would not give back
 * the same bytes. Failures gather as lines in an Outcome, and text is delivered as the last step,
 * once the earlier ones have passed. toJson and check share make, so both judge a layout by the
 * same generated text.
 */
#include "LevelGridTool.h"

#include <filesystem>

#include "LayoutReader.h"
#include "LayoutWriter.h"
#include "LevelFileText.h"
#include "app/MyTool/LevelFile.h"
#include "engine/files/FileUtils.h"

namespace vex {

namespace {

bool readText(const std::string& path, std::string& text, LevelGridTool::Outcome& out) {
    auto read = LevelFile::read(path);
    if (!read.ok()) {
        out.errors.push_back(path + ": " + read.error);
        return false;
    }
    text = std::move(read.text);
    return true;
}

void deliver(const std::string& text, const std::string& outPath, LevelGridTool::Outcome& out) {
    // Without a path the text travels back in the Outcome; a failed write becomes an error, which
    // turns ok() false.
    if (outPath.empty()) {
        out.output = text;
        return;
    }
    if (!FileUtils::getInstance().writeStringToFile(text, outPath))
        out.errors.push_back(outPath + ": could not be written");
}

// The layout's level file text, or an error in `out`.
bool make(const std::string& layoutPath, std::string& json, LevelGridTool::Outcome& out) {
    std::string text;
    if (!readText(layoutPath, text, out)) return false;
    auto read = LayoutReader::read(text);
    if (!read.ok()) {
        out.errors.push_back(read.error.message(layoutPath));
        return false;
    }
    // Reached only after a clean read, so on false the caller's json is unchanged.
    json = LevelFileText::write(*read.layout);
    return true;
}

}  // namespace

LevelGridTool::Outcome LevelGridTool::toJson(const std::string& layoutPath, const std::string& outPath) {
    Outcome out;
    std::string json;
    if (make(layoutPath, json, out)) deliver(json, outPath, out);
    return out;
}

LevelGridTool::Outcome LevelGridTool::toText(const std::string& levelPath, const std::string& outPath) {
    Outcome out;
    std::string text;
    if (!readText(levelPath, text, out)) return out;
    auto parsed = LevelDefinition::parse(text);
    if (!parsed.ok()) {
        for (const auto& p : parsed.problems) out.errors.push_back(p.message(levelPath));
        return out;
    }
    LevelLayout layout = LevelFileText::readForms(text, *parsed.definition);
    // Proves that definition and forms together hold everything in the file before a layout is
    // made from them. Other spacing, another key order or an unexpected key shows up here.
    // firstDifference returns 0 for equal texts, so the branch runs only with a real line number.
    if (int line = LevelFileText::firstDifference(LevelFileText::write(layout), text)) {
        out.errors.push_back(levelPath + ":" + std::to_string(line) +
                             ": is not in the shipped style, so its layout would not make it byte for byte");
        return out;
    }
    auto written = LayoutWriter::write(layout);
    if (!written.ok()) {
        out.errors.push_back(levelPath + ": " + written.error);
        return out;
    }
    // The layout must make the very same file again.
    auto again = LayoutReader::read(written.text);
    // This second pass goes through the layout text itself, so it catches what LayoutWriter or
    // LayoutReader would lose or reorder, which the comparison above cannot see. "layout" stands
    // in for a path because the text is not in a file yet.
    if (!again.ok()) {
        out.errors.push_back(levelPath + ": its layout does not read back: " + again.error.message("layout"));
        return out;
    }
    if (int line = LevelFileText::firstDifference(LevelFileText::write(*again.layout), text)) {
        out.errors.push_back(levelPath + ":" + std::to_string(line) + ": its layout would not make this line again");
        return out;
    }
    // Nothing has been written before this point, so a refused level leaves outPath as it was.
    deliver(written.text, outPath, out);
    return out;
}

std::string LevelGridTool::levelPathFor(const std::string& layoutPath, const std::string& dataDir) {
    std::filesystem::path p(layoutPath);
    // stem() drops the folders and the last extension: "levels/12.txt" with "data" gives
    // "data/12.json".
    return (std::filesystem::path(dataDir) / p.stem()).string() + ".json";
}

LevelGridTool::Outcome LevelGridTool::check(const std::vector<std::string>& layoutPaths, const std::string& dataDir) {
    Outcome out;
    for (const auto& layoutPath : layoutPaths) {
        std::string json, committed;
        std::string levelPath = levelPathFor(layoutPath, dataDir);
        // The || stops at the first failure, so a layout adds one error at most, and continue
        // moves on so that one run reports on every layout.
        if (!make(layoutPath, json, out) || !readText(levelPath, committed, out)) continue;
        if (int line = LevelFileText::firstDifference(json, committed))
            out.errors.push_back(layoutPath + ": makes a file that differs from " + levelPath + " at line " +
                                 std::to_string(line));
    }
    return out;
}

}  // namespace vex
