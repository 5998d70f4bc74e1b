#pragma once
// Gives each test a fresh Director with a 540x960 design and a running scene.
#include <gtest/gtest.h>

#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"

namespace vex {

class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director* d = Director::getInstance();
        d->reset();
        d->setFrameSize(540, 960);
        d->setDesignResolutionSize(540, 960);
        scene = Scene::create();
        d->runWithScene(scene);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        scene = nullptr;
    }
    // Runs n frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->drawFrame(1.f / 60.f);
    }

    RefPtr<Scene> scene;
};

}  // namespace vex
