#pragma once
// Views drawn offscreen: the GL context is made before the suite loads any
// art, so every texture is uploaded; without a context the tests skip.
#include <gtest/gtest.h>

#include <string>

#include "ViewsFixture.h"
#include "render/RenderTestSupport.h"

namespace vex::test {

class GlViewsTest : public ViewsTest {
protected:
    static std::string& why() {
        static std::string reason;
        return reason;
    }
    static void SetUpTestSuite() {
        if (!rendertest::view(&why())) return;
        ViewsTest::SetUpTestSuite();
    }
    void SetUp() override {
        if (!rendertest::view()) GTEST_SKIP() << "no offscreen GL context: " << why();
        ViewsTest::SetUp();
    }
};

}  // namespace vex::test
