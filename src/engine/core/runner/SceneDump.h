#pragma once
// The scene dump: the running scene as JSON, for flow tests and people.
// {"frame", "time", "ended" (Director::end was called), "scene": NODE,
// "user": {...}} with
// NODE = {"type", "tag", "name", "z", "box": [x, y, w, h] (world design
// coordinates), "visible" (with every ancestor), "opacity" (displayed),
// "text" (labels), "image" (sprites), ...extra keys..., "children": [...]}.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace vex {

class Node;

class SceneDump {
public:
    using UserHook = std::function<nlohmann::json()>;

    // The game registers what goes under "user" (an empty object until then).
    static void setUserHook(UserHook hook);
    // A top-level section filled by its provider; a null answer leaves it out.
    static void setSection(const std::string& name, UserHook provider);
    static nlohmann::json dumpNode(const Node& node);
    // The whole dump of the running scene.
    static nlohmann::json dump();
    static bool writeToFile(const std::string& path, std::string* why = nullptr);

private:
    SceneDump() = delete;
};

}  // namespace vex
