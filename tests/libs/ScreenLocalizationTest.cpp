/*
 * Checks how Screen turns a frame size into a design area and scales, and how LocalizationManager
 * looks up texts and fonts by key. The manager gets its table from one of two sources here: the
 * built-in LocalizationConfig::table(), or a map that LocalizationConfig::parse fills from JSON.
 * The last test ties the two together by requiring the JSON text module on disk to cover the
 * built-in keys.
 */
#include "libs/localization/LocalizationConfig.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/localization/LocalizationManager.h"
#include "libs/screen/Screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vex {
namespace {

// One side of the 307 x 512 design is kept and the other grows to the frame's shape. 1080 x 1920
// keeps the width: 307 * 1920 / 1080 = 545.78 high, so fitY is 545.78 / 512 = 1.066. 768 x 1024
// keeps the height: 512 * 768 / 1024 = 384 wide, so fitX is 384 / 307 = 1.2508.
TEST(ScreenTest, FitsTheDesignAreaToPortraitFrames) {
    struct Case {
        double w, h;
        double designW, designH, fitX, fitY, minFit, bg;
    };
    const Case cases[] = {
        {1080, 1920, 307, 545.78, 1, 1.066, 1, 0.961},
        {1920, 1080, 307, 545.78, 1, 1.066, 1, 0.961},  // given landscape, same result
        {768, 1024, 384, 512, 1.2508, 1, 1, 1},
        {1536, 2048, 384, 512, 1.2508, 1, 1, 1},        // same shape
        {614, 1024, 307, 512, 1, 1, 1, 0.9014},
        {0, 0, 307, 512, 1, 1, 1, 0.9014},              // no frame size: 614 x 1024
        {1080, 0, 307, 512, 1, 1, 1, 0.9014},
    };
    for (const auto& c : cases) {
        Screen screen;
        screen.init(c.w, c.h, false);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(screen.getScaledDesignedWidth(), c.designW, 0.005);
        EXPECT_NEAR(screen.getScaledDesignedHeight(), c.designH, 0.005);
        EXPECT_NEAR(screen.getFitScreenScaleX(), c.fitX, 0.0005);
        EXPECT_NEAR(screen.getFitScreenScaleY(), c.fitY, 0.0005);
        EXPECT_NEAR(screen.getMinFitScreenScale(), c.minFit, 0.0005);
        EXPECT_NEAR(screen.getBackgroundScale(), c.bg, 0.0005);
        // The unscaled design size must stay the same whatever the frame is.
        EXPECT_EQ(screen.getDesignWidth(), 307);
        EXPECT_EQ(screen.getDesignHeight(), 512);
    }
    EXPECT_EQ(Screen::getScaleRatio(), 0.5);
}

TEST(ScreenTest, RealSizeAndShape) {
    Screen screen;
    screen.init(1920, 1080, false);
    EXPECT_EQ(screen.getScreenWidth(), 1080);
    EXPECT_EQ(screen.getScreenHeight(), 1920);
    // 1080 / 1920 = 0.5625 is below the design's 307 / 512 = 0.5996, while 768 / 1024 = 0.75 is
    // above it. The second init on the same object has to replace the results of the first.
    EXPECT_FALSE(screen.isFatterThanDesign());
    screen.init(768, 1024, false);
    EXPECT_TRUE(screen.isFatterThanDesign());
    screen.init(1024, 768);  // landscape default
    EXPECT_EQ(screen.getScaledDesignedWidth(), 512);
    EXPECT_EQ(screen.getDesignBgWidth(), 568);
}

TEST(LocalizationManagerTest, TextsAndFonts) {
    LocalizationManager texts(LocalizationConfig::table(), "en");
    EXPECT_FALSE(texts.isChinese());
    EXPECT_EQ(texts.getLocalizedString(LocalizationKeys::pause), "Pause");
    EXPECT_EQ(texts.getLocalizedString("no_such_key"), "");
    EXPECT_EQ(texts.getFont(LocalizationKeys::font), "images/font/POETSENONE_REGULAR_0.OTF");
    // A key that has a text but no font and a key that does not exist both give a result that
    // tests false, so a caller has to check it before use.
    EXPECT_FALSE(texts.getFont(LocalizationKeys::pause));
    EXPECT_FALSE(texts.getFont("no_such_key"));
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

TEST(LocalizationConfigTest, TextModuleIsReadDefensively) {
    std::map<std::string, LocalizedText> texts;
    // An entry that is not an object is dropped without failing the parse; a language value that
    // is not a string gives an empty text.
    EXPECT_TRUE(LocalizationConfig::parse(R"({"pause": {"en": "Hold", "cn": "x"}, "bad": 3, "half": {"en": 1}})",
                                          texts));
    EXPECT_EQ(texts["pause"].en, "Hold");
    // Uses count because operator[] would insert the missing key.
    EXPECT_FALSE(texts.count("bad"));
    EXPECT_EQ(texts["half"].en, "");
    std::map<std::string, LocalizedText> none;
    // Well-formed JSON is still refused when its top level is not an object.
    EXPECT_FALSE(LocalizationConfig::parse("[1, 2]", none));
    EXPECT_FALSE(LocalizationConfig::parse("{not json", none));

    LocalizationManager manager(texts, "en");
    EXPECT_EQ(manager.getLocalizedString("pause"), "Hold");
    EXPECT_EQ(manager.getLocalizedString("help"), "");
}

TEST(LocalizationConfigTest, ShippedTextModuleHoldsEveryKey) {
    std::string path = std::string(VEX_TEST_FIXTURES) + "/../../data/src/LocalizationConfig.json";
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no text module at " << path;
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, LocalizedText> texts;
    ASSERT_TRUE(LocalizationConfig::parse(text.str(), texts));
    // Goes through the built-in keys only, so extra entries in the file do not fail the test. The
    // count check has to stop the test first, since texts[key] would add a missing key.
    for (const auto& [key, builtIn] : LocalizationConfig::table()) {
        ASSERT_TRUE(texts.count(key)) << key;
        EXPECT_FALSE(texts[key].en.empty()) << key;
    }
}

}  // namespace
}  // namespace vex
