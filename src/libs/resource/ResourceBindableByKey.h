#pragma once
// Base of every resource record: the set of keys bound to it. When the last
// key goes, releaseResource frees the engine objects.
#include <map>
#include <string>

#include "engine/core/scene/Ref.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class ResourceBindableByKey {
public:
    virtual ~ResourceBindableByKey() = default;

    // No key, or a key already bound: nothing.
    virtual void bindKey(ResourceKey* key);
    // No key, or a key not bound: nothing; the last key releases the resource.
    virtual void unbindKey(ResourceKey* key);
    // Empties the set and releases, also when no key was bound.
    virtual void unbindAllKeys();
    int getKeyCount() const { return _bindKeyCount; }
    bool hasKey(ResourceKey* key) const { return key && _keys.count(key) != 0; }

    virtual void releaseResource() {}
    virtual std::string getResAliasName() const { return ""; }

protected:
    // Removes the key without releasing; true when it was bound.
    bool dropKey(ResourceKey* key);

    std::map<ResourceKey*, RefPtr<ResourceKey>> _keys;
    int _bindKeyCount = 0;
};

}  // namespace vex
