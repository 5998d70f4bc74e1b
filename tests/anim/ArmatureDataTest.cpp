/*
 * Checks how armature JSON becomes data: parsing, the sampling of timelines into poses, and the
 * refusal of malformed input. Parsing tests call ArmatureData::parseFile on fixture text, passing
 * the file's path because sheet names are resolved against it. Refusal and queueing go through the
 * ArmatureDataManager singleton, which those tests destroy at their end so that no armature
 * reaches the next test.
 */
#include <gtest/gtest.h>

#include "AnimTestFiles.h"
#include "engine/anim/ArmatureData.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/base/Log.h"

namespace vex {
namespace {

using test::animFixture;
using test::readFixture;

TEST(ArmatureData, ReadsPartsMovementsAndSortedEvents) {
    std::string why;
    auto all = ArmatureData::parseFile(readFixture("hero.json"), animFixture("hero.json"), &why);
    // Sizes and pointers are checked with ASSERT where later lines index or dereference them, so a
    // bad parse ends the test with its reason.
    ASSERT_EQ(all.size(), 1u) << why;
    const ArmatureData& hero = *all[0];
    EXPECT_EQ(hero.name(), "hero");
    EXPECT_EQ(hero.frameRate(), 30);
    // The sheet comes back as a path beside the JSON file.
    EXPECT_EQ(hero.sheetPath(), animFixture("hero_sheet.plist"));
    ASSERT_EQ(hero.parts().size(), 2u);
    ASSERT_EQ(hero.movements().size(), 2u);
    const MovementData* walk = hero.movement("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->frames, 30);
    EXPECT_FALSE(walk->loop);
    ASSERT_EQ(walk->events.size(), 3u);
    EXPECT_EQ(walk->events[0].name, "go");
    EXPECT_EQ(walk->events[1].name, "step");
    EXPECT_EQ(walk->events[2].name, "last");
    EXPECT_TRUE(hero.movement("idle")->loop);
    // Indexes follow the order in the file, with "walk" at 0. An unknown name gives a null
    // pointer.
    EXPECT_EQ(hero.movementIndex("idle"), 1);
    EXPECT_EQ(hero.movement("run"), nullptr);
}

// One file may hold a list of armatures, returned in file order. Each has its own frame rate, here
// 24 and 12, and the second also ends up with a sheet path.
TEST(ArmatureData, SeveralArmaturesShareTheFileDefaults) {
    std::string why;
    auto all = ArmatureData::parseFile(readFixture("effects.json"), animFixture("effects.json"), &why);
    ASSERT_EQ(all.size(), 2u) << why;
    EXPECT_EQ(all[0]->name(), "flash");
    EXPECT_EQ(all[0]->frameRate(), 24);
    EXPECT_EQ(all[1]->frameRate(), 12);
    EXPECT_EQ(all[1]->sheetPath(), animFixture("hero_sheet.plist"));
}

TEST(ArmatureData, PoseInterpolatesAndKeepsLeftOutValues) {
    std::string why;
    // The shared pointer is copied out of the temporary list and keeps the data alive; walk, body
    // and eyes below point into it.
    auto hero = ArmatureData::parseFile(readFixture("hero.json"), animFixture("hero.json"), &why).at(0);
    const MovementData* walk = hero->movement("walk");
    const Timeline& body = walk->tracks[0];
    const Timeline& eyes = walk->tracks[1];
    struct Case {
        double frame;
        float x, scaleY, opacity;
    };
    // From frame 0 to 10, x goes 0 to 30 and scaleY 1 to 2, so frame 5 gives 15 and 1.5. From 10
    // to 20 opacity goes 255 to 55, giving 155 at frame 15, while x and scaleY keep their last
    // values. After 20 everything listed holds to the end.
    const Case cases[] = {
        {0, 0, 1, 255}, {5, 15, 1.5f, 255}, {10, 30, 2, 255}, {15, 30, 2, 155}, {20, 30, 2, 55}, {30, 30, 2, 55},
    };
    for (const Case& c : cases) {
        PartPose p = body.sample(c.frame);
        EXPECT_TRUE(p.visible) << c.frame;
        EXPECT_EQ(p.sprite, "hero_body.png") << c.frame;
        EXPECT_FLOAT_EQ(p.x, c.x) << c.frame;
        EXPECT_FLOAT_EQ(p.scaleY, c.scaleY) << c.frame;
        EXPECT_FLOAT_EQ(p.opacity, c.opacity) << c.frame;
    }
    EXPECT_FALSE(eyes.sample(14).visible) << "hidden before its first key";
    EXPECT_TRUE(eyes.sample(15).visible);
    EXPECT_FLOAT_EQ(eyes.sample(29).y, 4);
    // A part without keys in a movement is hidden.
    EXPECT_FALSE(hero->movement("idle")->tracks[1].sample(0).visible);
    // Sampled into one pose over and over (as an armature does), every value
    // is the one sampled afresh, also a hidden pose after a shown one.
    PartPose kept;
    // The frames jump back and forth on purpose. For the eyes, 29 is shown and 14 is hidden, so
    // values left in the reused pose from the earlier sample would differ from a fresh one.
    for (const Timeline* line : {&body, &eyes, &body})
        for (double frame : {29.0, 14.0, 5.0, 0.0, 15.0, 30.0, 7.5}) {
            line->sample(frame, kept);
            PartPose fresh = line->sample(frame);
            EXPECT_EQ(kept.visible, fresh.visible) << frame;
            EXPECT_EQ(kept.sprite, fresh.sprite) << frame;
            // Compared exactly, not within a tolerance: both forms of sample must give the same
            // number.
            EXPECT_EQ(kept.x, fresh.x) << frame;
            EXPECT_EQ(kept.y, fresh.y) << frame;
            EXPECT_EQ(kept.scaleX, fresh.scaleX) << frame;
            EXPECT_EQ(kept.scaleY, fresh.scaleY) << frame;
            EXPECT_EQ(kept.rotation, fresh.rotation) << frame;
            EXPECT_EQ(kept.opacity, fresh.opacity) << frame;
        }
}

// Each text must be refused with a false result and a log entry that names its own reason. The
// cases cover broken JSON, wrong types, values out of range, duplicates, unknown parts and sheet
// paths that leave the file's folder.
TEST(ArmatureData, MalformedFilesAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"{\"name\": \"a\"", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{\"version\": 2, \"name\": \"a\"}", "unsupported version 2"},
        {"{\"movements\": []}", "has no name"},
        {"{\"name\": \"a\", \"frameRate\": 0}", "'frameRate' must be 1 to"},
        {"{\"name\": \"a\", \"frameRate\": \"30\"}", "'frameRate' is not a number"},
        {"{\"name\": \"a\", \"parts\": \"body\"}", "'parts' is not a list"},
        {"{\"name\": \"a\", \"parts\": [\"b\", \"b\"]}", "listed twice"},
        {"{\"name\": \"a\", \"movements\": [{\"name\": \"m\", \"frames\": 0}]}", "'frames' must be at least 1"},
        {"{\"name\": \"a\", \"movements\": [{\"name\": \"m\", \"frames\": 2.5}]}", "'frames' is not an integer"},
        {"{\"name\": \"a\", \"movements\": [{\"name\": \"m\"}, {\"name\": \"m\"}]}", "defined twice"},
        {"{\"name\": \"a\", \"movements\": [{\"name\": \"m\", \"tracks\": {\"leg\": []}}]}", "unknown part 'leg'"},
        {"{\"name\": \"a\", \"parts\": [\"b\"], \"movements\": [{\"name\": \"m\", \"tracks\": {\"b\": [{\"x\": 1}]}}]}",
         "has no 'frame'"},
        {"{\"name\": \"a\", \"parts\": [\"b\"], \"movements\": [{\"name\": \"m\", \"frames\": 5, \"tracks\": "
         "{\"b\": [{\"frame\": 0, \"scaleY\": \"big\"}]}}]}",
         "'scaleY' is not a number"},
        {"{\"name\": \"a\", \"parts\": [\"b\"], \"movements\": [{\"name\": \"m\", \"frames\": 5, \"tracks\": "
         "{\"b\": [{\"frame\": 9}]}}]}",
         "after the last frame"},
        {"{\"name\": \"a\", \"movements\": [{\"name\": \"m\", \"frames\": 5, \"events\": [{\"frame\": 6, "
         "\"name\": \"e\"}]}]}",
         "lies outside the movement"},
        {"{\"name\": \"a\", \"movements\": [{\"name\": \"m\", \"events\": [{\"frame\": 0}]}]}", "an event has no name"},
        {"{\"armatures\": [{\"name\": \"a\"}, {\"name\": \"a\"}]}", "armature 'a' is defined twice"},
        {"{\"armatures\": {}}", "'armatures' is not a list"},
        {"{\"name\": \"a\", \"sheet\": \"../../secret.plist\"}", "'sheet' must name a file inside"},
        {"{\"name\": \"a\", \"sheet\": \"/etc/passwd\"}", "'sheet' must name a file inside"},
    };
    for (const Case& c : cases) {
        // Every case overwrites the same scratch file, so the manager has to read it anew each
        // time for the reasons to differ.
        std::string path = test::scratchFile("bad.json", c.text);
        LogCapture log;
        EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo(path)) << c.text;
        EXPECT_TRUE(log.contains("refused")) << log.text();
        EXPECT_TRUE(log.contains(c.reason)) << c.text << "\n" << log.text();
    }
    // A refused file leaves nothing behind: with two armatures named 'a', not even the first is
    // kept.
    EXPECT_TRUE(ArmatureDataManager::getInstance()->getArmatureNames().empty());
    LogCapture log;
    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo("/nonexistent/none.json"));
    EXPECT_TRUE(log.contains("cannot read"));
    ArmatureDataManager::destroyInstance();
}

