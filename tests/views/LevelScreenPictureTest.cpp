#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/media/Image.h"
#include "render/RenderTestSupport.h"
#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

// Level 14 as the game shows it, drawn offscreen by the built game on a fixed
// seed and clock, settled, compared with tests/fixtures/views/level14.png.
// VEX_UPDATE_VIEW_REFS=1 writes the reference instead.
TEST(LevelScreenPicture, Level14MatchesItsReference) {
    const fs::path dir = testfiles::scratchDir();
    const fs::path shot = dir / "level14.png";
    std::ofstream(dir / "script.txt") << "wait 2\nlevel 14\nwait 3\ntap 10 10\nsettle\nwait 1\nscreenshot "
                                      << shot.string() << "\n";
    // The GL driver keeps memory until it is unloaded at exit.
    const int code = testfiles::runIn(dir, VEXARO_BIN,
                                      "--offscreen --seed 1 --clock 1700000000 --writable '" + (dir / "w").string() +
                                          "' --script script.txt",
                                      "LSAN_OPTIONS=\"${LSAN_OPTIONS:-}:detect_leaks=0\" SDL_VIDEODRIVER=offscreen");
    const std::string errors = testfiles::readFile(dir / "err.txt");
    if (code == 2 && errors.find("offscreen rendering not available") != std::string::npos)
        GTEST_SKIP() << errors;
    ASSERT_EQ(code, 0) << errors;

    Image actual;
    {
        std::ifstream in(shot, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string why;
        ASSERT_TRUE(actual.decode(bytes, &why)) << "no screenshot: " << why;
    }
    rendertest::Comparison c = rendertest::compareWithViewReference(actual, "level14");
    EXPECT_TRUE(c.same) << c.report;
}

}  // namespace
}  // namespace vex::test
