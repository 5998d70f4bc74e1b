#pragma once
// Strict field readers for the animation files: a missing key keeps the
// default, a key of the wrong type fails with a reason naming it.
#include <nlohmann/json.hpp>
#include <string>

namespace vex {

class AnimJson {
public:
    // Parses text into a JSON object; false with a reason otherwise.
    static bool parseObject(const std::string& text, nlohmann::json& out, std::string* why);

    static bool number(const nlohmann::json& obj, const char* key, double& value, const std::string& where,
                       std::string* why);
    static bool number(const nlohmann::json& obj, const char* key, float& value, const std::string& where,
                       std::string* why);
    static bool integer(const nlohmann::json& obj, const char* key, int& value, const std::string& where,
                        std::string* why);
    static bool boolean(const nlohmann::json& obj, const char* key, bool& value, const std::string& where,
                        std::string* why);
    static bool string(const nlohmann::json& obj, const char* key, std::string& value, const std::string& where,
                       std::string* why);
    // A list of numbers of exactly `count` entries.
    static bool numbers(const nlohmann::json& obj, const char* key, float* values, int count,
                        const std::string& where, std::string* why);

    // The whole text of a file found through the search path.
    static bool readFile(const std::string& path, std::string& text, std::string* why);
    // Whether the file is found through the search path.
    static bool fileExists(const std::string& path);

    static bool fail(std::string* why, const std::string& reason);
    // The folder of a file path with its trailing "/", "" for a bare name.
    static std::string folderOf(const std::string& path);
    // `name` relative to `folder`, unless it is absolute or empty.
    static std::string joinPath(const std::string& folder, const std::string& name);
    // A file named inside an animation file: it must stay inside that
    // file's folder (no absolute path, no "..").
    static bool insideName(const std::string& name, const char* key, std::string* why);
};

}  // namespace vex
