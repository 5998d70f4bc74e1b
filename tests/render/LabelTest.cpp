// Text labels: measuring with the real font, wrapping, boxes, and the same
// sizes with and without a GL context; bitmap-font labels.
#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestSupport.h"
#include "engine/core/base/Log.h"
#include "engine/files/ConfigFile.h"
#include "engine/media/Font.h"
#include "engine/media/Label.h"
#include "engine/media/LabelBMFont.h"
#include "engine/media/TextureCache.h"
#include "engine/render/Renderer.h"

namespace vex {
namespace {

struct LabelCase {
    const char* text;
    int size;
    float maxWidth;
    Size box;
};

const LabelCase kCases[] = {
    {"Play", 30, 0, Size()},
    {"你好，世界", 22, 0, Size()},
    {"Send lives to your friends and ask them for more", 20, 120, Size()},
    {"每天登录都可以领取奖励，连续登录奖励更多", 26, 150, Size()},
    {"two\nlines", 18, 0, Size()},
    {"boxed", 18, 0, Size(200, 50)},
    {"", 20, 0, Size()},
};

std::vector<Size> measureAll() {
    std::vector<Size> out;
    for (const LabelCase& c : kCases) {
        RefPtr<Label> l = Label::createWithSystemFont(c.text, "ArialRoundedMTBold", float(c.size), c.box);
        if (c.maxWidth > 0) l->setMaxLineWidth(c.maxWidth);
        out.push_back(l->getContentSize());
    }
    return out;
}

TEST(Label, SizesAreTheSameHeadlessAndOffscreen) {
    Renderer* was = &Renderer::device();
    Renderer::setDevice(nullptr);
    std::vector<Size> headless = measureAll();
    Renderer::setDevice(was);
    std::string why;
    if (!rendertest::view(&why)) GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;
    std::vector<Size> offscreen = measureAll();
    ASSERT_EQ(headless.size(), offscreen.size());
    for (size_t i = 0; i < headless.size(); ++i) {
        EXPECT_EQ(headless[i], offscreen[i]) << kCases[i].text;
        if (kCases[i].text[0]) {
            EXPECT_GT(headless[i].width, 0) << kCases[i].text;
        }
    }
}

TEST(Label, WrapsAtTheMaximumWidthAndKeepsBoxes) {
    RefPtr<Label> one = Label::createWithSystemFont("每天登录都可以领取奖励", "ArialRoundedMTBold", 20);
    float single = one->getContentSize().width;
    EXPECT_EQ(one->getLineCount(), 1);
    one->setMaxLineWidth(single / 2);
    EXPECT_GE(one->getLineCount(), 2);
    EXPECT_LE(one->getContentSize().width, single / 2);
    EXPECT_GT(one->getContentSize().height, 0);

    RefPtr<Label> words = Label::createWithSystemFont("alpha beta gamma", "ArialRoundedMTBold", 20);
    words->setMaxLineWidth(words->getContentSize().width * 0.7f);
    EXPECT_EQ(words->getLineCount(), 2);

    RefPtr<Label> boxed = Label::createWithSystemFont("hi", "ArialRoundedMTBold", 20, Size(90, 40),
                                                      TextHAlign::Center, TextVAlign::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(90, 40));
    EXPECT_EQ(*boxed->dumpText(), "hi");
    boxed->setString("a much longer text that wraps");
    EXPECT_EQ(boxed->getContentSize(), Size(90, 40));
    EXPECT_GE(boxed->getLineCount(), 2);
    EXPECT_EQ(boxed->getString(), "a much longer text that wraps");
}

TEST(Label, LargerFontsMeasureLarger) {
    RefPtr<Label> small = Label::createWithSystemFont("Score 120", "ArialRoundedMTBold", 16);
    RefPtr<Label> big = Label::createWithSystemFont("Score 120", "ArialRoundedMTBold", 32);
    EXPECT_GT(big->getContentSize().width, small->getContentSize().width * 1.6f);
    EXPECT_GT(big->getContentSize().height, small->getContentSize().height * 1.6f);
}

TEST(Label, MalformedUtf8IsMeasuredNotCrashed) {
    const std::string bad[] = {"\xff\xfe", "abc\xe4\xbd", "\xc0", std::string("a\0b", 3)};
    for (const std::string& text : bad) {
        RefPtr<Label> l = Label::createWithSystemFont(text, "ArialRoundedMTBold", 20);
        l->setMaxLineWidth(5);
        EXPECT_GT(l->getContentSize().height, 0) << text;
    }
}

TEST(Font, NamesMapThroughTheSettingsFile) {
    ConfigFile& config = ConfigFile::instance();
    std::string installed = Font::resolveFile("ArialRoundedMTBold");
    ASSERT_FALSE(installed.empty()) << "a default font is installed";
    config.set("fonts.default", "/nonexistent/font.ttf");
    EXPECT_EQ(Font::resolveFile("ArialRoundedMTBold"), installed) << "a missing file falls back";
    config.set("fonts.VAGBT", installed);
    EXPECT_EQ(Font::resolveFile("VAGBT"), installed);
    config.clear();
}

class BitmapFont : public ::testing::Test {
protected:
    void SetUp() override {
        dir = rendertest::artFolder() + "/";
        restore = &Renderer::device();
        Renderer::setDevice(nullptr);
        std::ofstream(dir + "digits.fnt") << "info face=\"d\" size=12\n"
                                             "common lineHeight=14 base=12 scaleW=80 scaleH=12 pages=1\n"
                                             "page id=0 file=\"digits.png\"\n"
                                             "char id=48 x=0 y=0 width=8 height=12 xoffset=0 yoffset=1 xadvance=9\n"
                                             "char id=49 x=8 y=0 width=8 height=12 xoffset=0 yoffset=1 xadvance=9\n"
                                             "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4\n";
        std::ofstream(dir + "escape.fnt") << "common lineHeight=14\npage id=0 file=\"../../etc/passwd\"\n";
    }
    void TearDown() override {
        Renderer::setDevice(restore);
        TextureCache::getInstance().removeAllTextures();
    }
    std::string dir;
    Renderer* restore = nullptr;
};

TEST_F(BitmapFont, LaysOutLinesAndWraps) {
    RefPtr<LabelBMFont> l = LabelBMFont::create("0110", dir + "digits.fnt");
    ASSERT_NE(l.get(), nullptr);
    EXPECT_EQ(l->getContentSize(), Size(36, 14));
    l->setString("01\n1");
    EXPECT_EQ(l->getContentSize(), Size(18, 28));
    l->setString("00 11 00");
    l->setWidth(30);
    EXPECT_EQ(l->getContentSize().height, 42);
    EXPECT_EQ(*l->dumpText(), "00 11 00");
}

TEST_F(BitmapFont, BadFontsGiveNothing) {
    LogCapture log;
    EXPECT_EQ(LabelBMFont::create("1", dir + "missing.fnt"), nullptr);
    EXPECT_TRUE(log.contains("bitmap font not found"));
    EXPECT_EQ(LabelBMFont::create("1", dir + "escape.fnt"), nullptr);
    EXPECT_TRUE(log.contains("outside its folder"));
    EXPECT_EQ(LabelBMFont::create("1", dir + "notes.txt"), nullptr);
    EXPECT_TRUE(log.contains("bad bitmap font"));
}

}  // namespace
}  // namespace vex
