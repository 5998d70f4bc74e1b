/*
 * Reads a plist sprite sheet into frame records. Small scanners move a cursor through numbers and
 * braces, dictEntries turns a plist dictionary into a map, and parse walks from the root
 * dictionary to the metadata and frames. Two spellings of a key are tried where formats differ.
 * Records gather in a local list that replaces the member only after each one has passed, so a bad
 * frame leaves the frame list empty.
 */
#include "engine/media/SheetFile.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace vex {
namespace {

void setWhy(std::string* why, const std::string& text) {
    if (why) *why = text;
}

// Reads one number and leaves the cursor after it and its trailing spaces. strtod also accepts
// words such as "inf" and "nan", hence the finite check.
bool parseNumber(const char*& p, float& out) {
    while (*p == ' ') ++p;
    char* end = nullptr;
    double v = std::strtod(p, &end);
    if (end == p || !std::isfinite(v)) return false;
    out = float(v);
    p = end;
    while (*p == ' ') ++p;
    return true;
}

bool expect(const char*& p, char c) {
    while (*p == ' ') ++p;
    if (*p != c) return false;
    ++p;
    return true;
}

// The values of one plist <dict>: key -> element.
std::map<std::string, pugi::xml_node> dictEntries(pugi::xml_node dict) {
    std::map<std::string, pugi::xml_node> out;
    // Keys and values are siblings in a plist, so pairing goes by order: a key "x" followed by an
    // integer element maps "x" to that element. Moving n to the value makes the loop resume after
    // it. When a key repeats, the last value wins.
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (std::strcmp(n.name(), "key") != 0) continue;
        pugi::xml_node value = n.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) break;
        out[n.child_value()] = value;
        n = value;
    }
    return out;
}

// The first spelling takes precedence over the second. The result points into the map, so it must
// not be used after the map is gone.
const pugi::xml_node* find(const std::map<std::string, pugi::xml_node>& d, const char* a, const char* b = nullptr) {
    auto it = d.find(a);
    if (it != d.end()) return &it->second;
    if (b) {
        it = d.find(b);
        if (it != d.end()) return &it->second;
    }
    return nullptr;
}

bool isString(const pugi::xml_node* n) { return n && std::strcmp(n->name(), "string") == 0; }

bool numberOf(const pugi::xml_node* n, float& out) {
    if (!n || (std::strcmp(n->name(), "real") != 0 && std::strcmp(n->name(), "integer") != 0)) return false;
    const char* p = n->child_value();
    // The whole text has to be the number: "12" passes, while "12px" stops at the p and fails.
    return parseNumber(p, out) && *p == 0;
}

}  // namespace

// "{3,-4}" gives a = 3 and b = -4, with spaces allowed between the parts. The first value may
// already be written when the second fails, so callers must drop both on false.
bool SheetFile::parsePair(const std::string& text, float& a, float& b) {
    const char* p = text.c_str();
    if (!expect(p, '{') || !parseNumber(p, a) || !expect(p, ',') || !parseNumber(p, b) || !expect(p, '}')) return false;
    while (*p == ' ') ++p;
    return *p == 0;
}

// "{{2,3},{40,20}}" gives x = 2, y = 3, w = 40 and h = 20.
bool SheetFile::parseRect(const std::string& text, float& x, float& y, float& w, float& h) {
    const char* p = text.c_str();
    if (!expect(p, '{') || !expect(p, '{') || !parseNumber(p, x) || !expect(p, ',') || !parseNumber(p, y) ||
        !expect(p, '}') || !expect(p, ',') || !expect(p, '{') || !parseNumber(p, w) || !expect(p, ',') ||
        !parseNumber(p, h) || !expect(p, '}') || !expect(p, '}'))
        return false;
    while (*p == ' ') ++p;
    return *p == 0;
}

