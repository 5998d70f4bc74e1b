#pragma once
// A headless running scene with the hero armature file loaded; frames are
// run through the Director at 1/60 s, counted from 1.
#include <gtest/gtest.h>

#include "AnimTestFiles.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"

namespace vex::test {

class AnimScene : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene.get());
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(animFixture("hero.json")));
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(animFixture("effects.json")));
    }
    void TearDown() override {
        Director::getInstance()->reset();
        scene = nullptr;
        ArmatureDataManager::destroyInstance();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            Director::getInstance()->drawFrame(1.0f / 60);
        }
    }

    RefPtr<Scene> scene;
    int frame = 0;
};

}  // namespace vex::test
