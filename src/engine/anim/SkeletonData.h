#pragma once
// One skeletal data set (see docs/formats.md): slots in draw order and
// animations whose keys and events are in seconds. Read once and shared.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Timeline.h"

namespace vex {

struct SkeletonEventData {
    double time = 0;
    std::string name;
};

struct SkeletonAnimationData {
    std::string name;
    double duration = 0;
    std::vector<Timeline> slots;               // by slot index; empty: not keyed
    std::vector<SkeletonEventData> events;     // by time, file order within a time
};

class SkeletonData {
public:
    // Reads the text of the file at `path` (the sheet is relative to its
    // folder). Nothing, with a reason, when it is malformed.
    static std::shared_ptr<SkeletonData> parse(const std::string& text, const std::string& path, std::string* why);

    const std::string& sheetPath() const { return _sheet; }
    const std::vector<std::string>& slots() const { return _slots; }
    const std::vector<SkeletonAnimationData>& animations() const { return _animations; }
    // Nothing when there is no animation of that name.
    const SkeletonAnimationData* findAnimation(const std::string& name) const;

private:
    std::string _sheet;
    std::vector<std::string> _slots;
    std::vector<SkeletonAnimationData> _animations;
};

}  // namespace vex
