/*
 * Describes a running board as JSON and keeps the list that decides which board that is. The
 * section callback is registered once and holds no board itself; it asks the list at each dump, so
 * attaching or detaching a board takes effect at the next one.
 */
#include "app/board/BoardDump.h"

#include <vector>

#include "app/MyTool/LevelConfig.h"
#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"
#include "engine/core/runner/SceneDump.h"

namespace vex {

namespace {
using O = ObsCollection;

// The list does not own its boards, so a board has to be detached before it is destroyed.
std::vector<LogicLayer*>& boards() {
    static std::vector<LogicLayer*> running;
    return running;
}
}  // namespace

void BoardDump::attach(LogicLayer* board) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        SceneDump::setSection("board", [] {
            // Without a running board the section is null, not an empty object.
            if (boards().empty()) return nlohmann::json(nullptr);
            return dump(*boards().back());
        });
    }
    boards().push_back(board);
}

// Erasing keeps the order of the others: with A and then B attached, detaching B makes A the
// dumped board again. An unknown pointer changes nothing.
void BoardDump::detach(LogicLayer* board) {
    auto& list = boards();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == board) {
            list.erase(list.begin() + static_cast<long>(i));
            return;
        }
}

nlohmann::json BoardDump::dump(const LogicLayer& b) {
    nlohmann::json out;
    out["level"] = b.getLevelConfig() ? b.getLevelConfig()->level : 0;
    out["width"] = b.grid().width();
    out["height"] = b.grid().height();
    out["state"] = GameState::name(b.gameState());
    out["input"] = b.inputOn();
    out["moves"] = b.levelScreen()->getMoveCount();
    out["score"] = b.levelScreen()->getScore();
    out["settled"] = b.isSettled();
    nlohmann::json cells = nlohmann::json::array();
    // Row by row from y 0, so on a board 9 wide the cell (2, 1) is entry 1 * 9 + 2 = 11, counted
    // from 0.
    for (int y = 0; y < b.grid().height(); ++y)
        for (int x = 0; x < b.grid().width(); ++x) {
            const StructObjInfo& p = b.grid().obj(x, y);
            const StructPosInfo& c = b.grid().pos(x, y);
            nlohmann::json grounds = nlohmann::json::object();
            // One count serves three grounds, so at most one of these keys appears, water before
            // pool before bubble. Water and pool are written even at 0, a bubble only above it.
            if (c._isWater) grounds["water"] = c.backCount;
            else if (c._isPool) grounds["pool"] = c.backCount;
            else if (c.backCount > 0) grounds["bubble"] = c.backCount;
            if (c._next) grounds["conveyor"] = {c._next->center.x, c._next->center.y};
            nlohmann::json locks = nlohmann::json::object();
            if (c.lock) locks["net"] = c.lockCount;
            if (c.spiderCount > 0) locks["web"] = c.spiderCount;
            cells.push_back({{"x", x},
                             {"y", y},
                             {"hole", p.type == O::stone},
                             {"type", p.isNULL() ? -1 : p.type},
                             {"special", p.isNULL() ? 0 : p.arrowType},
                             {"count", p.isNULL() ? 0 : p.count},
                             {"grounds", std::move(grounds)},
                             {"locks", std::move(locks)}});
            // Written only for deer; a reader has to take a missing key as false.
            if (p.isDeer()) cells.back()["deer"] = true;
        }
    out["cells"] = std::move(cells);
    nlohmann::json fences = nlohmann::json::array();
    // Fences lie on cell edges, so this runs one past the last column: 9 columns have 10 vertical
    // edges per row. The second pass does the same for rows.
    for (int x = 0; x <= b.grid().width(); ++x)
        for (int y = 0; y < b.grid().height(); ++y)
            if (b.grid().lineInfo(x, y).isLineBlocked())
                fences.push_back(
                    {{"vertical", true}, {"x", x}, {"y", y}, {"hits", b.grid().lineInfo(x, y)._lineState}});
    for (int x = 0; x < b.grid().width(); ++x)
        for (int y = 0; y <= b.grid().height(); ++y)
            if (b.grid().rowInfo(x, y).isLineBlocked())
                fences.push_back(
                    {{"vertical", false}, {"x", x}, {"y", y}, {"hits", b.grid().rowInfo(x, y)._lineState}});
    out["fences"] = std::move(fences);
    // Added last, so the screen works on an object that already holds all the board's keys.
    if (b.levelScreen()) b.levelScreen()->addDumpFields(out);
    return out;
}

}  // namespace vex
