/*
 * Reads a bitmap font description one line at a time: each line is split into a leading tag and
 * its key=value pairs, and the tag decides which table the numbers go into. Lines with an unknown
 * tag are skipped. A parse starts from empty tables and checks page references only after the last
 * line, because a page line may follow the char lines that use it. The look-ups read what the last
 * parse left, and after a false return that can be part of a font.
 */
#include "engine/media/BMFontFile.h"

#include <cstdlib>
#include <sstream>

namespace vex {
namespace {

void setWhy(std::string* why, const std::string& text) {
    if (why) *why = text;
}

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fields(const std::string& line, std::string& tag) {
    std::map<std::string, std::string> out;
    size_t i = 0, n = line.size();
    while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
    tag = line.substr(0, i);
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t k = i;
        while (i < n && line[i] != '=' && line[i] != ' ') ++i;
        std::string key = line.substr(k, i - k);
        // A word without '=' is dropped; i already stands behind it, so the loop moves on.
        if (i >= n || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            size_t e = line.find('"', i + 1);
            if (e == std::string::npos) e = n;
            value = line.substr(i + 1, e - i - 1);
            // Without a closing quote e is n, so i becomes n + 1 and the i < n tests end the loop.
            i = e + 1;
        } else {
            size_t v = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(v, i - v);
        }
        // A key given twice keeps its last value.
        if (!key.empty()) out[key] = value;
    }
    return out;
}

// Writes out only when the whole value is a decimal number within lo..hi, so a caller can preset a
// default and ignore the result. "12px" fails because strtol stops at 'p', and an empty value
// fails because it consumes nothing.
bool intField(const std::map<std::string, std::string>& f, const char* key, long& out, long lo, long hi) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    if (end == it->second.c_str() || *end != 0 || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

bool BMFontFile::parse(const std::string& text, std::string* why) {
    _lineHeight = _base = 0;
    _pages.clear();
    _glyphs.clear();
    _kernings.clear();
    std::istringstream in(text);
    std::string line;
    bool sawCommon = false;
    const long big = 1 << 20;
    while (std::getline(in, line)) {
        std::string tag;
        auto f = fields(line, tag);
        if (tag == "common") {
            long lh = 0, base = 0;
            if (!intField(f, "lineHeight", lh, 0, big)) {
                setWhy(why, "font has no line height");
                return false;
            }
            intField(f, "base", base, -big, big);
            _lineHeight = int(lh);
            _base = int(base);
            sawCommon = true;
        } else if (tag == "page") {
            long id = 0;
            auto file = f.find("file");
            if (!intField(f, "id", id, 0, 255) || file == f.end() || file->second.empty()) {
                setWhy(why, "font has a malformed page line");
                return false;
            }
            // Page ids may come in any order: id 2 on an empty list grows it to three entries, and
            // the empty names at 0 and 1 count as missing in the checks below.
            if (size_t(id) >= _pages.size()) _pages.resize(size_t(id) + 1);
            _pages[size_t(id)] = file->second;
        } else if (tag == "char") {
            long id, x, y, w, h, xo = 0, yo = 0, xa = 0, page = 0;
            // The id and the rectangle are required; offsets, advance and page keep their preset 0
            // when absent or malformed.
            if (!intField(f, "id", id, 0, 0x10ffff) || !intField(f, "x", x, 0, big) || !intField(f, "y", y, 0, big) ||
                !intField(f, "width", w, 0, big) || !intField(f, "height", h, 0, big)) {
                setWhy(why, "font has a malformed char line");
                return false;
            }
            intField(f, "xoffset", xo, -big, big);
            intField(f, "yoffset", yo, -big, big);
            intField(f, "xadvance", xa, -big, big);
            intField(f, "page", page, 0, 255);
            _glyphs[unsigned(id)] = BMFontGlyph{int(x), int(y), int(w), int(h), int(xo), int(yo), int(xa), int(page)};
        } else if (tag == "kerning") {
            long a, b, amount;
            // A bad kerning line is skipped rather than failing the font, since text can be set
            // without it.
            if (intField(f, "first", a, 0, 0x10ffff) && intField(f, "second", b, 0, 0x10ffff) &&
                intField(f, "amount", amount, -big, big))
                _kernings[{unsigned(a), unsigned(b)}] = int(amount);
        }
    }
    if (!sawCommon) {
        setWhy(why, "font has no common line");
        return false;
    }
    // Page 0 must have a file even if no glyph refers to it.
    if (_pages.empty() || _pages[0].empty()) {
        setWhy(why, "font has no page file");
        return false;
    }
    for (auto& [id, g] : _glyphs) {
        if (size_t(g.page) >= _pages.size() || _pages[size_t(g.page)].empty()) {
            setWhy(why, "glyph " + std::to_string(id) + " names a missing page");
            return false;
        }
    }
    return true;
}

// The pointer leads into the map and holds until the next parse clears it.
const BMFontGlyph* BMFontFile::glyph(unsigned codePoint) const {
    auto it = _glyphs.find(codePoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

int BMFontFile::kerning(unsigned first, unsigned second) const {
    auto it = _kernings.find({first, second});
    return it == _kernings.end() ? 0 : it->second;
}

}  // namespace vex