// A call loads at most one file, which lets the caller spread loading over frames. It returns true
// only when it finds the queue already empty: the second call loads the last file and still
// returns false, and the third returns true.
TEST(ArmatureDataManager, LoadsOneQueuedFilePerCall) {
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    manager->queueArmatureFileInfo(animFixture("hero.json"));
    manager->queueArmatureFileInfo(animFixture("hero_sheet.png"), animFixture("hero_sheet.plist"),
                                   animFixture("effects.xml"));  // found as effects.json
    EXPECT_EQ(manager->getQueuedFileCount(), 2u);
    EXPECT_FALSE(manager->loadNextQueuedFile());
    EXPECT_NE(manager->getArmatureData("hero"), nullptr);
    EXPECT_EQ(manager->getArmatureData("flash"), nullptr);
    EXPECT_FALSE(manager->loadNextQueuedFile());
    EXPECT_NE(manager->getArmatureData("flash"), nullptr);
    EXPECT_NE(manager->getArmatureData("ring"), nullptr);
    EXPECT_TRUE(manager->loadNextQueuedFile());
    EXPECT_TRUE(manager->loadNextQueuedFile());

    auto kept = manager->getArmatureData("flash");
    // Removal takes the same name the file was queued under, although the file read was the .json
    // one. Both armatures of that file go, and "hero" from the other file stays.
    manager->removeArmatureFileInfo(animFixture("effects.xml"));
    EXPECT_EQ(manager->getArmatureData("flash"), nullptr);
    EXPECT_EQ(manager->getArmatureData("ring"), nullptr);
    EXPECT_NE(manager->getArmatureData("hero"), nullptr);
    EXPECT_EQ(kept->name(), "flash") << "holders keep their data";
    ArmatureDataManager::destroyInstance();
}

}  // namespace
}  // namespace vex
