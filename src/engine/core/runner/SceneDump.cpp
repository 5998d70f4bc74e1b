/*
 * Builds a JSON snapshot of the running scene and the director's counters, then adds what
 * registered callbacks supply. The node tree is walked depth first, each level handing its
 * visibility down to its children. The user hook and the named sections run last and write into
 * the same top-level object, so a section that shares a name with an earlier key replaces it. A
 * callback that throws is reported and costs only its own part of the dump.
 */
#include "engine/core/runner/SceneDump.h"

#include <cmath>
#include <map>

#include "engine/core/scene/Director.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/scene/Node.h"
#include "engine/core/scene/Scene.h"
#include "engine/files/FileUtils.h"

namespace vex {

namespace {

// Built on first use, so a provider can be registered during static initialization. The map is
// ordered, so providers run in name order.
std::map<std::string, SceneDump::UserHook>& sections() {
    static std::map<std::string, SceneDump::UserHook> providers;
    return providers;
}

SceneDump::UserHook& userHook() {
    static SceneDump::UserHook hook;
    return hook;
}

// Two decimals keep the dump readable and free of float noise.
double rounded(double v) {
    double r = std::round(v * 100.0) / 100.0;
    // A tiny negative such as -0.001 rounds to -0.0, which equals 0.0 and is swapped for plain
    // zero to keep the sign out of the output.
    return r == 0.0 ? 0.0 : r;
}

nlohmann::json dumpTree(const Node& node, bool parentVisible) {
    bool visible = parentVisible && node.isVisible();
    Rect box = node.getWorldBoundingBox();
    nlohmann::json entry = {
        {"type", node.typeName()},
        {"tag", node.getTag()},
        {"name", node.getName()},
        {"z", node.getLocalZOrder()},
        {"box", {rounded(box.origin.x), rounded(box.origin.y), rounded(box.size.width), rounded(box.size.height)}},
        {"visible", visible},
        {"opacity", node.getDisplayedOpacity()},
    };
    if (const std::string* text = node.dumpText()) entry["text"] = *text;
    if (const std::string* image = node.dumpImage()) entry["image"] = *image;
    // Receives the half-built entry and may overwrite the keys set above, but "children" is
    // assigned afterwards and wins.
    node.dumpExtra(entry);
    nlohmann::json children = nlohmann::json::array();
    for (const Node* child : node.getChildren()) children.push_back(dumpTree(*child, visible));
    entry["children"] = std::move(children);
    return entry;
}

}  // namespace

void SceneDump::setUserHook(UserHook hook) { userHook() = std::move(hook); }

void SceneDump::setSection(const std::string& name, UserHook provider) { sections()[name] = std::move(provider); }

// dumpTree only combines flags from this node downwards, so the state of the ancestors has to be
// fed in as the starting value.
nlohmann::json SceneDump::dumpNode(const Node& node) { return dumpTree(node, node.isEffectivelyVisible()); }

nlohmann::json SceneDump::dump() {
    Director* director = Director::getInstance();
    nlohmann::json out;
    out["frame"] = director->getTotalFrames();
    out["time"] = std::round(director->getTotalTime() * 1e6) / 1e6;
    out["ended"] = director->isEnded();
    Scene* scene = director->getRunningScene();
    out["scene"] = scene ? dumpNode(*scene) : nlohmann::json(nullptr);
    nlohmann::json user = nlohmann::json::object();
    if (userHook()) {
        try {
            user = userHook()();
        } catch (...) {
            ErrorHandler::reportCurrentException();
            user = nlohmann::json::object();
        }
    }
    out["user"] = std::move(user);
    for (const auto& [name, provider] : sections()) {
        try {
            // An empty provider counts as a null answer.
            if (nlohmann::json v = provider ? provider() : nullptr; !v.is_null()) out[name] = std::move(v);
        } catch (...) {
            ErrorHandler::reportCurrentException();
        }
    }
    return out;
}

bool SceneDump::writeToFile(const std::string& path, std::string* why) {
    // With the replace handler, invalid UTF-8 in a label or name becomes a replacement character
    // instead of making the dump throw.
    std::string text = dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!FileUtils::getInstance().writeStringToFile(text, path)) {
        if (why) *why = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace vex
