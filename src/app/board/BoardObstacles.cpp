#include "app/board/BoardObstacles.h"

#include "app/board/LogicLayer.h"
#include "engine/core/base/Random.h"

namespace vex {

void BoardObstacles::finishAtOnce(int& key) { key = ModeState::done; }

bool BoardObstacles::modeCheck() {
    BoardModes& m = _b._mode;
    bool busy = false;
    // Group one: started in this order within one frame, run side by side.
    auto start = [&busy](int& key, auto move) {
        if (key == ModeState::doing) {
            key = ModeState::wait;
            busy = true;
            move();
        } else if (key == ModeState::wait) {
            busy = true;
        }
    };
    start(m.rat, [this, &m] { finishAtOnce(m.rat); });
    start(m.grass, [this, &m] { finishAtOnce(m.grass); });
    start(m.spidernet, [this] { SpiderConquer(); });
    start(m.deer, [this] { _b.checkDeer(); });
    if (busy) return false;

    if (m.streak == ModeState::doing) {
        m.streak = ModeState::wait;
        _b.moveStreak();
        return false;
    }
    if (m.streak == ModeState::wait) return false;

    if (m.checkcat != ModeState::disable) {
        if (_b._enableFill != LogicLayer::GATE_SETTLED) return false;
        if (m.checkcat == ModeState::doing) {
            m.checkcat = ModeState::wait;
            finishAtOnce(m.checkcat);
            return false;
        }
        if (m.checkcat == ModeState::wait) return false;
    }
    return true;
}

void BoardObstacles::spiderCandidates(bool specials, std::vector<Candidate>& out) const {
    out.clear();
    static constexpr int DX[] = {0, -1, 1, 0, 0};
    static constexpr int DY[] = {0, 0, 0, -1, 1};
    for (int x = 0; x < _b.width; ++x) {
        for (int y = 0; y < _b.height; ++y) {
            const StructPosInfo& cell = *_b._posInfo[x][y];
            const StructObjInfo& piece = *_b._objInfo[x][y];
            if (cell.spiderCount >= 2) continue;
            if (specials ? !(piece.arrowType > StructObjInfo::PLAIN) : !piece.isNormal()) continue;
            for (int i = 0; i < 5; ++i) {
                const int sx = x + DX[i], sy = y + DY[i];
                if (!_b.isValid(sx, sy)) continue;
                if (!_b._posInfo[sx][sy]->spider) continue;
                const StructObjInfo& src = *_b._objInfo[sx][sy];
                if (!src.isMatchAble()) continue;
                if (specials && src.isNULL()) continue;
                out.push_back({{x, y}, {sx, sy}});
                break;
            }
        }
    }
}

void BoardObstacles::SpiderConquer() {
    LogicLayer* board = &_b;
    spiderCandidates(false, _candidates);
    if (_candidates.empty()) spiderCandidates(true, _candidates);
    if (_candidates.empty()) {
        _b._mode.spidernet = ModeState::done;
        return;
    }
    const int n = static_cast<int>(_candidates.size());
    const Candidate pick = _candidates[n == 1 ? 0 : Random::getInstance().nextInt(0, n - 1)];
    int from;
    if (pick.source.x == pick.cell.x)
        from = pick.source.y > pick.cell.y ? 2 : 1;
    else
        from = pick.source.x > pick.cell.x ? 3 : 4;
    StructPosInfo& cell = _b.pos(pick.cell);
    cell.incSpider(_b.white(), from);
    if (cell.spiderCount == 2) cell.setMovable(false);
    _b.runLater(SPIDER_SECONDS, [board] { board->_mode.spidernet = ModeState::done; });
}

}  // namespace vex
