#pragma once
// Object and icon sprites of obsCollection codes, made through the manager's
// own resource key so that the board's images are freed when the key is
// replaced.
#include <map>
#include <string>

#include "engine/core/scene/Node.h"
#include "engine/media/Sprite.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class ObjectManager {
public:
    ObjectManager();
    ~ObjectManager();

    void initNameArray();
    // The pooled armature of a code that has one, else a new object sprite;
    // nothing for a code without either.
    RefPtr<Node> getObject(int code);
    // A new icon sprite at scale 0.5; nothing for a code without an icon.
    RefPtr<Sprite> getIconObject(int code);
    void recycleObject(Node* node, int code = 0);
    // "" for a code without an icon.
    std::string getIconObjName(int code) const;
    std::string getObjName(int code) const;
    // A new sprite of a named image through the own key.
    RefPtr<Sprite> makeSprite(const std::string& name);
    void resetKey();
    void onCleanup();

    const std::map<int, std::string>& objectTable() const { return _objectArray; }
    const std::map<int, std::string>& iconTable() const { return _iconArray; }

private:
    RefPtr<ResourceKey> _resKey;
    std::map<int, std::string> _objectArray;
    std::map<int, std::string> _iconArray;
};

ObjectManager& objectManager();
void installObjectManager();

}  // namespace vex
