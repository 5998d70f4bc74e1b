/*
 * Finds the run through one cell and turns it into marks, a possible special piece and points.
 * singleMatch removes nothing itself: it queues fences, hits and later steps on the turn, and
 * BoardHits carries out the hits. The run and its side arms live in the shared buffers _run and
 * _ext, so singleMatch must not be entered again while it is walking them. isAroundMatch and
 * isPairBlocked only read the grid.
 */
#include "app/board/BoardMatch.h"

#include <algorithm>

#include "app/board/LogicLayer.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {
using O = ObsCollection;
}  // namespace

bool BoardMatch::valid(int x, int y, int type) const { return _grid.validPair(x, y, type); }

// Collects up to two matching cells on each side of c, so _ext holds 0 to 4 cells; one on each
// side is already enough for an arm. Each call overwrites the last result.
void BoardMatch::extension(LevelCell c, int dx, int dy, int type) {
    _ext.clear();
    for (int i = 1; i <= 2 && valid(c.x + dx * i, c.y + dy * i, type); ++i) _ext.push_back({c.x + dx * i, c.y + dy * i});
    for (int i = 1; i <= 2 && valid(c.x - dx * i, c.y - dy * i, type); ++i) _ext.push_back({c.x - dx * i, c.y - dy * i});
}

int BoardMatch::baseScore(int n, int kind) {
    if (kind == StructObjInfo::SUPER) return n == 5 ? 100 : 120;
    if (n == 3) return 30;
    if (n == 4) return 50;
    // Five cells give 10 * 4 + 30 = 70, seven give 90.
    return 10 * (n - 1) + 30;
}

