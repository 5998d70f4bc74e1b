#pragma once
// The child sprites that show the parts (or slots) of an animation node, one
// per part, made at the part's first visible pose and drawn in part order.
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Timeline.h"

namespace vex {

class Node;
class Sprite;

class PartSprites {
public:
    // `kind` and `name` (when given) name the owner in log lines; the name
    // must outlive the sprites.
    PartSprites(Node* owner, size_t count, const char* kind, const std::string* name = nullptr);

    // A sprite frame missing from the cache hides the part (logged once).
    // The pose's place is moved by `offset`.
    void show(size_t index, const PartPose& pose, float offsetX = 0, float offsetY = 0);
    Sprite* get(size_t index) const { return index < _sprites.size() ? _sprites[index] : nullptr; }

private:
    Node* _owner;
    std::vector<Sprite*> _sprites;  // children of the owner
    const char* _kind;
    const std::string* _name;
    std::set<std::string> _missing;
};

}  // namespace vex
