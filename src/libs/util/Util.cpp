#include "libs/util/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/scene/Director.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/MilliClock.h"
#include "engine/core/event/Touch.h"

namespace vex {

double Util::convertDistanceFromPointToInch(double distance, double scaleX, double scaleY, double dpi) {
    if (!(dpi > 0.0)) dpi = DEFAULT_DPI;
    return distance * ((scaleX + scaleY) / 2.0) / dpi;
}

bool Util::isMovedDistance(double distance, double scaleX, double scaleY, double dpi) {
    return convertDistanceFromPointToInch(distance, scaleX, scaleY, dpi) >= MOVED_INCH_LIMITED;
}

double Util::getViewScale() {
    Director* director = Director::getInstance();
    const Size& frame = director->getFrameSize();
    const Size& design = director->getDesignResolutionSize();
    if (!(design.width > 0) || !(design.height > 0) || !(frame.width > 0) || !(frame.height > 0)) return 1.0;
    return std::min(frame.width / design.width, frame.height / design.height);
}

bool Util::isTouchMoved(const Touch* touch) {
    if (!touch) return false;
    Vec2 from = touch->getStartLocation();
    Vec2 to = touch->getLocation();
    double distance = distBetweenPoints(from.x, from.y, to.x, to.y);
    double scale = getViewScale();
    return isMovedDistance(distance, scale, scale, getDeviceDpi());
}

std::string Util::getFileNameFromPath(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    return path.substr(slash + 1);
}

std::string Util::getGamePackageName() {
    // Only the Android build asks its native helper; every other build,
    // the desktop one included, carries the fixed name.
    return DESKTOP_PACKAGE_NAME;
}

double Util::round(double x) { return std::floor(x + 0.5); }

std::string Util::formatScientific(long long number, const std::string& separator) {
    if (number == 0) return "0";
    bool negative = number < 0;
    unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(number)
                                       : static_cast<unsigned long long>(number);
    std::vector<unsigned> groups;
    while (rest > 0) {
        groups.push_back(static_cast<unsigned>(rest % 1000));
        rest /= 1000;
    }
    std::string out = negative ? "-" : "";
    for (size_t i = groups.size(); i-- > 0;) {
        char buf[8];
        std::snprintf(buf, sizeof buf, i + 1 == groups.size() ? "%u" : "%03u", groups[i]);
        out += buf;
        if (i > 0) out += separator;
    }
    return out;
}

double Util::distBetweenPoints(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

int64_t Util::getCurrentMilliSeconds() { return MilliClock::getInstance().now(); }

namespace {

std::string plainText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

void dumpInto(const nlohmann::json& table, std::string& out) {
    std::vector<std::pair<std::string, const nlohmann::json*>> items;
    if (table.is_object()) {
        for (auto it = table.begin(); it != table.end(); ++it) items.emplace_back(it.key(), &it.value());
    } else {
        for (size_t i = 0; i < table.size(); ++i) items.emplace_back(std::to_string(i + 1), &table[i]);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& [key, child] = items[i];
        bool isTable = (child->is_object() || child->is_array()) && !child->empty();
        if (!isTable) {
            out += "+" + key + " [" + plainText(*child) + "]\n";
            continue;
        }
        out += "+" + key + "\n";
        std::string childIndent = std::string(i + 1 < items.size() ? "|" : " ") + std::string(key.size(), ' ');
        std::string inner;
        dumpInto(*child, inner);
        // Indent every line of the nested dump.
        size_t start = 0;
        while (start < inner.size()) {
            size_t end = inner.find('\n', start);
            out += childIndent + inner.substr(start, end - start) + "\n";
            start = end + 1;
        }
    }
}

}  // namespace

std::string Util::dumpValue(const nlohmann::json& value) {
    if (!value.is_object() && !value.is_array()) return plainText(value) + "\n";
    std::string out;
    dumpInto(value, out);
    return out;
}

void Util::print_r(const nlohmann::json& value) {
    if (!Log::enabled(LogLevel::Debug)) return;
    Log::debug(dumpValue(value));
}

std::string getGamePackageName() { return Util::getGamePackageName(); }

}  // namespace vex
