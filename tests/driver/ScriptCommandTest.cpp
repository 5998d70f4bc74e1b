// The script commands that find nodes, run in-process against a small scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runner/AppRunner.h"
#include "engine/core/runner/ScriptCommandTable.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/event/Touch.h"

namespace vex {
namespace {

// Stands in for a label: a node that shows a text.
class TextNode : public Node {
public:
    // Text can only be given here: the member is private and has no setter, so a node keeps the
    // text it was made with.
    static RefPtr<TextNode> create(const std::string& text) {
        auto n = RefPtr<TextNode>(new TextNode());
        n->_text = text;
        return n;
    }
    // The pointer leads to the node's own string, so it is good only while the node lives.
    const std::string* dumpText() const override { return &_text; }

private:
    std::string _text;
};

class ScriptCommandTest : public ::testing::Test {
protected:
    // The Director is one instance shared by the whole process, so the reset has to come before
    // the new scene. Otherwise nodes, listeners or frame counts from another test would leak in,
    // and the frame totals checked below count from zero.
    void SetUp() override {
        Director* d = Director::getInstance();
        d->reset();
        d->setDesignResolutionSize(540, 960);
        scene = Scene::create();
        d->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    // A 100x100 node at (x, y) that logs taps that end on it as "<name>".
    void place(Node* node, const std::string& name, float x, float y, int z, int tag = -1) {
        node->setContentSize(Size(100, 100));
        node->setPosition(x, y);
        node->setTag(tag);
        scene->addChild(node, z);
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        // Only a touch that began inside the node's world box is claimed, and only a claimed touch
        // reaches onTouchEnded.
        l->onTouchBegan = [node](Touch* t, Event*) { return node->getWorldBoundingBox().containsPoint(t->getLocation()); };
        // The end position is not looked at, so a touch that began on the node is logged wherever
        // it is lifted.
        l->onTouchEnded = [this, name](Touch*, Event*) { taps.push_back(name); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    }

    RefPtr<Scene> scene;
    std::vector<std::string> taps;
    AppRunner runner;
};

TEST_F(ScriptCommandTest, TapTagHitsTheTopMostVisibleNodeWithThatTag) {
    auto low = Node::create();
    auto high = Node::create();
    auto hidden = Node::create();
    place(low, "low", 0, 0, 1, 7);
    place(high, "high", 200, 0, 2, 7);
    place(hidden, "hidden", 400, 0, 3, 7);
    // The hidden node has the highest z (3) and the right tag, so "high" at z 2 is hit only if
    // visibility is checked before order.
    hidden->setVisible(false);
    EXPECT_EQ(runner.runScript({"tap_tag 7"}), 0);
    EXPECT_EQ(taps, (std::vector<std::string>{"high"}));
    // At z 0 "high" now lies below "low" at z 1, so the same command must pick the other node. The
    // taps list keeps its first entry.
    high->setLocalZOrder(0);
    EXPECT_EQ(runner.runScript({"tap_tag 7"}), 0);
    EXPECT_EQ(taps, (std::vector<std::string>{"high", "low"}));
}

TEST_F(ScriptCommandTest, TapTextHitsALabelWithExactlyThatText) {
    auto play = TextNode::create("Play");
    auto player = TextNode::create("Player 2");
    place(play, "play", 0, 0, 1);
    place(player, "player", 200, 0, 1);
    // Without quotes the rest of the line is the text, space included; surrounding quotes are
    // stripped.
    EXPECT_EQ(runner.runScript({"tap_text Player 2", "tap_text \"Play\""}), 0);
    EXPECT_EQ(taps, (std::vector<std::string>{"player", "play"}));
    // "Pla" begins both texts but equals neither, and a command that finds no node fails the
    // script with 3.
    EXPECT_EQ(runner.runScript({"tap_text Pla"}), 3);
}

TEST_F(ScriptCommandTest, TapAndDragUseDesignCoordinatesAndFrames) {
    auto node = Node::create();
    place(node, "node", 100, 100, 1);
    Director* d = Director::getInstance();
    // The node covers 100 to 200 on both axes, so (150, 150) hits and (50, 50) misses. A miss is
    // no script error and still takes its one frame.
    EXPECT_EQ(runner.runScript({"tap 150 150", "tap 50 50"}), 0);
    EXPECT_EQ(taps, (std::vector<std::string>{"node"}));
    EXPECT_EQ(d->getTotalFrames(), 2u);
    EXPECT_EQ(runner.runScript({"drag 150 150 400 400 0.5"}), 0);
    EXPECT_EQ(taps.size(), 2u);  // claimed at the start, ended elsewhere: still its touch
    // 0.5 s at 60 frames a second is 30 frames, on top of the 2 spent on the taps.
    EXPECT_EQ(d->getTotalFrames(), 32u);
}

TEST_F(ScriptCommandTest, AnAddedRowIsACommandWithItsArgumentsChecked) {
    std::vector<std::string> seen;
    auto row = [&seen](const std::string& help) {
        // The 1 and 2 are the least and the greatest number of arguments; a count outside them
        // prints the usage text.
        return ScriptCommandTable::Row{"note_for_test", "WORD [MORE]", help, 1, 2,
                                       [&seen, help](AppRunner&, const ScriptLine& line, std::string& why) {
                                           // words[0] is the command itself. Reading words[1]
                                           // relies on the count check having run first.
                                           if (line.words[1] == "bad") {
                                               why = "bad word";
                                               return false;
                                           }
                                           seen.push_back(help + ":" + line.rest);
                                           return true;
                                       }};
    };
    ScriptCommandTable::add(row("first"));
    ScriptCommandTable::add(row("second"));  // replaces the row of that name
    // Counts the rows of that name: 2 would mean that the second add appended instead of
    // replacing.
    size_t named = 0;
    for (const auto& r : ScriptCommandTable::rows()) named += r.name == "note_for_test";
    EXPECT_EQ(named, 1u);
    EXPECT_NE(AppRunner::helpText().find("note_for_test WORD [MORE]"), std::string::npos);

    // The handler sees the rest of the line with its double space kept and the trailing comment
    // cut off.
    EXPECT_EQ(runner.runScript({"note_for_test a  b # comment"}), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"second:a  b"}));
    testing::internal::CaptureStderr();
    EXPECT_EQ(runner.runScript({"note_for_test"}), 3);
    EXPECT_EQ(runner.runScript({"frames 1", "note_for_test a b c"}), 3);
    EXPECT_EQ(runner.runScript({"note_for_test bad"}), 3);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("script line 1: usage: note_for_test WORD [MORE]"), std::string::npos) << err;
    EXPECT_NE(err.find("script line 2: usage: note_for_test WORD [MORE]"), std::string::npos) << err;
    EXPECT_NE(err.find("script line 1: bad word"), std::string::npos) << err;
}

}  // namespace
}  // namespace vex
