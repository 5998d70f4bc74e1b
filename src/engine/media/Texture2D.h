#pragma once
// An image as a renderer texture (on the GPU, or headless only its pixel
// size). Content size is the pixel size: one texel per design point.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene/Ref.h"
#include "engine/core/math/Size.h"
#include "engine/render/Renderer.h"

namespace vex {

class Image;

class Texture2D : public Ref {
public:
    // Hands the pixels to the device renderer; keeps a copy only when
    // `keepPixels` (textures that have no file to reload from).
    static RefPtr<Texture2D> createWithImage(const Image& image, bool keepPixels = false);
    // A texture that knows its size only (headless file textures).
    static RefPtr<Texture2D> createWithSize(int width, int height);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(float(_width), float(_height)); }
    // The renderer's handle and the renderer that made it; 0 and null when
    // the texture has none (its renderer went away, nothing to reload from).
    TextureHandle getHandle() const { return _handle; }
    Renderer* getOwner() const { return _owner; }
    // Replaces the pixels (labels re-render into their own texture).
    void updateWithImage(const Image& image, bool keepPixels);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // Where the pixels came from, reloaded after the renderer was recreated.
    void setSourcePath(const std::string& path) { _sourcePath = path; }
    const std::string& getSourcePath() const { return _sourcePath; }
    // The name it was first asked for (as the game wrote it), for the dump.
    void setFileName(const std::string& name) { _fileName = name; }
    const std::string& getFileName() const { return _fileName; }

    // Makes the texture again on the device renderer, from the kept pixels
    // or the source file (a new renderer, or a lost context).
    void reload();
    // Forgets the handle without releasing it: its renderer is gone.
    void forgetHandle() {
        _handle = 0;
        _owner = nullptr;
    }
    static std::vector<Texture2D*> liveTextures();

    // Bumped whenever some texture's pixel size or some sprite frame's
    // texture may have changed, so that what is drawn from them can keep
    // its quad until then.
    static uint64_t layoutVersion() { return s_layoutVersion; }
    static void layoutChanged() {
        ++s_layoutVersion;
        Renderer::resourcesChanged();
    }

protected:
    Texture2D();
    ~Texture2D() override;

private:
    void upload(const uint8_t* rgba);
    void releaseHandle();

    int _width = 0;
    int _height = 0;
    TextureHandle _handle = 0;
    Renderer* _owner = nullptr;
    bool _linear = true;
    std::string _sourcePath;
    std::string _fileName;
    std::vector<uint8_t> _kept;

    static inline uint64_t s_layoutVersion = 1;
};

}  // namespace vex
