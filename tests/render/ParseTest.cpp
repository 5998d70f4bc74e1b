// Sheet, bitmap-font and image-header parsing, good and bad input.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/media/BMFontFile.h"
#include "engine/media/Image.h"
#include "engine/media/SheetFile.h"
#include "support/ScratchDir.h"

namespace vex {
namespace {

// Both arguments go in as raw XML, with no escaping, so each must be a run of complete key and
// value pairs. The frames land in the dictionary under "frames", the rest under "metadata";
// without the second argument that dictionary is simply empty, which the parser has to accept.
std::string plist(const std::string& frames, const std::string& meta = "") {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict>" + meta + "</dict></dict></plist>";
}

// The two frames spell their keys differently: a.png uses frame, offset, rotated and sourceSize,
// b.png uses textureRect, spriteOffset, textureRotated and spriteSourceSize. Both stand in one
// sheet marked format 3, so the parser has to know either spelling whatever the number says. The
// blanks inside b.png's braces must not upset it either.
TEST(SheetFile, ReadsFormatTwoAndThreeFrames) {
    std::string text = plist(
        "<key>a.png</key><dict><key>frame</key><string>{{2,4},{10,20}}</string>"
        "<key>offset</key><string>{1,-2}</string><key>rotated</key><true/>"
        "<key>sourceSize</key><string>{14,26}</string></dict>"
        "<key>b.png</key><dict><key>textureRect</key><string>{ {0, 0}, {8, 8} }</string>"
        "<key>spriteOffset</key><string>{0,0}</string><key>textureRotated</key><false/>"
        "<key>spriteSourceSize</key><string>{8,8}</string></dict>",
        "<key>format</key><integer>3</integer><key>textureFileName</key><string>sheet.png</string>");
    SheetFile sheet;
    std::string why;
    ASSERT_TRUE(sheet.parse(text, &why)) << why;
    EXPECT_EQ(sheet.textureFileName(), "sheet.png");
    EXPECT_EQ(sheet.format(), 3);
    // Fatal on a mismatch, since the lines below index the first two records.
    ASSERT_EQ(sheet.frames().size(), 2u);
    const SheetFrameRecord& a = sheet.frames()[0];
    EXPECT_EQ(a.name, "a.png");
    EXPECT_EQ(a.x, 2);
    EXPECT_EQ(a.y, 4);
    // The size is kept as written, 10 by 20, although the frame is rotated: swapping the sides is
    // not the parser's work.
    EXPECT_EQ(a.width, 10);
    EXPECT_EQ(a.height, 20);
    EXPECT_TRUE(a.rotated);
    EXPECT_EQ(a.offsetX, 1);
    // The sign survives parsing; the offset is stored as it stands in the text.
    EXPECT_EQ(a.offsetY, -2);
    EXPECT_EQ(a.sourceWidth, 14);
    EXPECT_EQ(a.sourceHeight, 26);
    EXPECT_FALSE(sheet.frames()[1].rotated);
    EXPECT_EQ(sheet.frames()[1].width, 8);
}

// This frame also lacks an offset and a rotated flag, so those are optional too. The sides differ,
// 5 and 6, so that a swap of width and height would show.
TEST(SheetFile, MissingSourceSizeTakesTheFrameSize) {
    SheetFile sheet;
    ASSERT_TRUE(sheet.parse(plist("<key>a</key><dict><key>frame</key><string>{{0,0},{5,6}}</string></dict>")));
    EXPECT_EQ(sheet.frames()[0].sourceWidth, 5);
    EXPECT_EQ(sheet.frames()[0].sourceHeight, 6);
}

// Each text breaks one thing, from the XML itself down to a single value, and the parser must name
// that very thing. A new refusal in the parser wants a row here with a piece of its message.
TEST(SheetFile, RefusesMalformedSheetsWithAReason) {
    struct Case {
        const char* what;
        std::string text;
        // Searched for inside the message, so the parser may put more words around it, such as the
        // name of the frame.
        const char* reason;
    } cases[] = {
        {"not xml", "<plist><dict>", "not valid XML"},
        {"empty", "", "not valid XML"},
        {"no plist", "<html/>", "no plist dictionary"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no frames"},
        {"frames not a dict", "<plist><dict><key>frames</key><array/></dict></plist>", "no frames"},
        {"frame not a dict", plist("<key>a</key><string>x</string>"), "not a dictionary"},
        {"bad rect", plist("<key>a</key><dict><key>frame</key><string>{{0,0},{5}}</string></dict>"),
         "malformed rectangle"},
        {"rect with junk", plist("<key>a</key><dict><key>frame</key><string>{{0,0},{5,5}}x</string></dict>"),
         "malformed rectangle"},
        {"nan in rect", plist("<key>a</key><dict><key>frame</key><string>{{nan,0},{5,5}}</string></dict>"),
         "malformed rectangle"},
        {"negative rect", plist("<key>a</key><dict><key>frame</key><string>{{0,0},{-5,5}}</string></dict>"),
         "negative"},
        {"bad offset", plist("<key>a</key><dict><key>frame</key><string>{{0,0},{5,5}}</string>"
                             "<key>offset</key><integer>3</integer></dict>"),
         "malformed offset"},
        {"bad source size", plist("<key>a</key><dict><key>frame</key><string>{{0,0},{5,5}}</string>"
                                  "<key>sourceSize</key><string>{a,b}</string></dict>"),
         "malformed source size"},
        {"no rectangle", plist("<key>a</key><dict><key>rotated</key><false/></dict>"), "no rectangle"},
    };
    // A new sheet for each row keeps one result out of the next, and the checks are non-fatal so
    // that one bad row does not hide those after it.
    for (const Case& c : cases) {
        SheetFile sheet;
        std::string why;
        EXPECT_FALSE(sheet.parse(c.text, &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        // A refused sheet must hold no partial result. The "bad offset" row shows why it matters:
        // its rectangle {{0,0},{5,5}} reads well before the offset fails, yet that frame may not
        // stay in the list.
        EXPECT_TRUE(sheet.frames().empty()) << c.what;
    }
}

// Glyph 65 is 'A'; 20320 is a Chinese character, far above 255, so ids must be kept as whole code
// points and not as bytes. The kerning pair stands without a count line before it.
const char* kFont =
    "info face=\"Test\" size=16\n"
    "common lineHeight=18 base=14 scaleW=64 scaleH=64 pages=1\n"
    "page id=0 file=\"font.png\"\n"
    "chars count=2\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=9 page=0 chnl=15\n"
    "char id=20320 x=8 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=17 page=0 chnl=15\n"
    "kerning first=65 second=65 amount=-1\n";

TEST(BMFontFile, ReadsLinesPagesGlyphsAndKerning) {
    BMFontFile font;
    std::string why;
    ASSERT_TRUE(font.parse(kFont, &why)) << why;
    EXPECT_EQ(font.lineHeight(), 18);
    EXPECT_EQ(font.base(), 14);
    ASSERT_EQ(font.pages().size(), 1u);
    EXPECT_EQ(font.pages()[0], "font.png");
    const BMFontGlyph* a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->xAdvance, 9);
    EXPECT_EQ(a->yOffset, 2);
    ASSERT_NE(font.glyph(20320), nullptr);
    // An unknown glyph is a null pointer, which callers have to check, whereas an unknown kerning
    // pair is plain 0 and can be added to the advance unchecked.
    EXPECT_EQ(font.glyph('B'), nullptr);
    EXPECT_EQ(font.kerning('A', 'A'), -1);
    EXPECT_EQ(font.kerning('A', 'B'), 0);
}

// Here any message will do, as long as there is one. The rows cover missing lines, missing or
// non-numeric fields, a glyph whose page was never declared, and a page id that is well formed but
// far too large.
TEST(BMFontFile, RefusesMalformedFonts) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no common", "page id=0 file=\"a.png\"\n"},
        {"no line height", "common base=3\npage id=0 file=\"a.png\"\n"},
        {"no page", "common lineHeight=10\n"},
        {"page without file", "common lineHeight=10\npage id=0\n"},
        {"char without x", "common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 y=0 width=1 height=1\n"},
        {"char with text number",
         "common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=zz y=0 width=1 height=1\n"},
        {"char on missing page",
         "common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 height=1 page=3\n"},
        {"huge page id", "common lineHeight=10\npage id=99999 file=\"a.png\"\n"},
    };
    for (const Case& c : cases) {
        BMFontFile font;
        std::string why;
        EXPECT_FALSE(font.parse(c.text, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(Image, ReadsSizesFromHeadersOnly) {
    Image img;
    // Four bytes for each pixel, 60 in total. Unequal sides make a swapped width and height
    // visible.
    img.assign(3, 5, std::vector<uint8_t>(3 * 5 * 4, 200));
    std::string path = testfiles::scratchPath("render_header.png");
    ASSERT_TRUE(img.savePng(path));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A baseline JPEG header: SOI, an APP0 segment, then SOF0 of 7 high, 9 wide.
    std::vector<uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 0x00, 0x00,
                                 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x07, 0x00, 0x09, 0x03};
    // The cuts are chosen by layout. In a PNG the width fills bytes 16 to 19 and the height 20 to
    // 23, so 20 bytes hold a width and no height. The first 8 bytes of the JPEG are its SOI and
    // APP0 segment, so the size segment is gone.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
        int w, h;
    } cases[] = {
        {"png", png, true, 3, 5},
        {"jpeg", jpeg, true, 9, 7},
        {"png cut in its header", std::vector<uint8_t>(png.begin(), png.begin() + 20), false, 0, 0},
        {"jpeg without frame", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 8), false, 0, 0},
        {"text", {'h', 'e', 'l', 'l', 'o'}, false, 0, 0},
        {"empty", {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        std::string why;
        EXPECT_EQ(Image::readSize(c.bytes, w, h, &why), c.ok) << c.what << ": " << why;
        // The sizes are compared on success alone; what a refused header leaves in w and h is not
        // laid down here.
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.what;
            EXPECT_EQ(h, c.h) << c.what;
        } else {
            EXPECT_FALSE(why.empty()) << c.what;
        }
    }
}

TEST(Image, DecodesWhatItSavedAndRefusesACorruptBody) {
    Image img;
    std::vector<uint8_t> px(4 * 2 * 4);
    // The largest value is 31 * 7 = 217, so nothing wraps and all 32 bytes differ. Alpha varies as
    // well, starting at 21, so a loader that multiplied colour by alpha would not give the same
    // bytes back.
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 7);
    img.assign(4, 2, px);
    std::string path = testfiles::scratchPath("render_roundtrip.png");
    ASSERT_TRUE(img.savePng(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image back;
    ASSERT_TRUE(back.decode(bytes));
    EXPECT_EQ(back.pixels(), px);

    // The PNG signature and header chunk take 33 bytes, so 40 leave the size readable and cut into
    // what follows.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 40);
    std::string why;
    // Decodes into the image that still holds the good picture, so that the last check proves a
    // failed decode drops the old pixels.
    EXPECT_FALSE(back.decode(cut, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(back.empty());
}

}  // namespace
}  // namespace vex
