#pragma once
// Small shared helpers of the library: file names from paths, the package
// name every server request carries, touch-move distance, number grouping
// and a debug dump of nested values.
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/scene/Ref.h"
#include "libs/util/ReadonlyTable.h"

namespace vex {

class Touch;

class Util {
public:
    // A touch that moved this far (inches) from its start no longer clicks.
    static constexpr double MOVED_INCH_LIMITED = 0.04375;
    // Used when the device reports no density (desktop).
    static constexpr double DEFAULT_DPI = 160.0;
    static constexpr const char* DESKTOP_PACKAGE_NAME = "com.lanto.quib.morva";

    // distance (points) x mean view scale / dpi; a dpi of 0 or less counts as 160.
    static double convertDistanceFromPointToInch(double distance, double scaleX, double scaleY, double dpi);
    static bool isMovedDistance(double distance, double scaleX, double scaleY, double dpi);
    // The device density; 0 where the platform reports none (desktop).
    static double getDeviceDpi() { return 0.0; }
    // The view scale from design points to frame pixels (show-all fit).
    static double getViewScale();
    // The touch moved at least MOVED_INCH_LIMITED from where it began.
    static bool isTouchMoved(const Touch* touch);

    // One reference more or less on an engine object; nothing for none.
    static void safeRetain(Ref* object) {
        if (object) object->retain();
    }
    static void safeRelease(Ref* object) {
        if (object) object->release();
    }

    // The text after the last "/", or the whole text.
    static std::string getFileNameFromPath(const std::string& path);
    static std::string getGamePackageName();

    static bool isFloatEqual(double a, double b) { return (a > b ? a - b : b - a) < 0.001; }
    // The largest whole number not above x + 0.5.
    static double round(double x);
    // 1234567 with "," gives "1,234,567"; the sign is kept.
    static std::string formatScientific(long long number, const std::string& separator);
    static double distBetweenPoints(double x1, double y1, double x2, double y2);
    // The app's millisecond clock.
    static int64_t getCurrentMilliSeconds();
    template <typename T>
    static std::pair<T, T> swap(T a, T b) {
        return {std::move(b), std::move(a)};
    }

    // The dump of a nested value, one "+key" line per entry; written to the
    // debug log by print_r.
    static std::string dumpValue(const nlohmann::json& value);
    static void print_r(const nlohmann::json& value);
};

// The "game" parameter of every server request.
std::string getGamePackageName();

}  // namespace vex
