/*
 * Reads typed fields out of parsed JSON and the text of files, reporting trouble as a false result
 * plus an optional reason. The field readers share one contract: the caller puts the default in
 * the output first, a missing key counts as success, and the output is written after the checks
 * have passed. The path helpers turn a name found inside a file into a path beside that file, with
 * insideName meant to run before joinPath.
 */
#include "engine/core/base/JsonReader.h"
#include "engine/anim/AnimJson.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/files/FileUtils.h"

namespace vex {

// The result is false in every case, so a caller can report and leave in one return statement. A
// null why drops the text.
bool AnimJson::fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

bool AnimJson::parseObject(const std::string& text, nlohmann::json& out, std::string* why) {
    // Bad text comes back as a discarded value, not as an exception, which is why it is tested
    // next. Note that out is overwritten even when this method fails.
    out = vex::JsonReader::parse(text);
    if (out.is_discarded()) return fail(why, "not valid JSON");
    if (!out.is_object()) return fail(why, "not a JSON object");
    return true;
}

namespace {
std::string at(const std::string& where, const char* key) {
    // With an empty where the reason names just the key, as in 'version'; otherwise the place
    // comes first, as in movement 'run': 'frames'.
    return where.empty() ? std::string("'") + key + "'" : where + ": '" + key + "'";
}
}  // namespace

bool AnimJson::number(const nlohmann::json& obj, const char* key, double& value, const std::string& where,
                      std::string* why) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number()) return fail(why, at(where, key) + " is not a number");
    double v = it->get<double>();
    if (!std::isfinite(v)) return fail(why, at(where, key) + " is not finite");
    value = v;
    return true;
}

bool AnimJson::number(const nlohmann::json& obj, const char* key, float& value, const std::string& where,
                      std::string* why) {
    // Starting from the present value lets a missing key pass through the double reader and come
    // back unchanged.
    double v = value;
    if (!number(obj, key, v, where, why)) return false;
    // The limit lies below the largest float, about 3.4e38, so the cast that follows cannot
    // overflow.
    if (std::fabs(v) > 1e30) return fail(why, at(where, key) + " is out of range");
    value = static_cast<float>(v);
    return true;
}

bool AnimJson::integer(const nlohmann::json& obj, const char* key, int& value, const std::string& where,
                       std::string* why) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number()) return fail(why, at(where, key) + " is not a number");
    double v = it->get<double>();
    // A whole number written as 3.0 is accepted and 3.5 is refused. The range test must precede
    // the cast, because converting a double outside the range of int is undefined.
    if (v != std::floor(v) || v < INT_MIN || v > INT_MAX) return fail(why, at(where, key) + " is not an integer");
    value = static_cast<int>(v);
    return true;
}

bool AnimJson::boolean(const nlohmann::json& obj, const char* key, bool& value, const std::string& where,
                       std::string* why) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return fail(why, at(where, key) + " is not true or false");
    value = it->get<bool>();
    return true;
}

bool AnimJson::string(const nlohmann::json& obj, const char* key, std::string& value, const std::string& where,
                      std::string* why) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_string()) return fail(why, at(where, key) + " is not a string");
    value = it->get<std::string>();
    return true;
}

bool AnimJson::numbers(const nlohmann::json& obj, const char* key, float* values, int count,
                       const std::string& where, std::string* why) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array() || static_cast<int>(it->size()) != count)
        return fail(why, at(where, key) + " is not a list of " + std::to_string(count) + " numbers");
    // Entries are gathered here first, so a bad third entry leaves the caller's values untouched.
    // The buffer holds four, hence count must not exceed 4.
    float read[4] = {0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const auto& v = (*it)[i];
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            return fail(why, at(where, key) + " is not a list of " + std::to_string(count) + " numbers");
        read[i] = v.get<float>();
    }
    for (int i = 0; i < count; ++i) values[i] = read[i];
    return true;
}

bool AnimJson::readFile(const std::string& path, std::string& text, std::string* why) {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) return fail(why, "cannot read " + path);
    // Binary mode keeps the bytes as they are, without newline translation.
    std::ifstream in(full, std::ios::binary);
    if (!in) return fail(why, "cannot read " + path);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool AnimJson::fileExists(const std::string& path) { return FileUtils::getInstance().isFileExist(path); }

bool AnimJson::insideName(const std::string& name, const char* key, std::string* why) {
    if (FileUtils::isSafeRelativePath(name)) return true;
    return fail(why, std::string("'") + key + "' must name a file inside the file's folder");
}

std::string AnimJson::folderOf(const std::string& path) {
    // The slash stays in the result, so joinPath can simply append: "anim/cat.json" gives "anim/",
    // and "cat.json" gives "".
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string AnimJson::joinPath(const std::string& folder, const std::string& name) {
    if (name.empty() || name[0] == '/' || folder.empty()) return name;
    return folder + name;
}

}  // namespace vex
