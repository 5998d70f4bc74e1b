// The bot's greedy player on a fully preset board: the targets come first,
// then the points (a special made now).
#include "level/LevelFixture.h"

#include <set>

#include "GreedyPlayer.h"

namespace vex::test {
namespace {

// Rows from the top; D dog, O ox, R rabbit, K duck, P pig, C cat. No line
// stands; three swaps line up dogs, one lines up four oxen, one three oxen.
const char* const ROWS[] = {
    "KRPCD",
    "DODRO",
    "DDCOK",
    "KRPCO",
    "DCKRO",
};

int code(char c) {
    switch (c) {
        case 'C': return 1;
        case 'D': return 2;
        case 'O': return 3;
        case 'R': return 4;
        case 'K': return 5;
        default: return 6;
    }
}

class GreedyPlayerTest : public LevelTest {
protected:
    BackGround* board(nlohmann::json target, nlohmann::json ground = {0, nlohmann::json::array()}) {
        nlohmann::json pieces = nlohmann::json::array();
        for (int row = 0; row < 5; ++row)
            for (int x = 0; x < 5; ++x)
                pieces.push_back({{{"type", code(ROWS[row][x])}, {"count", 0}}, cell(x, 4 - row)});
        BackGround* s = open(config({{"target", target},
                                     {"fallTypeAndProp", {6, {{1, 17}, {2, 17}, {3, 17}, {4, 17}, {5, 16}, {6, 16}}}},
                                     {"obstruct", {25, pieces}},
                                     {"ground", ground}}));
        EXPECT_TRUE(settle());
        return s;
    }
    static std::string name(const GreedyPlayer::Swap& s) {
        return "(" + std::to_string(s.first.x) + "," + std::to_string(s.first.y) + ")-(" + std::to_string(s.second.x) +
               "," + std::to_string(s.second.y) + ")";
    }
};

TEST_F(GreedyPlayerTest, ChoosesWhatTheTargetsNeedThenTheBiggerLine) {
    const nlohmann::json bubblesInRowOne = {
        3, {{{{"type", 9}, {"count", 1}}, cell(0, 3)}, {{{"type", 9}, {"count", 1}}, cell(1, 3)},
            {{{"type", 9}, {"count", 1}}, cell(2, 3)}}};
    struct Case {
        const char* what;
        nlohmann::json target;
        nlohmann::json ground;
        std::set<std::string> chosen;
    };
    const Case cases[] = {
        {"dogs needed: a line of dogs over four oxen", {1, {{2, 10}}}, {0, nlohmann::json::array()},
         {"(1,2)-(1,3)", "(2,2)-(2,3)", "(0,0)-(0,1)"}},
        {"nothing on the board needed: the four oxen make a special", {1, {{4, 10}}}, {0, nlohmann::json::array()},
         {"(3,2)-(4,2)"}},
        {"bubbles needed: the dogs that stand on them", {1, {{9, 3}}}, bubblesInRowOne, {"(1,2)-(1,3)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackGround* s = board(c.target, c.ground);
        ASSERT_NE(s, nullptr);
        GreedyPlayer player;
        auto swap = player.choose(*s->LogicLayer, s->targets());
        ASSERT_TRUE(swap);
        EXPECT_TRUE(c.chosen.count(name(*swap))) << name(*swap);
    }
}

TEST_F(GreedyPlayerTest, OffersTwoSpecialsSideBySideAsAMove) {
    // A row line beside a column line: no line of three, but a combination.
    nlohmann::json pieces = nlohmann::json::array();
    for (int row = 0; row < 5; ++row)
        for (int x = 0; x < 5; ++x) {
            const bool special = row == 0 && (x == 1 || x == 2);
            pieces.push_back({{{"type", code(ROWS[row][x])}, {"count", special ? x : 0}}, cell(x, 4 - row)});
        }
    BackGround* s = open(config({{"target", {1, {{4, 10}}}},
                                 {"fallTypeAndProp", {6, {{1, 17}, {2, 17}, {3, 17}, {4, 17}, {5, 16}, {6, 16}}}},
                                 {"obstruct", {25, pieces}}}));
    ASSERT_TRUE(settle());
    GreedyPlayer player;
    auto swap = player.choose(*s->LogicLayer, s->targets());
    ASSERT_TRUE(swap);
    EXPECT_EQ(name(*swap), "(1,4)-(2,4)");
}

}  // namespace
}  // namespace vex::test
