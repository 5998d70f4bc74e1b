/*
 * Fills the animation lengths from a JSON file over the built-in defaults, one key at a time, and
 * hands out a single shared set. A key that is missing or refused leaves its default in place, so
 * a partial file still works.
 */
#include "app/board/BoardTimings.h"

#include "app/define/ObsCollection.h"
#include "engine/core/base/JsonReader.h"
#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"

namespace vex {

namespace {
void readSeconds(const nlohmann::json& doc, const char* key, float& out) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number()) return;
    double v = it->get<double>();
    // Anything outside 0 to 60 s is ignored rather than clamped: 75 leaves the default as it was.
    if (v >= 0.0 && v <= 60.0) out = static_cast<float>(v);
}
}  // namespace

bool BoardTimings::load(const std::string& file) {
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(file);
    // An absent file is a normal case and returns without a warning, unlike a malformed one.
    if (path.empty() || !files.isFileExist(path)) return false;
    std::string text = files.getStringFromFile(path);
    nlohmann::json doc = JsonReader::parse(text);
    if (!doc.is_object()) {
        Log::warn("BoardTimings: " + file + " is not a JSON object");
        return false;
    }
    readSeconds(doc, "removal", removal);
    readSeconds(doc, "removalSlow", removalSlow);
    readSeconds(doc, "paw", paw);
    readSeconds(doc, "netBreak", netBreak);
    readSeconds(doc, "hangSeconds", hangSeconds);
    readSeconds(doc, "beam", beam);
    readSeconds(doc, "crossShowEvent", crossShowEvent);
    readSeconds(doc, "crossShowLength", crossShowLength);
    readSeconds(doc, "sweepVanish", sweepVanish);
    readSeconds(doc, "sweepStart", sweepStart);
    readSeconds(doc, "sweepLength", sweepLength);
    readSeconds(doc, "bonusStars", bonusStars);
    readSeconds(doc, "bonusBanner", bonusBanner);
    readSeconds(doc, "shovelEvent", shovelEvent);
    readSeconds(doc, "ratJumpStart", ratJumpStart);
    readSeconds(doc, "ratJumpEnd", ratJumpEnd);
    readSeconds(doc, "grassMove", grassMove);
    readSeconds(doc, "grassHide", grassHide);
    readSeconds(doc, "grassLength", grassLength);
    // True means that an object was read, not that every key was found.
    return true;
}

const BoardTimings& BoardTimings::shared() {
    // Built on the first call; the load result is not needed, as a failure leaves the defaults.
    static BoardTimings timings = [] {
        BoardTimings t;
        t.load();
        return t;
    }();
    return timings;
}

float BoardTimings::removalFor(int type) const {
    using O = ObsCollection;
    // With the defaults, fish, ice and hats give 0.45 s and other types 0.25 s.
    return type == O::fish || type == O::ice || type == O::hat ? removalSlow : removal;
}

}  // namespace vex
