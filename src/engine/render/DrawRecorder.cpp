/*
 * Copies quads into the caller's list on their way to the target until a call of another kind,
 * frame calls included, sets _spoiled; from then on calls are only passed on.
 */
#include "engine/render/DrawRecorder.h"

namespace vex {

DrawRecorder::DrawRecorder(Renderer& target, std::vector<QuadCommand>& quads, DrawRecorder* outer, MakeRoom makeRoom)
    : _target(target), _quads(quads), _outer(outer), _base(outer ? &outer->base() : &target), _makeRoom(makeRoom) {
    _quads.clear();
}

void DrawRecorder::spoil() {
    // A spoiled recorder has already spoiled the ones around it, so the walk can stop there.
    for (DrawRecorder* r = this; r && !r->_spoiled; r = r->_outer) r->_spoiled = true;
}

void DrawRecorder::beginFrame(const Projection& projection) {
    spoil();
    _target.beginFrame(projection);
}

void DrawRecorder::endFrame() {
    spoil();
    _target.endFrame();
}

void DrawRecorder::drawQuad(const QuadCommand& command) {
    if (!_spoiled) {
        if (_makeRoom && _quads.size() == _quads.capacity()) _makeRoom(_quads, _quads.size() + 1);
        _quads.push_back(command);
    }
    _target.drawQuad(command);
}

void DrawRecorder::drawQuads(const QuadCommand* commands, size_t count) {
    if (!_spoiled) {
        // The hook gets the total size needed: 10 quads in a list with room for 12, and 5 more,
        // ask for 15. Without a hook the vector grows by itself.
        if (_makeRoom && _quads.size() + count > _quads.capacity()) _makeRoom(_quads, _quads.size() + count);
        _quads.insert(_quads.end(), commands, commands + count);
    }
    _target.drawQuads(commands, count);
}

void DrawRecorder::drawTriangles(const TrianglesCommand& command) {
    spoil();
    _target.drawTriangles(command);
}

void DrawRecorder::pushStencil(bool inverted, float alphaThreshold) {
    spoil();
    _target.pushStencil(inverted, alphaThreshold);
}

void DrawRecorder::applyStencil() {
    spoil();
    _target.applyStencil();
}

void DrawRecorder::popStencil() {
    spoil();
    _target.popStencil();
}

}  // namespace vex
