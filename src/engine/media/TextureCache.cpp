/*
 * Loads images into shared textures and finds them again by key. addImage resolves a path, returns
 * the cached texture if there is one, and otherwise reads the file and adds it. Lookup and removal
 * accept the key itself or a path that keyFor turns into it. Returned pointers are borrowed: a
 * caller that keeps one must hold its own reference, since the cache can drop its own.
 */
#include "engine/media/TextureCache.h"

#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/MediaFiles.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace vex {
namespace {

// Files that link to one image share its texture: they are cached under the image's real path.
std::string realPath(const std::string& full) { return FileUtils::getInstance().realPathFor(full); }

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::keyFor(const std::string& path) const {
    std::string full = MediaFiles::fullPath(path);
    return full.empty() ? path : realPath(full);
}

Texture2D* TextureCache::addImage(const std::string& path, std::string* why) {
    std::string full = MediaFiles::fullPath(path);
    if (full.empty()) {
        // With no file found, the path may still be the key of an entry loaded earlier, such as
        // one whose file has since gone.
        auto it = _textures.find(path);
        if (it != _textures.end()) return it->second.get();
        std::string reason = "image not found: " + path;
        Log::error(reason);
        if (why) *why = reason;
        return nullptr;
    }
    const std::string key = realPath(full);
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second.get();
    std::vector<uint8_t> bytes;
    std::string reason;
    RefPtr<Texture2D> texture;
    if (!MediaFiles::readBytes(full, bytes)) {
        reason = "cannot read image " + full;
    } else if (!Renderer::device().isHeadless()) {
        Image image;
        if (image.decode(bytes, &reason)) texture = Texture2D::createWithImage(image);
    } else {
        // Headless, the pixels are not decoded: the size is enough.
        int w = 0, h = 0;
        if (Image::readSize(bytes, w, h, &reason)) texture = Texture2D::createWithSize(w, h);
    }
    if (!texture) {
        reason = "bad image " + full + ": " + reason;
        Log::error(reason);
        if (why) *why = reason;
        return nullptr;
    }
    // Both are set on the first load only; a later hit through another path leaves them as they
    // are.
    texture->setSourcePath(full);
    texture->setFileName(path);
    _textures[key] = texture;
    return texture.get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    if (it == _textures.end()) it = _textures.find(keyFor(key));
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (_textures.erase(key) == 0) _textures.erase(keyFor(key));
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second.get() == texture) {
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the map's own reference, so erasing the entry destroys the texture.
        if (it->second->getReferenceCount() == 1)
            it = _textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace vex
