/*
 * Hands out opened faces through two maps. asked() goes from the requested name, size and outline
 * straight to a face, while cache() owns the faces by resolved file, so two names that lead to one
 * file share a face. A request tries the first, then resolves the file and tries the second, and
 * only then opens anything. Callers borrow the pointers, which end with clearCache.
 */
#include "engine/media/Font.h"

#include "engine/core/base/Log.h"
#include "engine/files/ConfigFile.h"
#include "engine/media/MediaFiles.h"

#include <SDL2/SDL_ttf.h>

#include <sys/stat.h>
#include <tuple>
#include <unordered_map>

namespace vex {
namespace {

bool fileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

using Key = std::tuple<std::string, int, int>;

std::map<Key, std::unique_ptr<Font>>& cache() {
    static std::map<Key, std::unique_ptr<Font>> c;
    return c;
}

// Fonts by the name they were asked for: the look-up of a name already met
// touches no file and takes no block.
using AskedKey = std::pair<int, int>;
std::unordered_map<std::string, std::map<AskedKey, Font*>>& asked() {
    static std::unordered_map<std::string, std::map<AskedKey, Font*>> a;
    return a;
}

bool ensureTtf() {
    // Runs once and keeps its result, a failure too. The library is started only if nobody has
    // started it yet.
    static bool ready = TTF_WasInit() || TTF_Init() == 0;
    return ready;
}

const char* const kDefaultFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

}  // namespace

Font::Font(TTF_Font* font, std::string file, int size, int outline)
    : _font(font), _file(std::move(file)), _size(size), _outline(outline) {}

Font::~Font() {
    // The cache is static and may be destroyed after the library was shut down, when closing a
    // face is no longer allowed.
    if (_font && TTF_WasInit()) TTF_CloseFont(_font);
}

std::string Font::resolveFile(const std::string& fileOrName) {
    if (fileExists(fileOrName)) return fileOrName;
    std::string found = MediaFiles::fullPath(fileOrName);
    if (!found.empty()) return found;
    ConfigFile& config = ConfigFile::instance();
    // Only a name without a dot is looked up in the settings: "Foo" reads "fonts.Foo", while a
    // missing "Foo.ttf" goes on to the default.
    if (!fileOrName.empty() && fileOrName.find('.') == std::string::npos) {
        std::string named = config.getString("fonts." + fileOrName, "");
        if (fileExists(named)) return named;
    }
    std::string fallback = config.getString("fonts.default", "");
    if (fileExists(fallback)) return fallback;
    for (const char* f : kDefaultFiles)
        if (fileExists(f)) return f;
    return "";
}

Font* Font::get(const std::string& fileOrName, int pixelSize, int outline) {
    // Clamped before the look-up, so sizes 600 and 512 share one entry.
    if (pixelSize <= 0) pixelSize = 1;
    if (pixelSize > 512) pixelSize = 512;
    if (outline < 0) outline = 0;
    if (outline > 64) outline = 64;
    auto byName = asked().find(fileOrName);
    if (byName != asked().end()) {
        auto hit = byName->second.find({pixelSize, outline});
        if (hit != byName->second.end()) return hit->second;
    }
    Font* font = open(fileOrName, pixelSize, outline);
    // Only a success is remembered; a failed name is resolved anew on the next call.
    if (font) asked()[fileOrName][{pixelSize, outline}] = font;
    return font;
}

Font* Font::open(const std::string& fileOrName, int pixelSize, int outline) {
    std::string file = resolveFile(fileOrName);
    if (file.empty()) {
        Log::error("no font file for " + fileOrName + " (set \"fonts.default\" in the settings file)");
        return nullptr;
    }
    Key key{file, pixelSize, outline};
    auto& c = cache();
    auto it = c.find(key);
    if (it != c.end()) return it->second.get();
    if (!ensureTtf()) {
        Log::error(std::string("cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
    if (!f) {
        Log::error("cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    // The outline is a state of the opened face, which is why it belongs to the key: each width
    // needs a face of its own.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    auto* font = new Font(f, file, pixelSize, outline);
    c[key].reset(font);
    return font;
}

void Font::clearCache() {
    // asked() holds plain pointers to faces that cache() owns, so the two must be emptied
    // together.
    asked().clear();
    cache().clear();
}

int Font::lineSkip() const { return TTF_FontLineSkip(_font); }

int Font::ascent() const { return TTF_FontAscent(_font); }

int Font::measure(const std::string& utf8) const {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    // A run that cannot be measured counts as zero wide, like an empty one.
    if (TTF_SizeUTF8(_font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace vex