bool SheetFile::parse(const std::string& xml, std::string* why) {
    _frames.clear();
    _textureFileName.clear();
    _format = 0;
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        setWhy(why, std::string("sheet is not valid XML: ") + res.description());
        return false;
    }
    // pugixml returns an empty node for a missing child, so this chain needs one check for both
    // levels.
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) {
        setWhy(why, "sheet has no plist dictionary");
        return false;
    }
    auto top = dictEntries(root);
    const pugi::xml_node* framesNode = find(top, "frames");
    if (!framesNode || std::strcmp(framesNode->name(), "dict") != 0) {
        setWhy(why, "sheet has no frames dictionary");
        return false;
    }
    if (const pugi::xml_node* meta = find(top, "metadata")) {
        auto m = dictEntries(*meta);
        float f = 0;
        // The format number is only recorded; how a frame is read depends on the keys it has.
        if (numberOf(find(m, "format"), f)) _format = int(f);
        const pugi::xml_node* tex = find(m, "textureFileName", "realTextureFileName");
        if (isString(tex)) _textureFileName = tex->child_value();
    }

    std::vector<SheetFrameRecord> frames;
    // The map is ordered by key, so frames come out sorted by name and not in document order.
    for (auto& [name, node] : dictEntries(*framesNode)) {
        if (std::strcmp(node.name(), "dict") != 0) {
            setWhy(why, "frame " + name + " is not a dictionary");
            return false;
        }
        auto d = dictEntries(node);
        SheetFrameRecord r;
        r.name = name;
        const pugi::xml_node* rect = find(d, "frame", "textureRect");
        if (isString(rect)) {
            if (!parseRect(rect->child_value(), r.x, r.y, r.width, r.height)) {
                setWhy(why, "frame " + name + " has a malformed rectangle");
                return false;
            }
            const pugi::xml_node* off = find(d, "offset", "spriteOffset");
            if (off && (!isString(off) || !parsePair(off->child_value(), r.offsetX, r.offsetY))) {
                setWhy(why, "frame " + name + " has a malformed offset");
                return false;
            }
            const pugi::xml_node* src = find(d, "sourceSize", "spriteSourceSize");
            if (src && (!isString(src) || !parsePair(src->child_value(), r.sourceWidth, r.sourceHeight))) {
                setWhy(why, "frame " + name + " has a malformed source size");
                return false;
            }
            const pugi::xml_node* rot = find(d, "rotated", "textureRotated");
            // Plist booleans are elements named true and false, so the element's name is the
            // value.
            if (rot) r.rotated = std::strcmp(rot->name(), "true") == 0;
        } else {
            // Format 0: x, y, width, height, offsetX, offsetY, originalWidth, originalHeight numbers.
            if (!numberOf(find(d, "x"), r.x) || !numberOf(find(d, "y"), r.y) || !numberOf(find(d, "width"), r.width) ||
                !numberOf(find(d, "height"), r.height)) {
                setWhy(why, "frame " + name + " has no rectangle");
                return false;
            }
            // These four are optional: a missing key leaves the record's default of zero.
            numberOf(find(d, "offsetX"), r.offsetX);
            numberOf(find(d, "offsetY"), r.offsetY);
            numberOf(find(d, "originalWidth"), r.sourceWidth);
            numberOf(find(d, "originalHeight"), r.sourceHeight);
        }
        if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0) {
            setWhy(why, "frame " + name + " has a negative rectangle");
            return false;
        }
        // Only the magnitude of a source size is kept, so -64 becomes 64.
        r.sourceWidth = std::fabs(r.sourceWidth);
        r.sourceHeight = std::fabs(r.sourceHeight);
        // With no source size the frame counts as untrimmed: a 40 by 20 rectangle gets a 40 by 20
        // source.
        if (r.sourceWidth == 0 && r.sourceHeight == 0) {
            r.sourceWidth = r.width;
            r.sourceHeight = r.height;
        }
        frames.push_back(r);
    }
    _frames = std::move(frames);
    return true;
}

}  // namespace vex