bool BoardMatch::singleMatch(LevelCell c) {
    if (!_grid.isValid(c)) return false;
    StructObjInfo& p = _grid.obj(c);
    if (!p.isAnimal() || !p.isMatchAble()) return false;
    const int t = p.type;
    const int x = c.x, y = c.y;
    int kind = 0;
    _run.clear();
    _run.push_back(c);
    // The left side is taken first and the run stops at five: with six alike at x 0 to 5 and c at
    // 4, it holds 0 to 4 and leaves 5 out. Cells past the edge fail valid, which ends the loop.
    for (int i = x - 1; _run.size() < 5 && valid(i, y, t); --i) _run.insert(_run.begin(), {i, y});
    for (int i = x + 1; _run.size() < 5 && valid(i, y, t); ++i) _run.push_back({i, y});
    const size_t rowRun = _run.size();
    if (rowRun == 5) {
        LevelCell m = _run[2];
        // A row of five takes one arm from its middle cell, upwards if possible and otherwise
        // downwards.
        if (valid(m.x, m.y + 1, t) && valid(m.x, m.y + 2, t)) {
            _run.push_back({m.x, m.y + 1});
            _run.push_back({m.x, m.y + 2});
        } else if (valid(m.x, m.y - 1, t) && valid(m.x, m.y - 2, t)) {
            _run.push_back({m.x, m.y - 1});
            _run.push_back({m.x, m.y - 2});
        }
        kind = StructObjInfo::SUPER;
    } else if (rowRun == 4) {
        kind = StructObjInfo::COLUMN_LINE;
        for (size_t i = 0; i < 4; ++i) {
            extension(_run[i], 0, 1, t);
            if (_ext.size() >= 2) {
                _run.insert(_run.end(), _ext.begin(), _ext.end());
                kind = StructObjInfo::CROSS;
                break;
            }
        }
    } else if (rowRun == 3) {
        // No break here: all three cells may add arms. Arms are appended at the end, so _run[0] to
        // _run[2] stay the row itself. Four arm cells on one column make a line of five, hence
        // SUPER, which a later shorter arm can't lower.
        for (size_t i = 0; i < 3; ++i) {
            extension(_run[i], 0, 1, t);
            if (_ext.size() >= 2) {
                _run.insert(_run.end(), _ext.begin(), _ext.end());
                if (_ext.size() == 4)
                    kind = StructObjInfo::SUPER;
                else if (kind != StructObjInfo::SUPER)
                    kind = StructObjInfo::CROSS;
            }
        }
    } else {
        // The row was too short, so its cells are thrown away and the search starts again from c,
        // this time ordered from top to bottom.
        _run.clear();
        _run.push_back(c);
        for (int j = y + 1; _run.size() < 5 && valid(x, j, t); ++j) _run.insert(_run.begin(), {x, j});
        for (int j = y - 1; _run.size() < 5 && valid(x, j, t); --j) _run.push_back({x, j});
        const size_t colRun = _run.size();
        if (colRun == 5) {
            LevelCell m = _run[2];
            if (valid(m.x + 1, m.y, t) && valid(m.x + 2, m.y, t)) {
                _run.push_back({m.x + 1, m.y});
                _run.push_back({m.x + 2, m.y});
            } else if (valid(m.x - 1, m.y, t) && valid(m.x - 2, m.y, t)) {
                _run.push_back({m.x - 1, m.y});
                _run.push_back({m.x - 2, m.y});
            }
            kind = StructObjInfo::SUPER;
        } else if (colRun == 4 || colRun == 3) {
            kind = colRun == 4 ? StructObjInfo::ROW_LINE : 0;
            for (size_t i = 0; i < colRun; ++i) {
                extension(_run[i], -1, 0, t);
                if (_ext.size() >= 2) {
                    _run.insert(_run.end(), _ext.begin(), _ext.end());
                    kind = StructObjInfo::CROSS;
                    break;
                }
            }
        } else {
            return false;
        }
    }

    int minX = x, maxX = x, minY = y, maxY = y;
    for (LevelCell r : _run) {
        minX = std::min(minX, r.x), maxX = std::max(maxX, r.x);
        minY = std::min(minY, r.y), maxY = std::max(maxY, r.y);
    }

    // Fences around the matched cells lose a stage at the next frame's start.
    for (LevelCell r : _run) {
        _turn.nextCutArray().push_back(&_grid.lineInfo(r.x, r.y));
        _turn.nextCutArray().push_back(&_grid.rowInfo(r.x, r.y));
        // The top and right border fences are left out. A fence between two matched neighbours is
        // queued twice, once from each side.
        if (r.y < _grid.height() - 1) _turn.nextCutArray().push_back(&_grid.rowInfo(r.x, r.y + 1));
        if (r.x < _grid.width() - 1) _turn.nextCutArray().push_back(&_grid.lineInfo(r.x + 1, r.y));
    }

    StructObjInfo* q = nullptr;
    if (kind > 0) {
        LevelCell at = c;
        bool found = true;
        if (p.arrowType == StructObjInfo::PLAIN) {
            const bool endX = (x == minX || x == maxX) && minX != maxX;
            const bool endY = (y == minY || y == maxY) && minY != maxY;
            const bool flat = minX == maxX || minY == maxY;
            // In a straight run the special goes to c unless c is an end: for x 2 to 5 with c at 5
            // it goes to 2, the run's first cell, with c at 4 it stays at 4. In a bent run it
            // stays at c.
            if ((endX || endY) && flat) at = _run[0];
        } else {
            found = false;
            // The piece at c is a special already and will go off, so the new one needs another
            // plain piece of the run; if there is none, no special is made.
            for (LevelCell r : _run)
                if (!(r == c) && _grid.obj(r).arrowType == StructObjInfo::PLAIN) {
                    at = r;
                    found = true;
                    break;
                }
        }
        if (found) {
            StructObjInfo& cand = _grid.obj(at);
            if (cand.setArrowType(kind, false, true)) {
                q = &cand;
                // Makes runBack drop the mark this piece gets below, so the new special survives
                // its own match.
                q->justMatch = 0.1f;
                // runBack stops before the ground hit for this piece, so it is given here.
                _hits.DecBubble(at);
            }
        }
    }

    const bool ratToo = t == O::cat;
    for (LevelCell r : _run) {
        StructObjInfo& m = _grid.obj(r);
        m.toSetOff = true;
        _hits.roundCheck(r.x, r.y, {true, true, ratToo}, t);
        _turn.runBackArray().push_back(&m);
        // The delay grows from the lower left corner of the run: cells (2,3), (3,3) and (4,3) get
        // 0, 0.1 and 0.2.
        m.delay = 0.1f * static_cast<float>((r.x + r.y) - (minX + minY));
    }

    if (q) {
        // A record and a type: small enough to need no heap. The record's
        // host is the board's level screen.
        StructObjInfo* special = q;
        _turn.nextUpdatFuncArray().push_back([special, t] {
            if (BoardHost* host = special->BackGround)
                host->DecTarget(t, special->getPosition(), special->obj.get(), special->delay, 1, true);
        });
    }

    const int n = static_cast<int>(_run.size());
    _turn.setFallTime(_turn.fallTime() + 1);
    // fallTime was raised just before, so it counts this match too: a plain row of four after one
    // earlier match scores 50 * 2 = 100.
    _hits.showScore(_run[0].x, _run[0].y, baseScore(n, kind) * _turn.fallTime(), t);

    if (n == 3) {
        if (_turn.nextAudio() < 0.f) {
            _turn.setNextAudio(0.1f);
            _turn.setAudioTime(_turn.audioTime() + 1);
        }
        // The exact comparison works because the same literal was stored. Further runs of three
        // still queue a sound while the value is unchanged, but audioTime rises only once.
        if (_turn.nextAudio() == 0.1f) _turn.nextAudioArray().push_back(LogicLayer::COMBO_SOUND);
    }
    return true;
}

bool BoardMatch::isAroundMatch(LevelCell c) const {
    if (!_grid.isValid(c)) return false;
    const int t = _grid.obj(c).type;
    const int x = c.x, y = c.y;
    auto v = [&](int i, int j) { return _grid.validPair(i, j, t); };
    // The three windows of each axis that contain c: c as last, middle and first cell of the
    // three.
    return (v(x - 2, y) && v(x - 1, y)) || (v(x - 1, y) && v(x + 1, y)) || (v(x + 1, y) && v(x + 2, y)) ||
           (v(x, y - 2) && v(x, y - 1)) || (v(x, y - 1) && v(x, y + 1)) || (v(x, y + 1) && v(x, y + 2));
}

bool BoardMatch::isPairBlocked(LevelCell a, LevelCell b) const {
    if (!_grid.isValid(a) || !_grid.isValid(b)) return true;
    // The cells must be side neighbours. Their fence belongs to the higher index: (2,3) and (2,4)
    // share row fence (2,4), (2,3) and (3,3) share line fence (3,3).
    if (a.x == b.x) return _grid.rowInfo(a.x, std::max(a.y, b.y)).isLineBlocked();
    return _grid.lineInfo(std::max(a.x, b.x), a.y).isLineBlocked();
}

}  // namespace vex
