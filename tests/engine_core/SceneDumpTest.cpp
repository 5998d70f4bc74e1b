/*
 * Checks the JSON picture that SceneDump makes of the running scene: frame count, time, a user
 * section filled by a hook, and the tree of nodes. Shown nodes feed the optional fields through
 * the virtual dump methods, and the tests compare the resulting entries with expected JSON. The
 * hook stays set between dumps, so a test that installs one has to remove it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "DirectorFixture.h"
#include "engine/core/runner/SceneDump.h"

namespace vex {
namespace {

// A sprite-like node with an image, a label-like one with a text.
class Shown : public Node {
public:
    // type is kept as a bare pointer, so it must outlive the node; the tests pass string literals.
    static RefPtr<Shown> create(const char* type, const std::string& text, const std::string& image) {
        auto n = RefPtr<Shown>(new Shown());
        n->_type = type;
        n->_text = text;
        n->_image = image;
        return n;
    }
    const char* typeName() const override { return _type; }
    // A null result leaves the key out of the entry, so a node without text has no "text" at all.
    // Images work the same way.
    const std::string* dumpText() const override { return _text.empty() ? nullptr : &_text; }
    const std::string* dumpImage() const override { return _image.empty() ? nullptr : &_image; }
    void dumpExtra(nlohmann::json& entry) const override { entry["percentage"] = 40; }

private:
    const char* _type = "";
    std::string _text, _image;
};

using SceneDumpTest = DirectorFixture;

TEST_F(SceneDumpTest, NodesShowTheirWorldBoxEffectiveVisibilityAndContent) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    parent->setVisible(false);
    parent->setOpacity(100);
    parent->setCascadeOpacityEnabled(true);
    scene->addChild(parent, 3, 11);
    auto label = Shown::create("Label", "Play", "");
    label->setContentSize(Size(10.004f, 5));
    label->setName("play");
    parent->addChild(label, -2, 12);
    auto sprite = Shown::create("Sprite", "", "images/star.png");
    scene->addChild(sprite, 0, 13);

    nlohmann::json d = SceneDump::dump();
    EXPECT_EQ(d["frame"], 0);
    EXPECT_EQ(d["user"], nlohmann::json::object());
    // A reference into d, as are s, p and l below, so d has to stay alive and unchanged.
    const nlohmann::json& root = d["scene"];
    EXPECT_EQ(root["type"], "Scene");
    ASSERT_EQ(root["children"].size(), 2u);
    const nlohmann::json& s = root["children"][0];  // z 0 before z 3
    EXPECT_EQ(s["image"], "images/star.png");
    EXPECT_FALSE(s.contains("text"));
    const nlohmann::json& p = root["children"][1];
    EXPECT_EQ(p["tag"], 11);
    EXPECT_EQ(p["z"], 3);
    EXPECT_EQ(p["visible"], false);
    const nlohmann::json& l = p["children"][0];
    // The whole entry is compared, so an unexpected key such as "image" would fail too. The
    // parent's scale turns the width 10.004 into 20.008, shown as 20.01. Visibility and opacity
    // are the effective values: the label itself is neither hidden nor faded.
    EXPECT_EQ(l, nlohmann::json::parse(R"({"type": "Label", "tag": 12, "name": "play", "z": -2,
        "box": [100.0, 200.0, 20.01, 10.0], "visible": false, "opacity": 100, "text": "Play",
        "percentage": 40, "children": []})"));
}

TEST_F(SceneDumpTest, UserSectionComesFromTheHookAndAFailingHookGivesAnEmptyObject) {
    SceneDump::setUserHook([] { return nlohmann::json{{"coins", 5}}; });
    EXPECT_EQ(SceneDump::dump()["user"], (nlohmann::json{{"coins", 5}}));
    SceneDump::setUserHook([]() -> nlohmann::json { throw std::runtime_error("no record"); });
    // The exception from the hook must not leave dump(); the section falls back to an empty
    // object.
    EXPECT_EQ(SceneDump::dump()["user"], nlohmann::json::object());
    SceneDump::setUserHook(nullptr);
    frames(3);
    nlohmann::json d = SceneDump::dump();
    EXPECT_EQ(d["frame"], 3);
    // Three frames of 1/60 second.
    EXPECT_DOUBLE_EQ(d["time"].get<double>(), 0.05);
}

}  // namespace
}  // namespace vex
