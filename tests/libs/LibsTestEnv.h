/*
 * Starts the director and the library before each test and takes them down after it, with helpers
 * that draw frames and press the back key.
 */
#pragma once
// A fresh director and library for each test, with frames of a fixed 1/60 s.
#include <gtest/gtest.h>

#include "engine/core/scene/Director.h"
#include "libs/LibsGlobals.h"
#include "libs/LibsInit.h"
#include "libs/ui/SceneManager.h"

namespace vex {

class LibsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director* director = Director::getInstance();
        director->reset();
        director->setFrameSize(614, 1024);
        LibsInit::run();
    }
    void TearDown() override {
        // Must come before the reset: cleaning works on the running scene, and after the reset
        // there is none.
        if (libs().SceneManager) libs().SceneManager->cleanCurScene();
        Director::getInstance()->reset();
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) Director::getInstance()->drawFrame(1.f / 60.f);
    }
    static void backKey() {
        Director::getInstance()->handleBackKey(true);
        Director::getInstance()->handleBackKey(false);
    }
};

}  // namespace vex
