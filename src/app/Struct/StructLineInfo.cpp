/*
 * Keeps the fence on one cell edge: its view, its remaining hits and whether it blocks. createLine
 * sets all three, cutLine swaps the view hit by hit, and removeLine drops the fence at once. After
 * a hit, enableCut must run before another one counts.
 */
#include "app/Struct/StructLineInfo.h"

#include "app/define/ObsCollection.h"

namespace vex {

StructLineInfo::StructLineInfo(int x, int y, Vec2 pos, bool isVertical, BoardHost* host)
    : _pos(pos), _isLine(isVertical), _host(host ? *host : BoardHost::none()) {
    (void)x;
    (void)y;
}

void StructLineInfo::createLine(BoardNodeView* parent) {
    // Calls alternate: one on a standing fence only takes it away and puts up no new one.
    if (_line) {
        _line->removeFromParent();
        _line.reset();
        _lineBlock = false;
        _lineState = 0;
        return;
    }
    _line = _host.makeIcon(ObsCollection::line);
    _line->setPosition(_pos);
    if (!_isLine) _line->setRotation(90.f);
    if (parent) _line->addTo(parent, FENCE_ZORDER, BOARD_VIEW_TAG);
    _lineBlock = true;
    _lineState = FENCE_HITS;
}

void StructLineInfo::cutLine() {
    if (!_line || _hasCut) return;
    _hasCut = true;
    --_lineState;
    BoardNodeViewPtr old = _line;
    if (_lineState > 0) {
        // A new fence drops from 3 to 2 and shows line1, then to 1 and shows line2; the third hit
        // skips this block and frees the edge.
        auto next = _host.makeIcon(_lineState == 2 ? ObsCollection::line1 : ObsCollection::line2);
        next->setPosition(old->getPosition());
        next->setRotation(old->getRotation());
        next->setScale(old->getScale());
        if (auto* parent = old->getParent()) next->addTo(parent, old->getLocalZOrder(), BOARD_VIEW_TAG);
        _line = next;
        old->fadeAndRemove(80, 2.f, 0.4f);
        return;
    }
    // The edge stops blocking in the frame of the last hit.
    _line.reset();
    _lineBlock = false;
    old->fadeAndRemove(80, 2.f, 0.4f);
    clearLine();
}

void StructLineInfo::removeLine() {
    if (!_line) return;
    BoardNodeViewPtr old = _line;
    _line.reset();
    _lineBlock = false;
    // Zeroed outright, since the fence may still have hits left here.
    _lineState = 0;
    old->fadeAndRemove(0, 1.f, 0.2f);
    clearLine();
}

}  // namespace vex
