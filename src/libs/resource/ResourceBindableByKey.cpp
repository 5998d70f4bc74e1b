/*
 * Keeps a map of counted key references with _bindKeyCount mirroring its size; single unbinds
 * release on reaching zero, unbindAllKeys regardless.
 */
#include "libs/resource/ResourceBindableByKey.h"

namespace vex {

void ResourceBindableByKey::bindKey(ResourceKey* key) {
    if (!key || _keys.count(key)) return;
    _keys.emplace(key, RefPtr<ResourceKey>(key));
    _bindKeyCount = static_cast<int>(_keys.size());
}

bool ResourceBindableByKey::dropKey(ResourceKey* key) {
    if (!key) return false;
    auto it = _keys.find(key);
    if (it == _keys.end()) return false;
    // Drops the map's reference, which may destroy the key, so the pointer is not used after this.
    _keys.erase(it);
    _bindKeyCount = static_cast<int>(_keys.size());
    return true;
}

void ResourceBindableByKey::unbindKey(ResourceKey* key) {
    if (!dropKey(key)) return;
    if (_bindKeyCount == 0) releaseResource();
}

void ResourceBindableByKey::unbindAllKeys() {
    _keys.clear();
    _bindKeyCount = 0;
    releaseResource();
}

}  // namespace vex
