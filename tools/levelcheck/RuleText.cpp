/*
 * Turns a level's values into the short phrases used in messages, keeping no state. The three list
 * functions join their entries in the level's own order and give "-" for an empty list.
 */
#include "RuleText.h"

#include "app/define/ObsCollection.h"

namespace vex {

std::string RuleText::item(const char* list, size_t index) { return std::string(list) + " item " + std::to_string(index + 1); }

std::string RuleText::kind(int code) {
    // A code without a name is shown as its number, so a message about an unknown kind still says
    // which one it met.
    auto n = ObsCollection::nameOf(code);
    return n.empty() ? std::to_string(code) : std::string(n);
}

std::string RuleText::cell(LevelCell c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

std::string RuleText::count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string RuleText::targets(const LevelDefinition& d) {
    std::string out;
    // The comma goes before each entry but the first, giving "dog x 10, duck x 5".
    for (const auto& t : d.target) out += (out.empty() ? "" : ", ") + kind(t.code) + " x " + std::to_string(t.count);
    return out.empty() ? "-" : out;
}

std::string RuleText::spawn(const LevelDefinition& d) {
    std::string out;
    for (const auto& s : d.fallTypeAndProp) out += (out.empty() ? "" : ", ") + kind(s.code) + " " + std::to_string(s.percent);
    return out.empty() ? "-" : out;
}

std::string RuleText::stars(const LevelDefinition& d) {
    std::string out;
    for (int s : d.starScore) out += (out.empty() ? "" : " / ") + std::to_string(s);
    return out.empty() ? "-" : out;
}

}  // namespace vex
