#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace vex {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Draws one look of the manifest ("animal:cat", "panel:cream", "word:gold:Nice!", ...)
// into a w x h box whose top-left corner is the current origin of the context.
class Painter {
public:
    static void draw(cairo_t* cr, const std::string& look, double w, double h);

    // A look split at its colons: "icon:lock:gold" -> {"icon", "lock", "gold"}.
    static std::vector<std::string> split(const std::string& look);
    static Rgb colour(const std::string& name);

    // The digit strip of a character atlas: one cell per character of glyphs;
    // with fill, each glyph fills its cell (for labels drawn without a margin).
    static void drawGlyphStrip(cairo_t* cr, const std::string& glyphs, double cellW, double cellH,
                               const std::string& colour, bool fill = false);
    // The whole isle map (1152 x 1704); a quarter image shows one corner of it.
    static void drawMap(cairo_t* cr, int quarter, const std::vector<std::pair<int, int>>& nodes);
};

}  // namespace vex
