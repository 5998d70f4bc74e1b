#pragma once
// Textures by key (the image's full path, links resolved: files that link to
// one image share its texture). The cache holds one reference to each; nodes
// hold their own.
#include <map>
#include <string>

#include "engine/core/scene/Ref.h"
#include "engine/media/Texture2D.h"

namespace vex {

class TextureCache {
public:
    static TextureCache& getInstance();

    // Loads a PNG or JPG through the search paths, or returns the cached one.
    // nullptr with a logged reason for a missing or unreadable image.
    Texture2D* addImage(const std::string& path, std::string* why = nullptr);
    Texture2D* getTextureForKey(const std::string& key) const;
    // The key a path is cached under (its full path, links resolved).
    std::string keyFor(const std::string& path) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return _textures.size(); }

private:
    std::map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace vex
