/*
 * Reads picture sizes from file headers, decodes through SDL_image and writes PNG files. decode
 * asks readSize first, so the file type and the limit of 8192 per side are checked before the
 * library unpacks anything. Pixels are kept as RGBA rows without padding, the layout savePng
 * expects. Failures come back as false, with a reason if the caller passed a string for it.
 */
#include "engine/media/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace vex {
namespace {

void setWhy(std::string* why, const std::string& text) {
    if (why) *why = text;
}

// Both formats store numbers with the high byte first: 01 2C reads as 300.
uint32_t be16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

bool isPng(const std::vector<uint8_t>& b) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}

bool isJpeg(const std::vector<uint8_t>& b) { return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff; }

bool ensureImageLib() {
    static bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & (IMG_INIT_PNG | IMG_INIT_JPG)) != 0;
    return ready;
}

}  // namespace

bool Image::readSize(const std::vector<uint8_t>& b, int& width, int& height, std::string* why) {
    if (isPng(b)) {
        // The signature takes 8 bytes and the chunk length 4, so the type stands at 12, the width
        // at 16 and the height at 20; 24 bytes are enough.
        if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
            setWhy(why, "truncated PNG header");
            return false;
        }
        uint32_t w = be32(b.data() + 16), h = be32(b.data() + 20);
        if (w == 0 || h == 0 || w > 8192 || h > 8192) {
            setWhy(why, "PNG size out of range");
            return false;
        }
        width = int(w);
        height = int(h);
        return true;
    }
    if (isJpeg(b)) {
        // Walks the segments from behind the two-byte start marker until a frame header gives the
        // size.
        size_t i = 2;
        while (i + 4 <= b.size()) {
            if (b[i] != 0xff) {
                setWhy(why, "corrupt JPEG marker");
                return false;
            }
            uint8_t marker = b[i + 1];
            // Extra 0xff bytes may pad the space before a marker, so only one byte is skipped.
            if (marker == 0xff) {
                ++i;
                continue;
            }
            // These markers stand alone, with no length behind them.
            if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
                i += 2;
                continue;
            }
            // The length includes its own two bytes but not the marker: a segment at 2 with length
            // 16 is followed by the next at 20. A length below 2 is impossible.
            uint32_t len = be16(b.data() + i + 2);
            if (len < 2) break;
            // C0 to CF are frame headers except C4, C8 and CC, which mark Huffman tables, a
            // reserved code and arithmetic coding.
            bool sof = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (sof) {
                if (i + 9 > b.size()) break;
                // Marker, length and a precision byte take five bytes; the height comes before the
                // width.
                uint32_t h = be16(b.data() + i + 5), w = be16(b.data() + i + 7);
                if (w == 0 || h == 0 || w > 8192 || h > 8192) break;
                width = int(w);
                height = int(h);
                return true;
            }
            i += 2 + len;
        }
        setWhy(why, "JPEG without a frame header");
        return false;
    }
    setWhy(why, "not a PNG or JPEG file");
    return false;
}

bool Image::decode(const std::vector<uint8_t>& bytes, std::string* why) {
    // Cleared first, so a failed decode leaves an empty image and not the former one.
    _pixels.clear();
    _width = _height = 0;
    int w = 0, h = 0;
    if (!readSize(bytes, w, h, why)) return false;
    ensureImageLib();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 lets the loader close rw, whether or not it succeeds.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        setWhy(why, std::string("cannot decode image: ") + IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        setWhy(why, std::string("cannot convert image: ") + SDL_GetError());
        return false;
    }
    _width = rgba->w;
    _height = rgba->h;
    _pixels.resize(size_t(_width) * _height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < _height; ++y)
        std::memcpy(_pixels.data() + size_t(y) * _width * 4, static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(_width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// The sizes are not compared with the buffer: the caller must pass width * height * 4 bytes, since
// savePng reads that many.
void Image::assign(int width, int height, std::vector<uint8_t> rgba) {
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
}

bool Image::savePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string* why) {
    if (width <= 0 || height <= 0 || !rgba) {
        setWhy(why, "empty image");
        return false;
    }
    ensureImageLib();
    // The surface only borrows the pixels, so freeing it leaves them to the caller. The cast is
    // there because SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        setWhy(why, SDL_GetError());
        return false;
    }
    // Written beside the target and renamed, so a reader never sees half a file.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    int rc = IMG_SavePNG(s, temp.c_str());
    SDL_FreeSurface(s);
    if (rc != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        setWhy(why, "cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool Image::savePng(const std::string& path, std::string* why) const {
    return savePng(path, _width, _height, _pixels.data(), why);
}

}  // namespace vex
