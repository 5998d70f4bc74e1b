#pragma once
// One armature file: its parts in draw order, its sheet and its movements
// (see docs/formats.md). Read once, shared by every armature made from it.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Timeline.h"

namespace vex {

struct FrameEventData {
    int frame = 0;
    std::string name;
};

struct MovementData {
    std::string name;
    int frames = 1;
    bool loop = false;
    std::vector<Timeline> tracks;         // one per part, by part index; empty: hidden
    std::vector<FrameEventData> events;   // by frame, file order within a frame
};

class ArmatureData {
public:
    static constexpr int kMaxFrameRate = 1000;

    // Reads the text of a file at `path` (the sheet is relative to its
    // folder): one armature, or several under "armatures". Nothing, with a
    // reason, when any of them is malformed.
    static std::vector<std::shared_ptr<ArmatureData>> parseFile(const std::string& text, const std::string& path,
                                                                std::string* why);
    // One armature object; `sheet` and `frameRate` default to the given ones.
    static std::shared_ptr<ArmatureData> fromJson(const nlohmann::json& root, const std::string& path,
                                                  const std::string& sheet, int frameRate, std::string* why);

    const std::string& name() const { return _name; }
    // The sheet's path, "" when the file names none.
    const std::string& sheetPath() const { return _sheet; }
    int frameRate() const { return _frameRate; }
    const std::vector<std::string>& parts() const { return _parts; }
    const std::vector<MovementData>& movements() const { return _movements; }
    // Nothing when there is no movement of that name.
    const MovementData* movement(const std::string& name) const;
    int movementIndex(const std::string& name) const;

private:
    std::string _name;
    std::string _sheet;
    int _frameRate = 30;
    std::vector<std::string> _parts;
    std::vector<MovementData> _movements;
};

}  // namespace vex
