#pragma once
// A TrueType face at one pixel size (and outline width), shared through a
// cache. A font file is found through the search paths; font names the game
// uses ("ArialRoundedMTBold", "VAGBT", ...) and files that are not there map
// through the settings file: "fonts.<name>", else "fonts.default", else the
// first installed default that exists.
#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace vex {

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The cached face of a font file or font name; nullptr with a logged reason
    // when no file can be opened.
    static Font* get(const std::string& fileOrName, int pixelSize, int outline = 0);
    // The font file a name stands for; a path that exists is taken as it is.
    static std::string resolveFile(const std::string& fileOrName);
    static void clearCache();

    TTF_Font* handle() const { return _font; }
    int pixelSize() const { return _size; }
    int outline() const { return _outline; }
    int lineSkip() const;
    int ascent() const;
    // Width of a UTF-8 run, including the outline on both sides.
    int measure(const std::string& utf8) const;
    const std::string& file() const { return _file; }

private:
    Font(TTF_Font* font, std::string file, int size, int outline);
    // Resolves the name and opens the face (or takes it from the cache of files).
    static Font* open(const std::string& fileOrName, int pixelSize, int outline);

    TTF_Font* _font;
    std::string _file;
    int _size;
    int _outline;
};

}  // namespace vex
