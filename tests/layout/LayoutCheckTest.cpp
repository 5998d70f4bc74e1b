// The layout rules on small hand-made dumps: each case one fault or none.
#include <gtest/gtest.h>

#include "layout/LayoutCheck.h"

namespace vex::test {
namespace {

using nlohmann::json;

// `box` is [x, y, width, height] with y running up, in screen coordinates even for a child:
// LayoutCheck adds no parent offset.
json node(const std::string& type, json box, json children = json::array(), json extra = json::object()) {
    // Both `visible` and a positive `opacity` are needed, since LayoutCheck takes a node lacking
    // either as hidden and skips it with its children.
    json n = {{"type", type}, {"tag", -1}, {"box", box}, {"visible", true}, {"opacity", 255}, {"children", children}};
    // Extras go in last, so they can replace a default, as {"visible", false} does for the hidden
    // control.
    for (auto& [k, v] : extra.items()) n[k] = v;
    return n;
}
json label(const std::string& text, json box) { return node("MyLabel", box, json::array(), {{"text", text}}); }
// The `image` key makes this sprite count as a panel. A label is matched only against panels
// walked before it, so a case lists the panel ahead of its label or nests the label inside.
json panel(json box, json children = json::array()) {
    return node("Scale9Sprite", box, children, {{"image", "images/ui/back.png"}});
}
// The scene's box is the screen the cases are measured against. A button at x 280, 40 wide, ends
// at 320, past 307 plus 1 of slack, and is a fault; one starting at 400 shares nothing with the
// screen and is passed over.
json dumpOf(json children) { return {{"scene", node("MainScene", {0, 0, 307, 545.78}, children)}}; }

TEST(LayoutCheckTest, FindsEachFaultAndPassesItsMend) {
    // Boxes are picked close to the limits. The wide label spans 87.2 to 219.7, while its button
    // less 2 at each end leaves 89.7 to 217.2. The glow holds the middle of its label (145, 261)
    // but is 50 wide against 110, so the larger panel is measured instead. The arcs' radius of
    // 37.5 is checked at 36: round (25, 530) the rim starts at y 566, above the screen.
    struct Case {
        const char* name;
        json children;
        // Must match the beginning of the message as LayoutCheck words it.
        const char* fault;  // "" for none
        // At 0 the font size rule is off.
        double minText = 0;
    } cases[] = {
        {"a label inside its button", json::array({node("NodeButton", {80, 100, 140, 30}, {label("Ask", {130, 106, 40, 18})})}), ""},
        {"a label as wide as its button", json::array({node("NodeButton", {87.7, 104, 131.5, 30}, {label("Ask friends for lives", {87.2, 110, 132.5, 18})})}),
         "label past its button"},
        {"a label on its panel", json::array({panel({0, 100, 300, 200}), label("Daily Bonus", {100, 250, 100, 22})}), ""},
        {"a label past its panel", json::array({panel({0, 100, 300, 200}), label("Daily Bonus", {250, 250, 100, 22})}),
         "label past its panel"},
        {"a glow under a label is no panel", json::array({panel({0, 100, 300, 200}), node("Sprite", {100, 240, 50, 50}, json::array(), {{"image", "glow.png"}}), label("Starter Tasks", {90, 250, 110, 22})}), ""},
        {"a control partly off the screen", json::array({node("NodeButton", {280, 400, 40, 40})}), "partly off the screen"},
        {"a control wholly off the screen", json::array({node("NodeButton", {400, 400, 40, 40})}), ""},
        {"a bare node's pictures off the screen",
         json::array({node("bottleSprite", {271, 49, 0, 0}, {node("Sprite", {211, -31, 120, 160}, json::array(), {{"image", "bottle.png"}})})}),
         "partly off the screen"},
        {"two controls overlap", json::array({node("NodeButton", {10, 400, 40, 40}), node("NodeButton", {10, 430, 40, 40})}),
         "controls overlap"},
        {"controls touching", json::array({node("NodeButton", {10, 400, 40, 40}), node("NodeButton", {10, 440, 40, 40})}), ""},
        {"a map's level under a fixed icon",
         json::array({node("LayerMainFrame", {0, 0, 307, 545.78}, {node("layerMap", {-300, -400, 1000, 1600}, {node("LevelSprite", {10, 400, 36, 36})}), node("NodeButton", {10, 410, 40, 40})})}),
         ""},
        {"a screen under the curtain",
         json::array({node("NodeButton", {10, 400, 40, 40}), node("layerGrey", {0, 0, 307, 545.78}), node("NodeButton", {10, 410, 40, 40})}),
         ""},
        {"an arc on the screen, round a label",
         json::array({label("10", {15, 490, 20, 20}), node("ProgressTimer", {-12.5, 462.78, 75, 75}, json::array(),
                                     {{"arc", {{"centre", {25, 500}}, {"radius", 37.5}, {"start", 198}, {"sweep", -133}}}})}),
         ""},
        {"an arc running off the corner",
         json::array({node("ProgressTimer", {-12.5, 492.78, 75, 75}, json::array(),
                           {{"arc", {{"centre", {25, 530}}, {"radius", 37.5}, {"start", 0}, {"sweep", -162}}}})}),
         "arc off the screen"},
        {"an arc through a label",
         json::array({label("Moves", {40, 510, 44, 13}), node("ProgressTimer", {-12.5, 462.78, 75, 75}, json::array(),
                                     {{"arc", {{"centre", {25, 500}}, {"radius", 37.5}, {"start", 198}, {"sweep", -133}}}})}),
         "arc through a label"},
        {"a label running under a help button",
         json::array({panel({50, 220, 95, 110}, {label("Start a tournament", {60, 300, 80, 13}),
                                                  node("NodeButton", {130, 305, 13, 13})})}),
         "label under a control"},
        {"a caption laid over a button", json::array({node("NodeButton", {80, 100, 140, 30}), label("Play", {130, 106, 40, 18})}), ""},
        {"a label in a list under a fixed control",
         json::array({node("ScrollView", {0, 0, 307, 300}, {label("Level 12", {10, 280, 60, 13})}), node("NodeButton", {0, 270, 40, 40})}),
         ""},
        {"a text smaller than asked", json::array({node("MyLabel", {100, 250, 100, 8}, json::array(), {{"text", "Play"}, {"fontSize", 8}})}),
         "text too small", 11},
        {"a text as large as asked", json::array({node("MyLabel", {100, 250, 100, 13}, json::array(), {{"text", "Play"}, {"fontSize", 11}})}),
         "", 11},
        {"a hidden control", json::array({node("NodeButton", {10, 400, 40, 40}), node("NodeButton", {10, 410, 40, 40}, json::array(), {{"visible", false}})}), ""},
    };
    for (const Case& c : cases) {
        // With `stacked` at 0, controls may share no more than the 1 point of slack: buttons at y
        // 400 and 430, each 40 high, share 10 and fail, while 400 and 440 only touch.
        const std::vector<std::string> faults = LayoutCheck::faults(dumpOf(c.children), 0, c.minText);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.name << ": " << (faults.empty() ? "" : faults[0]);
        } else {
            // The count has to hold before faults[0] is read, so a wrong one ends the test here
            // and the later cases do not run.
            ASSERT_EQ(faults.size(), 1u) << c.name;
            // Searching back from position 0 can match only at the start, which leaves the names
            // and boxes that follow unchecked.
            EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << c.name << ": " << faults[0];
        }
    }
}

}  // namespace
}  // namespace vex::test
