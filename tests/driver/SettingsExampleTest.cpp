// data/settings.example.json names every settings key the game reads, and no
// key that nothing reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/Regex.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Leaf keys, dotted; "_about" notes are not keys. An empty object is a map
// the game reads by its own names ("deploy.interfaces").
void collectKeys(const nlohmann::json& node, const std::string& prefix, std::set<std::string>& out) {
    if (!node.is_object() || (node.empty() && !prefix.empty())) {
        out.insert(prefix);
        return;
    }
    for (const auto& [key, value] : node.items())
        if (key != "_about") collectKeys(value, prefix.empty() ? key : prefix + "." + key, out);
}

TEST(SettingsExample, NamesEveryKeyTheGameReads) {
    nlohmann::json example =
        nlohmann::json::parse(readFile(fs::path(VEX_SOURCE_ROOT) / "data/settings.example.json"), nullptr, false);
    ASSERT_TRUE(example.is_object());
    std::set<std::string> listed;
    collectKeys(example, "", listed);

    // Every quoted "section.key" in the game's code, for the example's sections.
    std::string sections;
    for (const auto& [section, value] : example.items())
        if (section != "_about") sections += (sections.empty() ? "" : "|") + section;
    ASSERT_FALSE(sections.empty());
    const std::regex quotedKey("\"((?:" + sections + ")\\.[a-z_]+(?:\\.[a-z_]+)*)\"");
    std::set<std::string> read;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VEX_SOURCE_ROOT) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = readFile(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), quotedKey), end; m != end; ++m)
            read.insert((*m)[1].str());
    }
    ASSERT_TRUE(read.count("server.service_prefix")) << "the scan found no settings keys";

    for (const std::string& key : read) EXPECT_TRUE(listed.count(key)) << key << " is missing from the example";
    for (const std::string& key : listed) EXPECT_TRUE(read.count(key)) << key << " is read by nothing";
}

}  // namespace
}  // namespace vex
