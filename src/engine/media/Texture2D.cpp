/*
 * Ties a pixel size to a renderer handle and keeps a set of the live textures. Creation,
 * replacement and reload meet in upload, which premultiplies the colours and either updates the
 * handle in place or makes a new one. The handle and its owner are set and cleared together, so a
 * handle goes back to the renderer that made it.
 */
#include "engine/media/Texture2D.h"

#include "engine/core/base/Log.h"
#include "engine/media/Image.h"

#include <fstream>
#include <iterator>
#include <set>

namespace vex {
namespace {
// The set holds plain pointers and owns nothing: the constructor adds each texture and the
// destructor takes it out.
std::set<Texture2D*>& registry() {
    // Never destroyed: objects may outlive other statics at exit.
    static auto* r = new std::set<Texture2D*>();
    return *r;
}
}  // namespace

Texture2D::Texture2D() { registry().insert(this); }

Texture2D::~Texture2D() {
    registry().erase(this);
    releaseHandle();
}

void Texture2D::releaseHandle() {
    if (_owner && _handle) _owner->releaseTexture(_handle);
    forgetHandle();
}

RefPtr<Texture2D> Texture2D::createWithImage(const Image& image, bool keepPixels) {
    RefPtr<Texture2D> t(new Texture2D());
    t->updateWithImage(image, keepPixels);
    return t;
}

RefPtr<Texture2D> Texture2D::createWithSize(int width, int height) {
    RefPtr<Texture2D> t(new Texture2D());
    t->_width = width;
    t->_height = height;
    layoutChanged();
    t->upload(nullptr);
    return t;
}

void Texture2D::updateWithImage(const Image& image, bool keepPixels) {
    _width = image.width();
    _height = image.height();
    // Quads built from the old size are kept until the layout version moves, so it is bumped with
    // each new size.
    layoutChanged();
    if (keepPixels)
        _kept = image.pixels();
    else
        _kept.clear();
    upload(image.empty() ? nullptr : image.pixels().data());
}

void Texture2D::upload(const uint8_t* rgba) {
    Renderer& device = Renderer::device();
    // An empty size cannot have a handle, so the old one is given back.
    if (_width <= 0 || _height <= 0) {
        releaseHandle();
        return;
    }
    // Stored with premultiplied alpha, as the default blend expects.
    std::vector<uint8_t> pm;
    if (rgba && !device.isHeadless()) {
        pm.assign(rgba, rgba + size_t(_width) * _height * 4);
        for (size_t i = 0; i < pm.size(); i += 4) {
            unsigned a = pm[i + 3];
            if (a == 255) continue;
            // Adding 127 rounds to the nearest value: 200 at alpha 127 gives 25527 / 255 = 100,
            // where plain division would give 99.
            pm[i] = uint8_t((pm[i] * a + 127) / 255);
            pm[i + 1] = uint8_t((pm[i + 1] * a + 127) / 255);
            pm[i + 2] = uint8_t((pm[i + 2] * a + 127) / 255);
        }
    }
    const uint8_t* pixels = pm.empty() ? nullptr : pm.data();
    // On the same renderer the handle keeps its value, and only size and pixels are replaced.
    if (_owner == &device && _handle) {
        device.updateTexture(_handle, _width, _height, pixels);
        return;
    }
    releaseHandle();
    _handle = device.createTexture(_width, _height, pixels, _linear);
    _owner = _handle ? &device : nullptr;
}

void Texture2D::setAntiAliasTexParameters() {
    // Remembered even without a handle, because upload passes it on when it creates one.
    _linear = true;
    if (_owner && _handle) _owner->setTextureFilter(_handle, _linear);
}

void Texture2D::setAliasTexParameters() {
    _linear = false;
    if (_owner && _handle) _owner->setTextureFilter(_handle, _linear);
}

void Texture2D::reload() {
    // This calls the old owner, so when that renderer is already destroyed, forgetHandle must have
    // run first.
    releaseHandle();
    if (!_kept.empty()) {
        upload(_kept.data());
        return;
    }
    if (_sourcePath.empty()) return;
    // Headless needs only the size, which is already known, so the file is not read.
    if (Renderer::device().isHeadless()) {
        upload(nullptr);
        return;
    }
    std::ifstream in(_sourcePath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image image;
    std::string why;
    if (!image.decode(bytes, &why)) {
        Log::error("cannot reload texture " + _sourcePath + ": " + why);
        // The old handle is already released here, so the texture is left without one but keeps
        // its size.
        return;
    }
    // The file may have changed size since it was first loaded.
    _width = image.width();
    _height = image.height();
    layoutChanged();
    upload(image.pixels().data());
}

// Returns a copy of the set without references, so a pointer in it is good only while its texture
// lives.
std::vector<Texture2D*> Texture2D::liveTextures() { return {registry().begin(), registry().end()}; }

}  // namespace vex
