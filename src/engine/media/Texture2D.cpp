#include "engine/media/Texture2D.h"

#include "engine/core/base/Log.h"
#include "engine/media/Image.h"
#include "engine/render/gl/GlDevice.h"

#include <GLES2/gl2.h>

#include <fstream>
#include <iterator>
#include <set>

namespace vex {
namespace {
std::set<Texture2D*>& registry() {
    // Never destroyed: objects may outlive other statics at exit.
    static auto* r = new std::set<Texture2D*>();
    return *r;
}
}  // namespace

Texture2D::Texture2D() { registry().insert(this); }

Texture2D::~Texture2D() {
    registry().erase(this);
    if (_name && GlDevice::active()) {
        GLuint n = _name;
        glDeleteTextures(1, &n);
    }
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
    return t;
}

void Texture2D::updateWithImage(const Image& image, bool keepPixels) {
    _width = image.width();
    _height = image.height();
    if (keepPixels)
        _kept = image.pixels();
    else
        _kept.clear();
    if (!image.empty()) upload(image.pixels().data());
}

void Texture2D::upload(const uint8_t* rgba) {
    if (!GlDevice::active() || _width <= 0 || _height <= 0) return;
    if (!_name) {
        GLuint n = 0;
        glGenTextures(1, &n);
        _name = n;
    }
    // Stored with premultiplied alpha, as the default blend expects.
    std::vector<uint8_t> pm(rgba, rgba + size_t(_width) * _height * 4);
    for (size_t i = 0; i < pm.size(); i += 4) {
        unsigned a = pm[i + 3];
        if (a == 255) continue;
        pm[i] = uint8_t((pm[i] * a + 127) / 255);
        pm[i + 1] = uint8_t((pm[i + 1] * a + 127) / 255);
        pm[i + 2] = uint8_t((pm[i + 2] * a + 127) / 255);
    }
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pm.data());
    applyFilter();
    GlDevice::check("texture upload");
}

void Texture2D::applyFilter() {
    if (!_name || !GlDevice::active()) return;
    glBindTexture(GL_TEXTURE_2D, _name);
    GLint f = _linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture2D::setAntiAliasTexParameters() {
    _linear = true;
    applyFilter();
}

void Texture2D::setAliasTexParameters() {
    _linear = false;
    applyFilter();
}

void Texture2D::reloadAfterContextLoss() {
    _name = 0;
    if (!GlDevice::active()) return;
    if (!_kept.empty()) {
        upload(_kept.data());
        return;
    }
    if (_sourcePath.empty()) return;
    std::ifstream in(_sourcePath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image image;
    std::string why;
    if (!image.decode(bytes, &why)) {
        Log::error("cannot reload texture " + _sourcePath + ": " + why);
        return;
    }
    _width = image.width();
    _height = image.height();
    upload(image.pixels().data());
}

std::vector<Texture2D*> Texture2D::liveTextures() { return {registry().begin(), registry().end()}; }

}  // namespace vex
