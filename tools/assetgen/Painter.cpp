/*
 * Draws a picture from a short look string with cairo vector calls. Painter::draw splits the look
 * at its colons, takes the first part as the kind and hands the others to a helper as colour, name
 * or number. Many helpers draw in a 100 x 100 box that unitBox fits into the wanted size, while
 * panels, buttons and backgrounds work straight in pixels. The helpers share the path, source,
 * line style and transform inside the cairo_t: fills and strokes use up the path, and draw wraps
 * its work in save and restore. drawGlyphStrip and drawMap stand beside draw, for rows of glyphs
 * and for the island map.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>

namespace vex {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Linear blend per channel: t = 0 gives a, t = 1 gives b. t is not clamped, so callers keep it
// between 0 and 1.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Blends towards a warm near-black, not pure black, so edges keep some colour. White at the
// default 0.45 gets a red of 1 - 0.88 * 0.45 = 0.604. A larger t is darker.
Rgb darker(Rgb c, double t = 0.45) { return mix(c, {0.12, 0.08, 0.1}, t); }
Rgb lighter(Rgb c, double t = 0.4) { return mix(c, {1, 1, 1}, t); }

// The colour stays the current source until the next set or cairo_set_source, so a fill or stroke
// that needs another one has to set it first.
void set(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

const Rgb kInk{0.2, 0.13, 0.12};
const Rgb kWhite{1, 1, 1};

// Fills the current path and strokes it with a darker edge of the fill.
void fillEdge(cairo_t* cr, Rgb fill, double width = 3.0) {
    set(cr, fill);
    // The preserving fill keeps the path for the stroke, and the stroke then clears it. Whoever
    // needs the shape again, as a clip for example, must build it anew. The stroke is centred on
    // the path, so half the width lies outside the shape, and the width scales with the current
    // transform.
    cairo_fill_preserve(cr);
    set(cr, darker(fill, 0.55));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, where the corners meet in a half circle. A bar
    // of 84 x 16 with r = 8 is at that limit and gets fully round ends; a larger r would change
    // nothing.
    r = std::min({r, w / 2, h / 2});
    // Starts a new sub-path so that cairo draws no line from an earlier point to the first arc.
    // That lets callers put several shapes in one path and fill them together, as the pause symbol
    // does. The straight sides need no calls of their own, because cairo_arc joins its start to
    // the current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// A closed path through the points, ready to fill or stroke.
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    // The first point moves the pen and the others draw lines; a line first would join the polygon
    // to whatever was in the path before.
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

void ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0) {
    // The stretched transform is in force just while the path is built. Cairo's save and restore
    // do not cover the path, so the ellipse survives the restore, and a later stroke has an even
    // width all round. rx and ry must not be 0, since a scale of 0 puts the cairo context in an
    // error state. The angle is in radians.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double x, double y, double R, double r, int points = 5) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and goes round in half steps, outer radius on even i and inner on odd.
        // With five points the step is 36 degrees and there are ten corners; with points = 4 it is
        // 45 degrees and eight corners, the sparkle shape used for gems and blasts.
        double a = -kPi / 2 + i * kPi / points;
        double rad = (i % 2) ? r : R;
        double px = x + rad * std::cos(a), py = y + rad * std::sin(a);
        if (i == 0) cairo_move_to(cr, px, py); else cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

void glossy(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The white fades from 0.55 to nothing at half the height, and the shape ends at 51 percent of
    // it, so the lower edge of the highlight does not show as a line.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    roundRect(cr, x + w * 0.08, y + h * 0.06, w * 0.84, h * 0.45, r * 0.8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to a pattern set as its source, so dropping ours here is
    // right and keeps it from leaking.
    cairo_pattern_destroy(p);
}

// Centred bold text with a dark outline, shrunk to fit maxW.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          double maxW = 0, Rgb edge = kInk) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // A maxW of 0 means no limit. Otherwise the size shrinks by the ratio of widths: ink 300 wide
    // with a limit of 150 halves the size. The extents are then measured again, because the
    // centring below needs those of the new size.
    if (maxW > 0 && e.width > maxW) {
        size *= maxW / e.width;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, s.c_str(), &e);
    }
    // Centres the ink and not the advance box. The bearings tell how far the ink lies from the
    // pen: with width 20, x_bearing 2 and cx = 50 the pen goes to 38 and the ink covers 40 to 60.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    set(cr, edge);
    // The outline is 14 percent of the font size, at least 1.5, and is stroked first. The fill
    // then covers its inner half, so the letters keep their full weight and about 7 percent shows
    // outside.
    cairo_set_line_width(cr, std::max(1.5, size * 0.14));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, fill);
    cairo_fill(cr);
}

void glowSpot(cairo_t* cr, double x, double y, double r, Rgb c, double a = 0.9) {
    // The alpha falls from a in the middle to 0.45 * a at 45 percent of the radius and to 0 at the
    // rim, so the circle has no visible edge. The path is used up here, so build a shape that has
    // to survive after this call.
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void pips(cairo_t* cr, int n, Rgb c, double y = 88) {
    double step = 13;
    // Centres the row on x = 50: three pips stand at 37, 50 and 63. With n = 0 or less nothing is
    // drawn.
    double x0 = 50 - step * (n - 1) / 2;
    for (int i = 0; i < n; ++i) {
        circle(cr, x0 + i * step, y, 5.2);
        fillEdge(cr, c, 1.8);
    }
}

void eyes(cairo_t* cr, double y = 50, double dx = 12, double r = 7) {
    // Back to front for each eye: white, pupil, glint. The pupil is shifted by +1 in x on both
    // sides, not mirrored by s, so the two eyes look the same way.
    for (int s : {-1, 1}) {
        circle(cr, 50 + s * dx, y, r);
        set(cr, kWhite);
        cairo_fill_preserve(cr);
        set(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        circle(cr, 50 + s * dx + 1, y + 1, r * 0.55);
        set(cr, kInk);
        cairo_fill(cr);
        circle(cr, 50 + s * dx + 2.5, y - 1.5, r * 0.2);
        set(cr, kWhite);
        cairo_fill(cr);
    }
}

// Uniform 100 x 100 unit box centred in w x h.
void unitBox(cairo_t* cr, double w, double h) {
    // Changes the transform of cr, so callers wrap it in save and restore. The shorter side sets
    // the scale and the rest is split evenly: for 120 x 160 the scale is 1.2 and the box starts at
    // 0, 20. Line widths given afterwards are in box units and scale with it.
    double s = std::min(w, h) / 100.0;
    cairo_translate(cr, (w - 100 * s) / 2, (h - 100 * s) / 2);
    cairo_scale(cr, s, s);
}

// ---- animals -------------------------------------------------------------

void animal(cairo_t* cr, const std::string& kind) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A piece without a face: a six-coloured disc with a glow and a star. It needs no fur colour,
    // so it returns before the lookup.
    if (kind == "special") {
        const Rgb ring[6] = {{0.95, 0.3, 0.3}, {1, 0.6, 0.2}, {1, 0.87, 0.2},
                             {0.35, 0.8, 0.35}, {0.3, 0.6, 0.95}, {0.65, 0.4, 0.9}};
        // Each wedge starts at the centre and spans 60 degrees. move_to begins a fresh sub-path,
        // and close_path brings the arc back to the centre.
        for (int i = 0; i < 6; ++i) {
            cairo_move_to(cr, 50, 52);
            cairo_arc(cr, 50, 52, 40, i * kPi / 3, (i + 1) * kPi / 3);
            cairo_close_path(cr);
            set(cr, ring[i]);
            cairo_fill(cr);
        }
        circle(cr, 50, 52, 40);
        set(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        glowSpot(cr, 50, 52, 30, kWhite, 0.8);
        starPath(cr, 50, 52, 22, 9);
        fillEdge(cr, {1, 0.97, 0.75}, 2.5);
        return;
    }
    static const std::map<std::string, Rgb> fur = {
        {"cat", {0.96, 0.58, 0.2}}, {"dog", {0.62, 0.4, 0.23}}, {"ox", {0.55, 0.42, 0.82}},
        {"rabbit", {0.95, 0.95, 0.98}}, {"duck", {1.0, 0.83, 0.2}}, {"pig", {0.97, 0.56, 0.7}}};
    // An unknown kind is drawn as a plain grey head with eyes, since the branches below add ears
    // and muzzle just for the names they know.
    auto it = fur.find(kind);
    Rgb c = it == fur.end() ? Rgb{0.7, 0.7, 0.7} : it->second;
    Rgb pink{1, 0.62, 0.7};
    // The ear branches run before the head, so the head covers the ears' lower ends. The rabbit
    // lowers and shrinks the head to make room for its long ears, so whatever sits on the face
    // should follow headY.
    double headY = 56, headR = 33;
    if (kind == "cat") {
        // s is -1 for the left and 1 for the right side. One set of offsets from x = 50 thus gives
        // both ears, and a change keeps the face symmetric.
        for (int s : {-1, 1}) {
            polygon(cr, {{50 + s * 30, 46}, {50 + s * 30, 12}, {50 + s * 8, 30}});
            fillEdge(cr, c);
            polygon(cr, {{50 + s * 26, 38}, {50 + s * 26, 20}, {50 + s * 14, 30}});
            set(cr, pink);
            cairo_fill(cr);
        }
    } else if (kind == "ox") {
        for (int s : {-1, 1}) {
            cairo_move_to(cr, 50 + s * 20, 34);
            cairo_curve_to(cr, 50 + s * 40, 30, 50 + s * 46, 18, 50 + s * 40, 6);
            cairo_curve_to(cr, 50 + s * 36, 18, 50 + s * 30, 24, 50 + s * 14, 26);
            cairo_close_path(cr);
            fillEdge(cr, {0.98, 0.93, 0.78}, 2.5);
            ellipse(cr, 50 + s * 38, 46, 10, 6, s * 0.4);
            fillEdge(cr, c);
        }
    } else if (kind == "rabbit") {
        headY = 62;
        headR = 30;
        for (int s : {-1, 1}) {
            ellipse(cr, 50 + s * 13, 24, 8.5, 23, s * 0.12);
            fillEdge(cr, c);
            ellipse(cr, 50 + s * 13, 26, 4, 16, s * 0.12);
            set(cr, pink);
            cairo_fill(cr);
        }
    } else if (kind == "duck") {
        for (int i = -1; i <= 1; ++i) {
            ellipse(cr, 50 + i * 7, 22, 4, 11, i * 0.45);
            fillEdge(cr, c, 2);
        }
    } else if (kind == "pig") {
        for (int s : {-1, 1}) {
            polygon(cr, {{50 + s * 32, 40}, {50 + s * 30, 16}, {50 + s * 12, 28}});
            fillEdge(cr, darker(c, 0.12));
        }
    }
    circle(cr, 50, headY, headR);
    fillEdge(cr, c, 3.2);
    if (kind == "dog") {
        // Unlike the other ears these come after the head, so they hang over its sides.
        for (int s : {-1, 1}) {
            ellipse(cr, 50 + s * 31, 52, 9, 21, s * -0.25);
            fillEdge(cr, darker(c, 0.3));
        }
        ellipse(cr, 50, 70, 16, 11);
        fillEdge(cr, {0.93, 0.82, 0.66}, 2);
        ellipse(cr, 50, 64, 6, 4.5);
        set(cr, kInk);
        cairo_fill(cr);
        eyes(cr, 49);
        // The dog has its own muzzle, nose and eye height and leaves here; going on would draw a
        // second pair of eyes.
        return;
    }
    // Six units above the middle of the head: y = 50 for the usual head and 56 for the rabbit.
    eyes(cr, headY - 6, 12, kind == "rabbit" ? 6.5 : 7);
    if (kind == "cat") {
        polygon(cr, {{45, 62}, {55, 62}, {50, 68}});
        set(cr, pink);
        cairo_fill(cr);
        set(cr, kInk);
        cairo_set_line_width(cr, 1.6);
        // Six whiskers go into one path and are stroked once. They fan out: near the nose they
        // start at 63, 66 and 69, and at the outer ends they lie at 57, 63 and 69.
        for (int s : {-1, 1})
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, 50 + s * 10, 66 + k * 3);
                cairo_line_to(cr, 50 + s * 30, 63 + k * 6);
            }
        cairo_stroke(cr);
    } else if (kind == "ox") {
        ellipse(cr, 50, 72, 20, 11);
        fillEdge(cr, {0.98, 0.86, 0.86}, 2);
        for (int s : {-1, 1}) {
            ellipse(cr, 50 + s * 8, 72, 3, 4);
            set(cr, kInk);
            cairo_fill(cr);
        }
    } else if (kind == "rabbit") {
        ellipse(cr, 50, 66, 5, 3.5);
        set(cr, pink);
        cairo_fill(cr);
        roundRect(cr, 45, 70, 10, 9, 2);
        fillEdge(cr, kWhite, 1.5);
    } else if (kind == "duck") {
        ellipse(cr, 50, 68, 17, 8);
        fillEdge(cr, {1, 0.55, 0.15}, 2.5);
        cairo_move_to(cr, 35, 68);
        cairo_line_to(cr, 65, 68);
        set(cr, darker({1, 0.55, 0.15}));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else if (kind == "pig") {
        ellipse(cr, 50, 68, 15, 11);
        fillEdge(cr, lighter(c, 0.25), 2.5);
        for (int s : {-1, 1}) {
            ellipse(cr, 50 + s * 5.5, 68, 3, 4.5);
            set(cr, darker(c, 0.5));
            cairo_fill(cr);
        }
    }
}

// Small shapes for decoration armatures.
void deco(cairo_t* cr, const std::string& kind) {
    // A kind that no branch names falls through to the boat.
    if (kind == "elephant") {
        circle(cr, 50, 50, 30);
        fillEdge(cr, {0.6, 0.65, 0.75});
        for (int s : {-1, 1}) {
            ellipse(cr, 50 + s * 30, 48, 14, 20);
            fillEdge(cr, {0.55, 0.6, 0.7});
        }
        cairo_move_to(cr, 50, 60);
        cairo_curve_to(cr, 48, 80, 60, 92, 66, 84);
        set(cr, {0.45, 0.5, 0.6});
        cairo_set_line_width(cr, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        eyes(cr, 44, 13, 5);
    } else if (kind == "antlers" || kind == "deer") {
        const Rgb horn{0.62, 0.42, 0.2};
        // The antlers are one drawing with two placings: alone, large and centred at x = 50; or at
        // x = 24 with thinner lines on the deer's head, which is drawn first.
        const double headY = kind == "deer" ? 34 : 22;
        if (kind == "deer") {
            // A standing deer: legs, body, neck and head under the antlers.
            set(cr, darker(Rgb{0.7, 0.45, 0.25}, 0.8));
            cairo_set_line_width(cr, 6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // The legs are stroked before the body ellipse, so the body hides their upper ends.
            for (double lx : {30.0, 40.0, 62.0, 72.0}) {
                cairo_move_to(cr, lx, 70);
                cairo_line_to(cr, lx, 94);
            }
            cairo_stroke(cr);
            ellipse(cr, 52, 64, 28, 14);
            fillEdge(cr, {0.7, 0.45, 0.25});
            ellipse(cr, 26, 52, 7, 16);
            fillEdge(cr, {0.7, 0.45, 0.25});
            ellipse(cr, 24, headY + 8, 12, 10);
            fillEdge(cr, {0.75, 0.5, 0.3});
            circle(cr, 13, headY + 10, 4);
            set(cr, {0.85, 0.15, 0.15});
            cairo_fill(cr);
        }
        const double cx = kind == "deer" ? 24 : 50;
        set(cr, horn);
        cairo_set_line_width(cr, kind == "deer" ? 3.5 : 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Three lines for each side, a main beam and two tines, mirrored by side. For the deer's
        // left antler the beam runs from 16, 34 to 6, 16.
        for (int side : {-1, 1}) {
            const double bx = cx + side * 8, by = headY;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + side * 10, by - 18);
            cairo_move_to(cr, bx + side * 5, by - 9);
            cairo_line_to(cr, bx + side * 16, by - 10);
            cairo_move_to(cr, bx + side * 8, by - 14);
            cairo_line_to(cr, bx + side * 4, by - 22);
        }
        cairo_stroke(cr);
    } else if (kind == "bird") {
        ellipse(cr, 50, 55, 30, 24);
        fillEdge(cr, {0.35, 0.7, 0.95});
        polygon(cr, {{78, 52}, {94, 58}, {78, 62}});
        fillEdge(cr, {1, 0.6, 0.15}, 2);
        eyes(cr, 48, 10, 5);
    } else if (kind == "strawberry") {
        cairo_move_to(cr, 50, 92);
        cairo_curve_to(cr, 10, 60, 15, 25, 50, 28);
        cairo_curve_to(cr, 85, 25, 90, 60, 50, 92);
        fillEdge(cr, {0.9, 0.2, 0.25});
        starPath(cr, 50, 26, 16, 6, 5);
        fillEdge(cr, {0.3, 0.7, 0.3}, 2);
    } else {  // boat
        polygon(cr, {{10, 60}, {90, 60}, {75, 82}, {25, 82}});
        fillEdge(cr, {0.65, 0.42, 0.22});
        polygon(cr, {{50, 58}, {50, 12}, {80, 50}});
        fillEdge(cr, {0.97, 0.97, 0.92});
    }
}

// ---- obstacles and floors ------------------------------------------------

void obstacle(cairo_t* cr, const std::string& kind, int n) {
    // n means something else for each kind: layers for cabbage, bubble and icelayer, hits for the
    // rat and the fence, a frame or bend for the conveyor, a colour for the fish. Kinds with one
    // look ignore it. An unknown kind draws nothing.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Rgb green{0.45, 0.78, 0.3};
    if (kind == "cabbage") {
        // One leaf ring per layer, the outer rings darker.
        for (int i = n; i >= 1; --i) {
            // Rings go from the outside in, so the inner leaves lie on top. For n = 3 the radii
            // are 34, 28 and 22. The turn of 0.4 radians per ring keeps leaves of neighbouring
            // rings from lining up, and the share i / 6 makes outer rings darker.
            double r = 16 + i * 6;
            for (int k = 0; k < 7; ++k) {
                double a = k * 2 * kPi / 7 + i * 0.4;
                ellipse(cr, 50 + std::cos(a) * r * 0.55, 48 + std::sin(a) * r * 0.5, r * 0.55, r * 0.42, a);
                fillEdge(cr, mix(green, {0.15, 0.45, 0.15}, i / 6.0), 1.6);
            }
        }
        circle(cr, 50, 48, 14);
        fillEdge(cr, {0.78, 0.95, 0.5}, 2);
        pips(cr, n, {0.98, 0.98, 0.85});
    } else if (kind == "bubble") {
        // A floor under the piece: it fills the cell, so its colour, rims and
        // corner beads show around whatever stands on it. Each layer is one
        // shade deeper and adds a rim and a bead to every corner.
        const int layers = std::clamp(n, 1, 3);
        // layers is already limited to 1 to 3, so it can index these shades: n = 0 is drawn as one
        // layer and n = 5 as three.
        const Rgb shades[] = {{0.35, 0.88, 1.0}, {0.2, 0.6, 1.0}, {0.25, 0.3, 0.92}};
        const Rgb c = shades[layers - 1];
        // See-through enough that a conveyor tile under it shows its arrows.
        roundRect(cr, 1, 1, 98, 98, 16);
        set(cr, c, 0.6);
        cairo_fill_preserve(cr);
        set(cr, darker(c, 0.35));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        for (int i = 0; i < layers; ++i) {
            // The rims step inwards at 5, 10.5 and 16, with corner radii 13, 11 and 9, so they
            // stay about parallel to the tile's edge.
            const double in = 5 + i * 5.5;
            roundRect(cr, in, in, 100 - 2 * in, 100 - 2 * in, 13 - i * 2);
            set(cr, kWhite, 0.95);
            cairo_set_line_width(cr, 2.6);
            cairo_stroke(cr);
        }
        for (int cx : {0, 1})
            for (int cy : {0, 1})
                for (int i = 0; i < layers; ++i) {
                    // Beads along each corner's diagonal, outermost first.
                    const double d = 9 + i * 7.5;
                    // cx and cy choose the corner, and the distance d is measured from it on both
                    // axes: 9, 16.5 and 24 for the three layers.
                    circle(cr, cx ? 100 - d : d, cy ? 100 - d : d, 3.4);
                    set(cr, kWhite);
                    cairo_fill(cr);
                }
        ellipse(cr, 30, 16, 12, 4, -0.2);
        set(cr, kWhite, 0.7);
        cairo_fill(cr);
    } else if (kind == "grass") {
        // Seven blades share a base 36 units wide and spread to tips from x = 2 to 98. The middle
        // tip is highest at y = 22 and the outer ones end at 40. They are painted from left to
        // right, with each blade a little deeper in colour than the one before.
        for (int k = -3; k <= 3; ++k) {
            cairo_move_to(cr, 50 + k * 6, 86);
            cairo_curve_to(cr, 50 + k * 8, 60, 50 + k * 14, 40, 50 + k * 16, 22 + std::abs(k) * 6);
            cairo_curve_to(cr, 50 + k * 11, 44, 50 + k * 7, 64, 50 + k * 6 + 6, 86);
            cairo_close_path(cr);
            fillEdge(cr, mix(green, {0.1, 0.5, 0.2}, (k + 3) / 8.0), 1.8);
        }
    } else if (kind == "rat") {
        // Grey rat; its remaining hits shown as hearts.
        Rgb fur{0.62, 0.62, 0.68};
        // Ears first, so that the head drawn below covers their inner edge.
        for (int s : {-1, 1}) {
            circle(cr, 50 + s * 24, 26, 13);
            fillEdge(cr, fur);
            circle(cr, 50 + s * 24, 26, 7);
            set(cr, {1, 0.7, 0.75});
            cairo_fill(cr);
        }
        cairo_move_to(cr, 20, 44);
        cairo_curve_to(cr, 22, 20, 78, 20, 80, 44);
        cairo_curve_to(cr, 80, 62, 60, 76, 50, 80);
        cairo_curve_to(cr, 40, 76, 20, 62, 20, 44);
        fillEdge(cr, fur);
        eyes(cr, 44, 11, 5.5);
        circle(cr, 50, 74, 4.5);
        set(cr, {1, 0.45, 0.55});
        cairo_fill(cr);
        for (int i = 0; i < n; ++i) {
            // The row of hearts stays centred for any count: three stand at x = 35, 50 and 65, two
            // at 42.5 and 57.5.
            double x = 50 + (i - (n - 1) / 2.0) * 15, y = 91;
            cairo_move_to(cr, x, y + 5);
            cairo_curve_to(cr, x - 9, y - 2, x - 4, y - 9, x, y - 3);
            cairo_curve_to(cr, x + 4, y - 9, x + 9, y - 2, x, y + 5);
            fillEdge(cr, {0.95, 0.25, 0.3}, 1.5);
        }
    } else if (kind == "carrot") {
        for (int k = -1; k <= 1; ++k) {
            ellipse(cr, 50 + k * 8, 20, 5, 13, k * 0.5);
            fillEdge(cr, green, 2);
        }
        cairo_move_to(cr, 32, 32);
        cairo_curve_to(cr, 40, 26, 60, 26, 68, 32);
        cairo_line_to(cr, 52, 92);
        cairo_line_to(cr, 48, 92);
        cairo_close_path(cr);
        fillEdge(cr, {1, 0.55, 0.12});
        set(cr, darker({1, 0.55, 0.12}, 0.3));
        cairo_set_line_width(cr, 2);
        for (int y : {46, 60, 74}) {
            // The start of each crease follows the carrot's slanting left side: x = 43.7 at y =
            // 46, 45.4 at 60 and 47.0 at 74.
            cairo_move_to(cr, 42 + (y - 32) * 0.12, y);
            cairo_line_to(cr, 52, y + 2);
        }
        cairo_stroke(cr);
    } else if (kind == "exit") {
        roundRect(cr, 16, 40, 68, 44, 8);
        fillEdge(cr, {0.78, 0.55, 0.3});
        set(cr, darker({0.78, 0.55, 0.3}, 0.3));
        cairo_set_line_width(cr, 2);
        // Slats at x = 26, 38, 50, 62 and 74; the next, 86, would lie past the box's right side.
        for (int x = 26; x < 84; x += 12) {
            cairo_move_to(cr, x, 42);
            cairo_line_to(cr, x, 82);
        }
        cairo_stroke(cr);
        polygon(cr, {{38, 10}, {62, 10}, {62, 22}, {72, 22}, {50, 38}, {28, 22}, {38, 22}});
        fillEdge(cr, {1, 0.55, 0.12}, 2);
    } else if (kind == "web") {
        set(cr, {0.97, 0.97, 1.0}, 0.95);
        // Strength shows in two ways: with n over 1 the threads are 3.2 wide and there are five
        // rings, otherwise 2.0 and three.
        cairo_set_line_width(cr, n > 1 ? 3.2 : 2.0);
        for (int k = 0; k < 8; ++k) {
            double a = k * kPi / 4;
            cairo_move_to(cr, 50, 50);
            cairo_line_to(cr, 50 + std::cos(a) * 48, 50 + std::sin(a) * 48);
        }
        int rings = n > 1 ? 5 : 3;
        // The rings divide a radius of 44 evenly, so three of them lie at 14.7, 29.3 and 44. k
        // runs to 8, not 7, because the ninth point is the first one again and closes the octagon.
        // Spokes and rings form one path with a single stroke, so crossings are not painted twice
        // at the 0.95 alpha.
        for (int r = 1; r <= rings; ++r) {
            double rad = r * 44.0 / rings;
            for (int k = 0; k <= 8; ++k) {
                double a = k * kPi / 4;
                double px = 50 + std::cos(a) * rad, py = 50 + std::sin(a) * rad;
                if (k == 0) cairo_move_to(cr, px, py); else cairo_line_to(cr, px, py);
            }
        }
        cairo_stroke(cr);
        pips(cr, n, {0.85, 0.85, 0.95}, 92);
    } else if (kind == "net") {
        set(cr, {0.6, 0.38, 0.18});
        cairo_set_line_width(cr, 4);
        // Five ropes each way at 10, 30, 50, 70 and 90. The knots below use the same spacing, and
        // moving one without the other would take them off the crossings.
        for (int k = 0; k < 5; ++k) {
            double p = 10 + k * 20;
            cairo_move_to(cr, p, 4);
            cairo_line_to(cr, p, 96);
            cairo_move_to(cr, 4, p);
            cairo_line_to(cr, 96, p);
        }
        cairo_stroke(cr);
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                circle(cr, 10 + i * 20, 10 + j * 20, 3.5);
                set(cr, {0.45, 0.27, 0.12});
                cairo_fill(cr);
            }
    } else if (kind == "candy") {
        ellipse(cr, 50, 50, 26, 20);
        fillEdge(cr, {0.95, 0.35, 0.55});
        for (int s : {-1, 1}) {
            polygon(cr, {{50 + s * 24, 50}, {50 + s * 44, 34}, {50 + s * 44, 66}});
            fillEdge(cr, {1, 0.8, 0.3}, 2);
        }
    } else if (kind == "mix") {
        circle(cr, 50, 50, 40);
        fillEdge(cr, {0.55, 0.35, 0.85});
        set(cr, kWhite);
        roundRect(cr, 18, 44, 64, 12, 6);
        cairo_fill(cr);
        roundRect(cr, 44, 18, 12, 64, 6);
        cairo_fill(cr);
        starPath(cr, 50, 50, 16, 7);
        fillEdge(cr, {1, 0.85, 0.2}, 2);
    } else if (kind == "score") {
        circle(cr, 50, 50, 38);
        fillEdge(cr, {0.3, 0.65, 0.95});
        text(cr, "+", 50, 50, 56, kWhite);
    } else if (kind == "fence") {
        // An upright wooden bar with one bolt per hit left; the board turns
        // it to lie along a horizontal edge.
        roundRect(cr, 36, 4, 28, 92, 10);
        fillEdge(cr, {0.75, 0.5, 0.25});
        set(cr, darker({0.75, 0.5, 0.25}, 0.25));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 50, 10);
        cairo_line_to(cr, 50, 90);
        cairo_stroke(cr);
        for (int i = 0; i < n; ++i) {
            // Bolts are 22 apart around the middle of the bar: one sits at y = 50, two at 39 and
            // 61.
            circle(cr, 50, 50 + (i - (n - 1) / 2.0) * 22, 6);
            fillEdge(cr, {0.85, 0.85, 0.9}, 2);
        }
    } else if (kind == "conveyor") {
        roundRect(cr, 3, 3, 94, 94, 10);
        fillEdge(cr, {0.45, 0.5, 0.58}, 3);
        // The clip keeps the arrows inside the tile's rim, and the matching restore lifts it
        // again. Arrows may therefore run past the edge: in frame 2 the last one starts at x = 90.
        cairo_save(cr);
        roundRect(cr, 6, 6, 88, 88, 8);
        cairo_clip(cr);
        set(cr, {1, 0.85, 0.25});
        if (n == 3) {  // bent tile
            cairo_set_line_width(cr, 10);
            // A quarter circle around the lower right corner, from the middle of the bottom edge
            // at 50, 100 to the middle of the right edge at 100, 50, so the bend meets the
            // straight tiles beside it.
            cairo_arc(cr, 100, 100, 50, kPi, 1.5 * kPi);
            cairo_stroke(cr);
            polygon(cr, {{100, 36}, {84, 50}, {84, 22}});
            cairo_fill(cr);
        } else {
            // Each frame moves the arrows 10 units on. Three steps make 30, close to the 28
            // between arrows, so going from frame 2 back to frame 0 looks like steady movement.
            double shift = n * 10;
            for (int k = 0; k < 3; ++k) {
                double x = 14 + k * 28 + shift;
                polygon(cr, {{x, 28}, {x + 18, 50}, {x, 72}, {x + 8, 72}, {x + 26, 50}, {x + 8, 28}});
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
    } else if (kind == "fish") {
        static const Rgb c[4] = {{1, 0.55, 0.2}, {0.95, 0.4, 0.35}, {0.95, 0.3, 0.6}, {1, 0.78, 0.2}};
        // The clamp keeps the index within the four colours: n = 0 gives the first and n = 9 the
        // last.
        Rgb f = c[std::clamp(n, 1, 4) - 1];
        // The tail is drawn before the body, which covers its point.
        polygon(cr, {{70, 50}, {92, 32}, {92, 68}});
        fillEdge(cr, darker(f, 0.2));
        ellipse(cr, 45, 50, 32, 22);
        fillEdge(cr, f);
        circle(cr, 30, 45, 5);
        set(cr, kWhite);
        cairo_fill(cr);
        circle(cr, 29, 45, 2.6);
        set(cr, kInk);
        cairo_fill(cr);
    } else if (kind == "rock") {
        roundRect(cr, 2, 2, 96, 96, 8);
        fillEdge(cr, {0.35, 0.6, 0.9}, 2);
        polygon(cr, {{14, 80}, {22, 34}, {46, 16}, {76, 24}, {88, 60}, {78, 86}});
        fillEdge(cr, {0.55, 0.5, 0.47});
        set(cr, darker({0.55, 0.5, 0.47}, 0.35));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 40, 30);
        cairo_line_to(cr, 52, 54);
        cairo_line_to(cr, 70, 60);
        cairo_stroke(cr);
    } else if (kind == "water") {
        roundRect(cr, 2, 2, 96, 96, 8);
        fillEdge(cr, n == 2 ? Rgb{0.2, 0.55, 0.95} : Rgb{0.3, 0.68, 0.98}, 2);
        // No save goes before this clip, so it stays in force after obstacle returns, until the
        // caller's restore. Painter::draw wraps the call in one; another caller that asks for
        // water must do the same.
        roundRect(cr, 4, 4, 92, 92, 7);
        cairo_clip(cr);
        set(cr, kWhite, 0.6);
        cairo_set_line_width(cr, 4);
        // Waves at y = 24, 48 and 72. Each line has five curves, and the last one ends at x = 110,
        // where the clip cuts it off.
        for (int y = 24; y < 90; y += 24) {
            cairo_move_to(cr, 10, y);
            for (int x = 10; x <= 90; x += 20)
                cairo_curve_to(cr, x + 5, y - 6, x + 15, y - 6, x + 20, y);
        }
        cairo_stroke(cr);
    } else if (kind == "pool") {
        circle(cr, 50, 50, 46);
        fillEdge(cr, {0.8, 0.7, 0.5}, 3);
        circle(cr, 50, 50, 36);
        // The inner circle is already the current path, so both branches just fill it: blue with a
        // highlight when n is 1, dry brown for other values.
        if (n == 1) {
            fillEdge(cr, {0.2, 0.55, 0.95}, 2);
            ellipse(cr, 40, 40, 10, 5, -0.5);
            set(cr, kWhite, 0.7);
            cairo_fill(cr);
        } else {
            fillEdge(cr, {0.6, 0.5, 0.36}, 2);
        }
    } else if (kind == "ice" || kind == "icelayer") {
        // A block (ice) or a translucent extra layer with its layer number of edges.
        bool layer = kind == "icelayer";
        roundRect(cr, 6, 6, 88, 88, 14);
        set(cr, {0.75, 0.92, 1.0}, layer ? 0.35 : 0.8);
        cairo_fill_preserve(cr);
        set(cr, {0.35, 0.65, 0.9});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Adds the inner edges. A plain ice block never enters the loop and keeps its one outline.
        // A layer with n = 3 gets two more, inset by 13 and 20 units, which makes three edges in
        // total.
        for (int i = 1; i < (layer ? n : 1); ++i) {
            roundRect(cr, 6 + i * 7, 6 + i * 7, 88 - i * 14, 88 - i * 14, 12);
            set(cr, {0.55, 0.8, 1.0});
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, 18, 30);
        cairo_line_to(cr, 30, 18);
        cairo_move_to(cr, 18, 44);
        cairo_line_to(cr, 44, 18);
        set(cr, kWhite, 0.85);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        if (layer) pips(cr, n, {0.6, 0.85, 1.0});
    } else if (kind == "coinblock" || kind == "gamecoin") {
        if (kind == "coinblock") {
            roundRect(cr, 6, 6, 88, 88, 12);
            fillEdge(cr, {0.7, 0.5, 0.3});
        }
        // The same coin in two sizes: smaller inside the block, so that its frame shows, and
        // larger when it stands alone.
        circle(cr, 50, 50, kind == "coinblock" ? 30 : 40);
        fillEdge(cr, {1, 0.8, 0.2}, 3);
        circle(cr, 50, 50, kind == "coinblock" ? 22 : 30);
        set(cr, darker({1, 0.8, 0.2}, 0.2));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        starPath(cr, 50, 50, 16, 7);
        fillEdge(cr, {1, 0.95, 0.6}, 2);
    } else if (kind == "hat") {
        cairo_move_to(cr, 20, 78);
        cairo_curve_to(cr, 30, 40, 50, 10, 78, 22);
        cairo_curve_to(cr, 66, 40, 72, 60, 80, 78);
        cairo_close_path(cr);
        fillEdge(cr, {0.9, 0.2, 0.2});
        roundRect(cr, 14, 72, 72, 16, 8);
        fillEdge(cr, kWhite, 2);
        circle(cr, 80, 22, 9);
        fillEdge(cr, kWhite, 2);
    } else if (kind == "cloudball") {
        circle(cr, 50, 50, 40);
        fillEdge(cr, {0.75, 0.88, 1.0});
        for (auto [x, y, r] : {std::tuple{34.0, 56.0, 14.0}, {50.0, 46.0, 18.0}, {66.0, 56.0, 14.0}}) {
            circle(cr, x, y, r);
            set(cr, kWhite);
            cairo_fill(cr);
        }
        text(cr, "?", 50, 56, 30, {0.4, 0.6, 0.95}, 0, kWhite);
    } else if (kind == "pumpkin") {
        // Three overlapping ellipses from left to right; the outline of each later one gives the
        // ribs.
        for (int k = -1; k <= 1; ++k) {
            ellipse(cr, 50 + k * 16, 56, 22, 32);
            fillEdge(cr, {1, 0.55, 0.1});
        }
        roundRect(cr, 45, 14, 10, 14, 3);
        fillEdge(cr, green, 2);
        if (n == 2) text(cr, "!", 50, 58, 34, {1, 0.9, 0.3});
    } else if (kind == "random") {
        roundRect(cr, 8, 8, 84, 84, 16);
        fillEdge(cr, {0.85, 0.85, 0.9});
        text(cr, "?", 50, 52, 60, {0.55, 0.55, 0.7}, 0, kWhite);
    } else if (kind == "hole") {
        roundRect(cr, 4, 4, 92, 92, 10);
        set(cr, {0.1, 0.08, 0.12}, 0.6);
        cairo_fill(cr);
    } else if (kind == "catstone") {
        // A stone cat; one lit gem per charge.
        Rgb stone{0.6, 0.6, 0.62};
        for (int s : {-1, 1}) {
            polygon(cr, {{50 + s * 30, 36}, {50 + s * 30, 8}, {50 + s * 10, 24}});
            fillEdge(cr, stone);
        }
        roundRect(cr, 14, 20, 72, 70, 18);
        fillEdge(cr, stone);
        for (int s : {-1, 1}) {
            ellipse(cr, 50 + s * 14, 44, 7, 5);
            set(cr, n == 1 ? Rgb{1, 0.4, 0.2} : Rgb{0.3, 0.3, 0.35});
            cairo_fill(cr);
        }
        // Four gem places are always drawn at x = 26, 42, 58 and 74, and the first n of them are
        // lit: n = 2 lights the two on the left.
        for (int i = 0; i < 4; ++i) {
            starPath(cr, 26 + i * 16, 72, 7, 3, 4);
            fillEdge(cr, i < n ? Rgb{0.3, 0.85, 1.0} : Rgb{0.45, 0.45, 0.48}, 1.5);
        }
    }
}

// A cream disc with the sign of a special piece. "cross" passes both bar tests and so gets the row
// and the column bar, with a glow where they meet. "super" puts the six-coloured ball over the
// disc, and an unknown kind leaves the disc plain.
void special(cairo_t* cr, const std::string& kind) {
    circle(cr, 50, 50, 42);
    fillEdge(cr, {0.98, 0.92, 0.75});
    set(cr, {0.95, 0.3, 0.3});
    if (kind == "row" || kind == "cross") {
        roundRect(cr, 8, 42, 84, 16, 8);
        cairo_fill(cr);
    }
    if (kind == "column" || kind == "cross") {
        roundRect(cr, 42, 8, 16, 84, 8);
        cairo_fill(cr);
    }
    if (kind == "cross") glowSpot(cr, 50, 50, 30, {1, 0.9, 0.3});
    if (kind == "super") animal(cr, "special");
}

// ---- the guide girl ------------------------------------------------------

// A thick line with a darker edge: an arm or a leg.
void limb(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, Rgb c, double width) {
    // The points form one open line, so the joints bend smoothly and the edge runs around the
    // whole limb instead of each piece.
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set(cr, darker(c, 0.55));
    // The dark line is 5 wider than the coloured one over it, which leaves an edge of 2.5 on each
    // side: an arm 13 wide covers 18 in all. The preserving stroke keeps the path for the second
    // pass.
    cairo_set_line_width(cr, width + 5);
    cairo_stroke_preserve(cr);
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The girl who leads the tutorials, in a 220 x 300 box: standing, waving with
// one hand, in a dress of the given colour; with a bobble hat instead of her
// bow for the holiday boards. Her feet touch the bottom edge.
void girl(cairo_t* cr, Rgb dress, bool hat) {
    // Painted from back to front, and the order matters: hair behind the head, then legs and arms,
    // then the dress over their upper ends, then collar, neck, face and fringe, and the hat or bow
    // last. A part moved earlier would disappear under its neighbours.
    const Rgb skin{1, 0.86, 0.74}, hair{0.5, 0.29, 0.17};
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Pigtails behind the head.
    for (int s : {-1, 1}) {
        ellipse(cr, 110 + s * 66, 132, 20, 34, s * -0.35);
        fillEdge(cr, hair, 3);
        circle(cr, 110 + s * 56, 104, 9);
        fillEdge(cr, lighter(dress, 0.1), 2.5);
    }
    // The back of the hair is a disc of radius 64. The face drawn later has radius 56 and sits 6
    // lower, so a rim of hair stays visible around it.
    circle(cr, 110, 98, 64);
    fillEdge(cr, hair, 3);
    // Legs and shoes.
    limb(cr, {{97, 250}, {95, 284}}, skin, 13);
    limb(cr, {{123, 250}, {125, 284}}, skin, 13);
    for (int s : {-1, 1}) {
        ellipse(cr, 110 + s * 17, 289, 15, 8);
        fillEdge(cr, darker(dress, 0.35), 2.5);
    }
    // Arms: the right one down at her side, the left one waving.
    limb(cr, {{138, 182}, {158, 214}, {166, 236}}, skin, 13);
    circle(cr, 167, 240, 10);
    fillEdge(cr, skin, 2.5);
    limb(cr, {{82, 182}, {54, 170}, {40, 138}}, skin, 13);
    circle(cr, 38, 130, 11);
    fillEdge(cr, skin, 2.5);
    // The dress, with a white collar and a band along the hem.
    auto dressPath = [&] {
        // A function because the shape is needed twice: fillEdge uses the path up, and the
        // decoration needs it once more as a clip.
        cairo_move_to(cr, 86, 168);
        cairo_curve_to(cr, 70, 200, 54, 236, 48, 262);
        cairo_curve_to(cr, 90, 272, 130, 272, 172, 262);
        cairo_curve_to(cr, 166, 236, 150, 200, 134, 168);
        cairo_close_path(cr);
    };
    dressPath();
    fillEdge(cr, dress, 3);
    // The clip holds the hem band inside the skirt: the band is a plain rectangle across the whole
    // 220 units and would otherwise stick out on both sides. The restore ends the clip before the
    // sleeves, which reach past the dress.
    cairo_save(cr);
    dressPath();
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 248, 220, 8);
    set(cr, kWhite, 0.9);
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        circle(cr, 110, 192 + k * 18, 4);
        set(cr, kWhite);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (int s : {-1, 1}) {
        ellipse(cr, 110 + s * 30, 178, 16, 13);  // puffed sleeves
        fillEdge(cr, lighter(dress, 0.15), 2.5);
    }
    polygon(cr, {{92, 164}, {110, 184}, {128, 164}});
    fillEdge(cr, kWhite, 2.5);
    // Head and face.
    roundRect(cr, 101, 146, 18, 22, 6);
    fillEdge(cr, skin, 2);
    circle(cr, 110, 104, 56);
    fillEdge(cr, skin, 3);
    // The fringe runs from one side of the face over the top to the other and back in uneven
    // curves. It has to come after the face, since it lies on the forehead.
    cairo_move_to(cr, 54, 110);
    cairo_curve_to(cr, 50, 56, 86, 40, 112, 42);
    cairo_curve_to(cr, 142, 40, 172, 58, 166, 110);
    cairo_curve_to(cr, 156, 86, 140, 78, 124, 80);
    cairo_curve_to(cr, 116, 72, 108, 70, 100, 76);
    cairo_curve_to(cr, 84, 74, 64, 84, 54, 110);
    cairo_close_path(cr);
    fillEdge(cr, hair, 3);
    for (int s : {-1, 1}) {
        // One pass draws an eye, its lash and the cheek below. Lash and cheek use s to point
        // outwards, while pupil and glint are shifted alike on both sides, so the eyes look the
        // same way.
        const double ex = 110 + s * 22, ey = 112;
        ellipse(cr, ex, ey, 10.5, 13);
        set(cr, kWhite);
        cairo_fill_preserve(cr);
        set(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        ellipse(cr, ex + 1, ey + 2, 7, 9);
        set(cr, {0.25, 0.17, 0.14});
        cairo_fill(cr);
        circle(cr, ex - 1.5, ey - 2, 3);
        set(cr, kWhite);
        cairo_fill(cr);
        cairo_move_to(cr, ex + s * 8, ey - 10);
        cairo_line_to(cr, ex + s * 14, ey - 15);
        set(cr, kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        ellipse(cr, 110 + s * 36, 134, 10, 6);
        set(cr, {1, 0.45, 0.5}, 0.55);
        cairo_fill(cr);
    }
    // An open smile.
    cairo_move_to(cr, 98, 134);
    cairo_curve_to(cr, 102, 148, 118, 148, 122, 134);
    cairo_close_path(cr);
    set(cr, {0.85, 0.3, 0.35});
    cairo_fill_preserve(cr);
    set(cr, kInk);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // The hat takes its main colour from the dress, as the bow does in the other branch, so one
    // colour argument dresses the whole figure.
    if (hat) {
        cairo_move_to(cr, 58, 70);
        cairo_curve_to(cr, 70, 24, 130, 4, 186, 22);
        cairo_curve_to(cr, 164, 34, 160, 52, 162, 70);
        cairo_close_path(cr);
        fillEdge(cr, dress, 3);
        roundRect(cr, 52, 58, 116, 20, 10);
        fillEdge(cr, kWhite, 2.5);
        circle(cr, 186, 24, 13);
        fillEdge(cr, kWhite, 2.5);
    } else {
        const Rgb bow = lighter(dress, 0.05);
        for (int s : {-1, 1}) {
            polygon(cr, {{150, 52}, {150 + s * 22, 38}, {150 + s * 24, 64}});
            fillEdge(cr, bow, 2.5);
        }
        circle(cr, 150, 52, 7);
        fillEdge(cr, bow, 2.5);
    }
}

// ---- symbols of icons ----------------------------------------------------

void symbol(cairo_t* cr, const std::string& s, Rgb c) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto stroke = [&](Rgb col, double w) {
        set(cr, darker(col, 0.55));
        cairo_set_line_width(cr, w + 5);
        cairo_stroke_preserve(cr);
        set(cr, col);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
    };
    if (s == "star") {
        starPath(cr, 50, 52, 44, 19);
        fillEdge(cr, c, 4);
    } else if (s == "heart") {
        cairo_move_to(cr, 50, 88);
        cairo_curve_to(cr, 4, 56, 14, 10, 50, 30);
        cairo_curve_to(cr, 86, 10, 96, 56, 50, 88);
        fillEdge(cr, c, 4);
    } else if (s == "coin") {
        circle(cr, 50, 50, 42);
        fillEdge(cr, c, 4);
        circle(cr, 50, 50, 31);
        set(cr, darker(c, 0.2));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        text(cr, "$", 50, 52, 44, lighter(c, 0.5), 0, darker(c, 0.4));
    } else if (s == "diamond") {
        polygon(cr, {{24, 20}, {76, 20}, {94, 40}, {50, 90}, {6, 40}});
        fillEdge(cr, c, 4);
        cairo_move_to(cr, 6, 40);
        cairo_line_to(cr, 94, 40);
        cairo_move_to(cr, 36, 20);
        cairo_line_to(cr, 50, 90);
        cairo_line_to(cr, 64, 20);
        set(cr, lighter(c, 0.5));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    } else if (s == "lock") {
        // cairo_arc adds a full turn when the end angle is smaller than the start, so this runs
        // from 180 to 360 degrees: the upper half, with y pointing down. It is drawn before the
        // body, which covers the shackle's ends.
        cairo_arc(cr, 50, 42, 22, kPi, 0);
        stroke({0.75, 0.75, 0.8}, 9);
        roundRect(cr, 18, 42, 64, 48, 10);
        fillEdge(cr, c, 4);
        circle(cr, 50, 62, 7);
        set(cr, darker(c, 0.6));
        cairo_fill(cr);
    } else if (s == "tick") {
        cairo_move_to(cr, 14, 52);
        cairo_line_to(cr, 40, 78);
        cairo_line_to(cr, 88, 22);
        stroke(c, 14);
    } else if (s == "cross" || s == "close") {
        // "close" is the cross on a disc. c is the function's own copy, so it can be turned white
        // here without touching the caller's colour; the disc must be filled before that.
        if (s == "close") {
            circle(cr, 50, 50, 44);
            fillEdge(cr, c, 4);
            c = kWhite;
        }
        cairo_move_to(cr, 28, 28);
        cairo_line_to(cr, 72, 72);
        cairo_move_to(cr, 72, 28);
        cairo_line_to(cr, 28, 72);
        stroke(c, 12);
    } else if (s == "arrow") {
        polygon(cr, {{10, 38}, {56, 38}, {56, 16}, {92, 50}, {56, 84}, {56, 62}, {10, 62}});
        fillEdge(cr, c, 4);
    } else if (s == "music" || s == "music_off") {
        cairo_move_to(cr, 40, 72);
        cairo_line_to(cr, 40, 20);
        cairo_line_to(cr, 78, 12);
        cairo_line_to(cr, 78, 64);
        stroke(c, 7);
        circle(cr, 30, 74, 11);
        fillEdge(cr, c, 3);
        circle(cr, 68, 66, 11);
        fillEdge(cr, c, 3);
        if (s == "music_off") {
            cairo_move_to(cr, 12, 12);
            cairo_line_to(cr, 88, 88);
            stroke({0.95, 0.25, 0.25}, 8);
        }
    } else if (s == "sound" || s == "sound_off") {
        polygon(cr, {{12, 38}, {30, 38}, {54, 16}, {54, 84}, {30, 62}, {12, 62}});
        fillEdge(cr, c, 4);
        if (s == "sound") {
            cairo_arc(cr, 56, 50, 18, -0.8, 0.8);
            stroke(c, 5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 56, 50, 32, -0.8, 0.8);
            stroke(c, 5);
        } else {
            cairo_move_to(cr, 66, 34);
            cairo_line_to(cr, 90, 66);
            cairo_move_to(cr, 90, 34);
            cairo_line_to(cr, 66, 66);
            stroke({0.95, 0.25, 0.25}, 7);
        }
    } else if (s == "person" || s == "person_plus" || s == "people") {
        // One figure at place x and size sc. The shoulders are a half circle standing on y = 92
        // for any size, so a group shares one ground line. The head's height is blended towards 40
        // as sc shrinks: 32 at full size, 33.6 at 0.8.
        auto body = [&](double x, double sc, Rgb col) {
            circle(cr, x, 32 * sc + (1 - sc) * 40, 18 * sc);
            fillEdge(cr, {1, 0.85, 0.7}, 3);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, 92, 34 * sc, kPi, 2 * kPi);
            cairo_close_path(cr);
            fillEdge(cr, col, 3);
        };
        if (s == "people") {
            // The smaller, paler person is drawn first and so stands behind the other.
            body(32, 0.8, lighter(c, 0.3));
            body(66, 0.9, c);
        } else {
            body(44, 1.0, c);
        }
        if (s == "person_plus") text(cr, "+", 82, 30, 40, {0.3, 0.85, 0.3});
    } else if (s == "fish") {
        obstacle(cr, "fish", 1);
    } else if (s == "drop") {
        cairo_move_to(cr, 50, 6);
        cairo_curve_to(cr, 60, 30, 84, 50, 84, 66);
        cairo_curve_to(cr, 84, 86, 68, 96, 50, 96);
        cairo_curve_to(cr, 32, 96, 16, 86, 16, 66);
        cairo_curve_to(cr, 16, 50, 40, 30, 50, 6);
        fillEdge(cr, c, 4);
    } else if (s == "question") {
        circle(cr, 50, 50, 44);
        fillEdge(cr, c, 4);
        text(cr, "?", 50, 52, 62, kWhite);
    } else if (s == "cup") {
        cairo_move_to(cr, 22, 14);
        cairo_line_to(cr, 78, 14);
        cairo_curve_to(cr, 78, 50, 64, 62, 50, 62);
        cairo_curve_to(cr, 36, 62, 22, 50, 22, 14);
        fillEdge(cr, c, 4);
        roundRect(cr, 44, 60, 12, 18, 2);
        fillEdge(cr, c, 3);
        roundRect(cr, 28, 78, 44, 12, 4);
        fillEdge(cr, c, 3);
    } else if (s == "spinner") {
        // Eight dots around a ring, with radius 6 to 13 and alpha 0.3 to 0.93. The steady growth
        // gives a direction of turning even in a still picture.
        for (int k = 0; k < 8; ++k) {
            double a = k * kPi / 4;
            circle(cr, 50 + 34 * std::cos(a), 50 + 34 * std::sin(a), 6 + k);
            set(cr, c, 0.3 + k * 0.09);
            cairo_fill(cr);
        }
    } else if (s == "hand") {
        roundRect(cr, 30, 40, 44, 50, 14);
        fillEdge(cr, {1, 0.85, 0.7}, 4);
        roundRect(cr, 36, 6, 14, 50, 7);
        fillEdge(cr, {1, 0.85, 0.7}, 4);
    } else if (s == "exit") {
        roundRect(cr, 14, 12, 44, 76, 6);
        fillEdge(cr, {0.75, 0.55, 0.35}, 4);
        cairo_move_to(cr, 46, 50);
        cairo_line_to(cr, 88, 50);
        stroke(c, 9);
        cairo_move_to(cr, 72, 34);
        cairo_line_to(cr, 90, 50);
        cairo_line_to(cr, 72, 66);
        stroke(c, 9);
    } else if (s == "mail" || s == "mailbox") {
        // The post comes first so that the box stands in front of it. Further down the two names
        // swap white and c between box and flap, and the letter is taller than the mailbox, 58
        // against 44.
        if (s == "mailbox") {
            roundRect(cr, 44, 60, 12, 36, 2);
            fillEdge(cr, {0.6, 0.45, 0.3}, 3);
        }
        roundRect(cr, 8, 22, 84, s == "mail" ? 58 : 44, 8);
        fillEdge(cr, s == "mail" ? kWhite : c, 4);
        cairo_move_to(cr, 10, 26);
        cairo_line_to(cr, 50, 52);
        cairo_line_to(cr, 90, 26);
        set(cr, s == "mail" ? c : kWhite);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else if (s == "key") {
        circle(cr, 30, 40, 20);
        fillEdge(cr, c, 4);
        cairo_move_to(cr, 46, 52);
        cairo_line_to(cr, 86, 86);
        cairo_move_to(cr, 70, 72);
        cairo_line_to(cr, 80, 62);
        stroke(c, 9);
    } else if (s == "gift") {
        roundRect(cr, 12, 40, 76, 52, 6);
        fillEdge(cr, c, 4);
        roundRect(cr, 6, 28, 88, 18, 5);
        fillEdge(cr, lighter(c, 0.15), 4);
        roundRect(cr, 44, 28, 12, 64, 2);
        fillEdge(cr, {1, 0.85, 0.25}, 2);
        ellipse(cr, 38, 22, 12, 8, 0.3);
        fillEdge(cr, {1, 0.85, 0.25}, 3);
        ellipse(cr, 62, 22, 12, 8, -0.3);
        fillEdge(cr, {1, 0.85, 0.25}, 3);
    } else if (s == "calendar") {
        // A page of days with a gift standing in front of its corner.
        roundRect(cr, 6, 14, 74, 72, 10);
        fillEdge(cr, kWhite, 4);
        // The coloured header is a plain rectangle, and the clip gives it the page's round upper
        // corners. It also covers part of the page's edge, which is why the outline is stroked
        // again after the restore.
        cairo_save(cr);
        roundRect(cr, 6, 14, 74, 72, 10);
        cairo_clip(cr);
        cairo_rectangle(cr, 6, 14, 74, 22);
        set(cr, c);
        cairo_fill(cr);
        cairo_restore(cr);
        roundRect(cr, 6, 14, 74, 72, 10);
        set(cr, darker(c, 0.55));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int x : {24, 56}) {
            roundRect(cr, x, 6, 8, 18, 4);
            fillEdge(cr, {0.75, 0.75, 0.8}, 2.5);
        }
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                // The last two days of the third row would lie behind the gift, so ten of the
                // twelve are drawn.
                if (row == 2 && col >= 2) continue;  // under the gift
                roundRect(cr, 13 + col * 16, 42 + row * 14, 11, 9, 2);
                set(cr, row == 0 && col == 1 ? c : Rgb{0.8, 0.82, 0.88});
                cairo_fill(cr);
            }
        const Rgb box{0.35, 0.75, 0.3}, ribbon{1, 0.85, 0.25};
        roundRect(cr, 52, 62, 42, 32, 4);
        fillEdge(cr, box, 3.5);
        roundRect(cr, 48, 54, 50, 13, 4);
        fillEdge(cr, lighter(box, 0.15), 3.5);
        roundRect(cr, 68, 54, 10, 40, 2);
        fillEdge(cr, ribbon, 2);
        ellipse(cr, 65, 49, 9, 6, 0.35);
        fillEdge(cr, ribbon, 2.5);
        ellipse(cr, 81, 49, 9, 6, -0.35);
        fillEdge(cr, ribbon, 2.5);
    } else if (s == "pause") {
        circle(cr, 50, 50, 44);
        fillEdge(cr, c, 4);
        set(cr, kWhite);
        // Both bars go into one path and are filled together; the second roundRect starts its own
        // sub-path, so no line joins them.
        roundRect(cr, 32, 28, 12, 44, 4);
        roundRect(cr, 56, 28, 12, 44, 4);
        cairo_fill(cr);
    } else if (s == "pen") {
        cairo_move_to(cr, 20, 80);
        cairo_line_to(cr, 70, 22);
        stroke(c, 14);
        polygon(cr, {{14, 90}, {20, 74}, {28, 82}});
        fillEdge(cr, kInk, 2);
    } else if (s == "refresh") {
        // The arc stops short of a full turn and leaves a gap of 0.9 radians on the right, where
        // the arrow head below is placed.
        cairo_arc(cr, 50, 50, 30, 0.3, 2 * kPi - 0.6);
        stroke(c, 10);
        polygon(cr, {{86, 18}, {84, 44}, {60, 36}});
        fillEdge(cr, c, 3);
    } else if (s == "gear") {
        // Teeth and disc are gathered into one path before the single fillEdge. Each tooth is
        // built in a turned frame and keeps its place after the restore. It reaches from radius 46
        // in to 24, under the disc's 32, so no gap opens between them. All shapes run the same way
        // round, so overlaps stay filled.
        for (int k = 0; k < 8; ++k) {
            cairo_save(cr);
            cairo_translate(cr, 50, 50);
            cairo_rotate(cr, k * kPi / 4);
            roundRect(cr, -9, -46, 18, 22, 3);
            cairo_restore(cr);
        }
        circle(cr, 50, 50, 32);
        fillEdge(cr, c, 4);
        circle(cr, 50, 50, 12);
        set(cr, kWhite);
        cairo_fill(cr);
    } else if (s == "link") {
        ellipse(cr, 36, 56, 22, 13, -0.7);
        stroke(c, 8);
        cairo_new_sub_path(cr);
        ellipse(cr, 64, 44, 22, 13, -0.7);
        stroke(c, 8);
    } else if (s == "snow") {
        // Three lines through the centre, 60 degrees apart, make the six arms.
        for (int k = 0; k < 3; ++k) {
            double a = k * kPi / 3;
            cairo_move_to(cr, 50 - 40 * std::cos(a), 50 - 40 * std::sin(a));
            cairo_line_to(cr, 50 + 40 * std::cos(a), 50 + 40 * std::sin(a));
        }
        stroke(c, 7);
    } else if (s == "infinity") {
        circle(cr, 50, 50, 44);
        fillEdge(cr, c, 4);
        // One closed line: from the centre round the right loop, back through the centre, then
        // round the left one.
        cairo_move_to(cr, 50, 50);
        cairo_curve_to(cr, 62, 30, 86, 36, 84, 50);
        cairo_curve_to(cr, 86, 64, 62, 70, 50, 50);
        cairo_curve_to(cr, 38, 30, 14, 36, 16, 50);
        cairo_curve_to(cr, 14, 64, 38, 70, 50, 50);
        set(cr, kWhite);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    } else if (s == "box") {
        roundRect(cr, 10, 10, 80, 80, 12);
        fillEdge(cr, c, 5);
    } else if (s == "flower") {
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * kPi / 5;
            circle(cr, 50 + 22 * std::cos(a), 50 + 22 * std::sin(a), 17);
            fillEdge(cr, c, 3);
        }
        circle(cr, 50, 50, 14);
        fillEdge(cr, {1, 0.85, 0.25}, 3);
    } else if (s == "paw") {
        ellipse(cr, 50, 64, 24, 20);
        fillEdge(cr, c, 4);
        for (int k = 0; k < 4; ++k) {
            // Toes at x = 22, 41, 60 and 79; the two inner ones stand 10 units higher, which gives
            // the arch.
            circle(cr, 22 + k * 19, 34 - (k == 1 || k == 2 ? 10 : 0), 10);
            fillEdge(cr, c, 3);
        }
    } else if (s == "wand") {
        cairo_move_to(cr, 16, 86);
        cairo_line_to(cr, 62, 40);
        stroke({0.55, 0.35, 0.2}, 10);
        starPath(cr, 70, 30, 26, 11);
        fillEdge(cr, {1, 0.85, 0.25}, 3);
        set(cr, c);
        roundRect(cr, 6, 6, 30, 8, 4);
        roundRect(cr, 6, 20, 20, 8, 4);
        cairo_fill(cr);
    } else if (s == "shovel") {
        cairo_move_to(cr, 22, 88);
        cairo_line_to(cr, 58, 44);
        stroke({0.55, 0.35, 0.2}, 9);
        cairo_move_to(cr, 50, 44);
        cairo_curve_to(cr, 56, 20, 76, 8, 92, 8);
        cairo_curve_to(cr, 92, 24, 80, 44, 58, 52);
        cairo_close_path(cr);
        fillEdge(cr, {0.75, 0.78, 0.85}, 4);
    } else if (s == "shuffle") {
        cairo_arc(cr, 50, 50, 32, kPi * 1.1, kPi * 1.9);
        stroke(c, 10);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 50, 50, 32, kPi * 0.1, kPi * 0.9);
        stroke(c, 10);
        // s2 flips x and y together, which is a half turn and not a mirror image. The two heads
        // thus sit at opposite ends of the upper and lower arc and point round the same way.
        for (int s2 : {-1, 1}) {
            polygon(cr, {{50 + s2 * 38, 50 - s2 * 8}, {50 + s2 * 22, 50 - s2 * 2}, {50 + s2 * 32, 50 + s2 * 14}});
            fillEdge(cr, c, 3);
        }
    } else if (s == "bolt") {
        polygon(cr, {{58, 4}, {18, 56}, {46, 56}, {38, 96}, {82, 40}, {54, 40}});
        fillEdge(cr, c, 4);
    } else if (s == "plus5") {
        circle(cr, 50, 50, 44);
        fillEdge(cr, c, 4);
        text(cr, "+5", 50, 52, 46, kWhite);
    } else {
        // A name no branch knows becomes a plain disc in the wanted colour, so a wrong symbol name
        // shows in the picture and raises no error.
        circle(cr, 50, 50, 42);
        fillEdge(cr, c, 4);
    }
}

// ---- effects for armatures -----------------------------------------------

void effect(cairo_t* cr, const std::string& kind, Rgb c, double w, double h) {
    // sweep, gate and beam use the real w and h, because they have to stretch over long, flat
    // frames, and they return early. The kinds below them are drawn in the square unit box.
    if (kind == "sweep") {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        roundRect(cr, 0, h * 0.2, w, h * 0.6, h * 0.3);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        return;
    }
    if (kind == "gate") {
        // A flat portal lying on a cell's edge, one cell long: a glowing rim
        // around a dark mouth with a swirl of light in it.
        ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
        set(cr, c, 0.45);
        cairo_fill(cr);
        ellipse(cr, w / 2, h / 2, w / 2 - 4, h / 2 - 3.5);
        set(cr, darker(c, 0.75), 0.9);
        cairo_fill_preserve(cr);
        set(cr, lighter(c, 0.3));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int k = 0; k < 3; ++k) {
            // Three arcs, each 0.3 of the full size smaller than the last. In a 64 x 36 frame the
            // half widths are 24, 16.8 and 9.6, and the half heights 12, 8.4 and 4.8. Each covers
            // 3.4 radians and starts 2.1 further round, which reads as a swirl. The restore comes
            // before the stroke, so the line keeps an even width.
            const double rx = (w / 2 - 8) * (1 - k * 0.3), ry = (h / 2 - 6) * (1 - k * 0.3);
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            cairo_scale(cr, rx, ry);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, k * 2.1, k * 2.1 + 3.4);
            cairo_restore(cr);
            set(cr, lighter(c, 0.5), 0.9);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
        return;
    }
    if (kind == "beam") {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        set(cr, c);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 0, h / 2);
        // Zigzag around the middle line in eight equal steps, up on odd k and down on even. In a
        // frame of 128 x 24 a step is 16 long, and the corners lie at y = 4.8 and 19.2.
        for (int k = 1; k <= 8; ++k) cairo_line_to(cr, w * k / 8, h / 2 + ((k % 2) ? -h * 0.3 : h * 0.3));
        cairo_stroke(cr);
        return;
    }
    cairo_save(cr);
    unitBox(cr, w, h);
    if (kind == "ring") {
        circle(cr, 50, 50, 40);
        set(cr, c);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        glowSpot(cr, 50, 50, 48, c, 0.35);
    } else if (kind == "sparkle") {
        glowSpot(cr, 50, 50, 46, c, 0.6);
        starPath(cr, 50, 50, 44, 8, 4);
        set(cr, kWhite);
        cairo_fill(cr);
    } else if (kind == "portal") {
        // Discs shrink from radius 45 to 9, so each smaller one leaves a ring of the last. Odd k
        // takes the plain colour and even k is mixed half with white, which makes the bands
        // alternate.
        for (int k = 5; k >= 1; --k) {
            circle(cr, 50, 50, k * 9);
            set(cr, mix(c, kWhite, k % 2 ? 0.0 : 0.5), 0.85);
            cairo_fill(cr);
        }
        set(cr, kWhite);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 50, 50);
        // A spiral of 40 points: angle and radius grow together, to 13.65 radians, a little over
        // two turns, and a radius of 42.9, just inside the outer disc.
        for (int k = 0; k < 40; ++k) {
            double a = k * 0.35, r = k * 1.1;
            cairo_line_to(cr, 50 + r * std::cos(a), 50 + r * std::sin(a));
        }
        cairo_stroke(cr);
    } else if (kind == "comet") {
        glowSpot(cr, 70, 50, 26, c, 0.9);
        polygon(cr, {{70, 36}, {4, 50}, {70, 64}});
        set(cr, c, 0.5);
        cairo_fill(cr);
        starPath(cr, 70, 50, 16, 6);
        set(cr, kWhite);
        cairo_fill(cr);
    } else if (kind == "plus") {
        text(cr, "+5", 50, 50, 56, c);
    } else if (kind == "pop" || kind == "blast") {
        glowSpot(cr, 50, 50, 48, c, 0.95);
        for (int k = 0; k < 8; ++k) {
            double a = k * kPi / 4;
            // pop and blast differ just in the long radius of their eight small stars, 8 against
            // 12.
            starPath(cr, 50 + 34 * std::cos(a), 50 + 34 * std::sin(a), kind == "blast" ? 12 : 8, 4, 4);
            set(cr, kWhite);
            cairo_fill(cr);
        }
    } else if (kind == "puff") {
        for (auto [x, y, r] : {std::tuple{32.0, 56.0, 20.0}, {50.0, 40.0, 24.0}, {68.0, 56.0, 20.0}, {50.0, 64.0, 20.0}}) {
            circle(cr, x, y, r);
            set(cr, c, 0.9);
            cairo_fill(cr);
        }
    } else if (kind == "seed") {
        circle(cr, 50, 50, 22);
        fillEdge(cr, c, 3);
        // Reuses the grass obstacle in the same unit box, so the tuft stands over the seed without
        // another transform.
        obstacle(cr, "grass", 1);
    } else if (kind == "leaves") {
        for (int k = 0; k < 6; ++k) {
            double a = k * kPi / 3;
            ellipse(cr, 50 + 26 * std::cos(a), 50 + 26 * std::sin(a), 14, 7, a);
            fillEdge(cr, c, 2);
        }
    } else if (kind == "paw") {
        symbol(cr, "paw", c);
    }
    cairo_restore(cr);
}

void panel(cairo_t* cr, const std::string& col, double w, double h) {
    Rgb c = Painter::colour(col);
    double r = std::min(w, h) * 0.22;
    // "shade" is no colour of the table but a style of its own: a see-through black sheet over the
    // full box, without rim or shine.
    if (col == "shade") {
        roundRect(cr, 0, 0, w, h, r);
        set(cr, {0, 0, 0}, 0.45);
        cairo_fill(cr);
        return;
    }
    // Three layers, each inset 4 further: a dark rim, a body with a vertical gradient, and a thin
    // white line. The radius shrinks with each layer to keep the corners alike. Boxes need to be
    // well over 20 on both sides, since the innermost layer is w - 20 by h - 20.
    roundRect(cr, 2, 2, w - 4, h - 4, r);
    set(cr, darker(c, 0.5));
    cairo_fill(cr);
    roundRect(cr, 6, 6, w - 12, h - 12, r * 0.8);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, lighter(c, 0.25).r, lighter(c, 0.25).g, lighter(c, 0.25).b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    roundRect(cr, 10, 10, w - 20, h - 20, r * 0.6);
    set(cr, kWhite, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The newcomer pack, the whole popup in a 400 x 300 box: a banner over three
// tiles (the diamonds, the coins, the hours of unlimited energy), with the
// lower third left free for the take button and the top right corner for the
// close cross.
void newbiePack(cairo_t* cr, int diamonds, int coins, int hours) {
    panel(cr, "orange", 400, 300);
    roundRect(cr, 44, 14, 264, 42, 20);
    fillEdge(cr, {0.9, 0.25, 0.3}, 4);
    text(cr, "Starter pack", 176, 35, 24, {1, 0.88, 0.3}, 236);
    // Draws the card, lets the caller paint the art, then puts the caption over it. The art gets a
    // box of 100 units scaled by 0.64, which is 64 wide and so starts 22 in from the side of the
    // 108 card. The save and restore keep what art() does to the transform away from the caption.
    auto tile = [&](double x, const std::string& caption, auto&& art) {
        roundRect(cr, x, 66, 108, 104, 16);
        fillEdge(cr, {1, 0.95, 0.82}, 3);
        cairo_save(cr);
        cairo_translate(cr, x + 22, 68);
        cairo_scale(cr, 0.64, 0.64);
        art();
        cairo_restore(cr);
        text(cr, caption, x + 54, 150, 25, kWhite, 98);
    };
    auto pile = [&](const std::string& sym, Rgb c) {
        // Two symbols side by side and a third above, drawn last so that it overlaps both. At
        // scale 0.56 they cover 56 units each, so the group stays within the 100 units that tile
        // provides.
        for (auto [x, y] : {std::pair{6.0, 34.0}, {44.0, 34.0}, {25.0, 8.0}}) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 0.56, 0.56);
            symbol(cr, sym, c);
            cairo_restore(cr);
        }
    };
    // The cards start at 24, 146 and 268: 108 wide with gaps of 14, they leave the same margin of
    // 24 at both sides of the 400 box.
    tile(24, "x" + std::to_string(diamonds), [&] { pile("diamond", Painter::colour("pink")); });
    tile(146, std::to_string(coins), [&] { pile("coin", Painter::colour("gold")); });
    tile(268, std::to_string(hours) + "h", [&] {
        symbol(cr, "bolt", Painter::colour("yellow"));
        // Places the infinity sign at half size in the lower right quarter, over the bolt.
        cairo_save(cr);
        cairo_translate(cr, 50, 50);
        cairo_scale(cr, 0.5, 0.5);
        symbol(cr, "infinity", Painter::colour("red"));
        cairo_restore(cr);
    });
}

void button(cairo_t* cr, const std::string& col, const std::string& label, double w, double h) {
    Rgb c = Painter::colour(col);
    double r = h * 0.4;
    // A dark base shows below the lighter face, which ends 6 pixels higher, and this gives the
    // button its thickness.
    roundRect(cr, 2, 4, w - 4, h - 6, r);
    set(cr, darker(c, 0.55));
    cairo_fill(cr);
    roundRect(cr, 4, 2, w - 8, h - 10, r);
    set(cr, c);
    cairo_fill(cr);
    glossy(cr, 4, 2, w - 8, h - 10, r);
    // The face runs from 2 to h - 8, so its middle is h / 2 - 3, and the label is centred there
    // and not on the whole box. It shrinks to stay within 80 percent of the width. An empty label
    // draws nothing, which page buttons rely on before adding their arrow.
    if (!label.empty()) text(cr, label, w / 2, h / 2 - 3, h * 0.42, kWhite, w * 0.8);
}

void background(cairo_t* cr, const std::string& col, double w, double h) {
    Rgb top, bottom;
    // "navy" and "green" have their own sky; other names, "cover" among them, get the light blue
    // one.
    if (col == "navy") { top = {0.1, 0.2, 0.45}; bottom = {0.05, 0.45, 0.6}; }
    else if (col == "green") { top = {0.55, 0.85, 0.95}; bottom = {0.45, 0.78, 0.35}; }
    else { top = {0.45, 0.75, 1.0}; bottom = {0.8, 0.93, 1.0}; }
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Rolling hills and a few clouds, the same on every run.
    for (int k = 0; k < 3; ++k) {
        // Hills start at 72, 80 and 88 percent of the height and are painted from far to near,
        // each covering the foot of the one before, with a deeper green. On navy they are
        // see-through, so the dark sky tints them.
        double y = h * (0.72 + k * 0.08);
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, 0, y);
        cairo_curve_to(cr, w * 0.3, y - h * 0.08, w * 0.6, y + h * 0.06, w, y - h * 0.03);
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        set(cr, mix({0.5, 0.8, 0.35}, {0.25, 0.6, 0.25}, k / 2.0), col == "navy" ? 0.4 : 1.0);
        cairo_fill(cr);
    }
    for (int k = 0; k < 4; ++k) {
        // Cloud middles start at 15, 40, 65 and 90 percent of the width, on two heights in turn.
        // The numbers come from k alone, so the same size gives the same picture.
        double x = w * (0.15 + 0.25 * k), y = h * (0.1 + 0.07 * (k % 2));
        for (int j = 0; j < 3; ++j) {
            circle(cr, x + j * w * 0.04, y - (j == 1 ? h * 0.015 : 0), w * 0.045);
            set(cr, kWhite, 0.85);
            cairo_fill(cr);
        }
    }
    if (col == "cover") {
        cairo_save(cr);
        const char* kinds[] = {"cat", "dog", "ox", "rabbit", "duck", "pig"};
        for (int i = 0; i < 6; ++i) {
            cairo_save(cr);
            cairo_translate(cr, w * (0.02 + 0.16 * i), h * 0.56 + (i % 2) * h * 0.05);
            // The scale w * 0.0016 makes the 100 unit animal 0.16 w wide, exactly the step between
            // them. Six fill the row from 0.02 w to 0.98 w, and every second one stands 5 percent
            // of the height lower.
            cairo_scale(cr, w * 0.0016, w * 0.0016);
            animal(cr, kinds[i]);
            cairo_restore(cr);
        }
        cairo_restore(cr);
        text(cr, "Vexaro", w / 2, h * 0.3, w * 0.2, {1, 0.8, 0.2}, w * 0.85);
    }
}

// A piece of the board's frame, drawn on a grid corner: bit 1 top-left, 2 top-right,
// 4 bottom-right and 8 bottom-left tell which quarters are board cells. The rim runs
// outside the board quarters along every edge they share with the others.
void border(cairo_t* cr, int mask, double w, double h) {
    // cx and cy are the grid corner where four cells meet. A mask of 1 means that just the top
    // left quarter is board: the rim then runs down the right of that quarter, along below it, and
    // round the corner between. Masks 0 and 15 draw nothing, since there is no edge between board
    // and outside.
    const double cx = w / 2, cy = h / 2;
    // Quarters in the order of their bits, as (column, row) of the 2 x 2 grid.
    const int qx[4] = {0, 1, 1, 0}, qy[4] = {0, 0, 1, 1};
    auto board = [&](int q) { return (mask >> q) & 1; };
    // A darker, wider pass first gives the rim its edge.
    for (int pass = 0; pass < 2; ++pass) {
        // The dark pass reaches 0.2 w from the edge and the light one 0.15 w. For w = 60 that is
        // 12 and 9, leaving a dark line of 3 along the outside.
        const double t = w * (pass == 0 ? 0.2 : 0.15);
        for (int q = 0; q < 4; ++q) {
            if (board(q)) continue;
            cairo_save(cr);
            // Clips to the one quarter outside the board. The strips below are twice as wide as
            // needed and centred on the edge; the clip cuts off the half that would lie on the
            // board.
            cairo_rectangle(cr, qx[q] * cx, qy[q] * cy, cx, cy);
            cairo_clip(cr);
            cairo_new_path(cr);
            for (int b = 0; b < 4; ++b) {
                if (!board(b)) continue;
                // The offset from this quarter to the board quarter decides the shape. Beside it
                // gives an upright strip, above or below a level one, and diagonally opposite a
                // disc on the corner. For mask 1 the bottom right quarter gets just the disc,
                // which rounds the corner where the two strips meet. The single fill joins
                // overlapping shapes without seams.
                int dx = qx[b] - qx[q], dy = qy[b] - qy[q];
                if (dx != 0 && dy == 0) cairo_rectangle(cr, cx - t, 0, 2 * t, h);
                else if (dy != 0 && dx == 0) cairo_rectangle(cr, 0, cy - t, w, 2 * t);
                else {
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, cx, cy, t, 0, 2 * kPi);
                }
            }
            set(cr, pass == 0 ? Rgb{0.55, 0.38, 0.22} : Rgb{0.98, 0.93, 0.8});
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

}  // namespace

// Cuts at every colon and keeps empty parts: "icon:star:gold" gives three, "bg:" gives "bg" and an
// empty one. The last part is added after the loop, so the result has at least one element even
// for an empty look, and callers use a[0] and back() on that ground. There is no escape sign, so
// words in a look cannot contain a colon.
std::vector<std::string> Painter::split(const std::string& look) {
    std::vector<std::string> parts;
    std::string cur;
    for (char ch : look) {
        if (ch == ':') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    parts.push_back(cur);
    return parts;
}

// Looks up a colour by name. An unknown or empty name gives a middle grey instead of an error, so
// a misspelling shows as a grey shape.
Rgb Painter::colour(const std::string& name) {
    static const std::map<std::string, Rgb> table = {
        {"yellow", {1, 0.85, 0.2}}, {"gold", {1, 0.72, 0.15}}, {"orange", {1, 0.55, 0.15}},
        {"red", {0.92, 0.25, 0.25}}, {"pink", {0.97, 0.5, 0.7}}, {"purple", {0.6, 0.38, 0.88}},
        {"blue", {0.25, 0.55, 0.95}}, {"sky", {0.5, 0.78, 1.0}}, {"navy", {0.15, 0.25, 0.5}},
        {"green", {0.35, 0.78, 0.3}}, {"brown", {0.6, 0.4, 0.22}}, {"wood", {0.72, 0.5, 0.28}},
        {"grey", {0.62, 0.62, 0.66}}, {"white", {1, 1, 1}}, {"cream", {1, 0.95, 0.82}},
        {"black", {0.1, 0.1, 0.1}}, {"track", {0.35, 0.3, 0.35}}, {"line", {0.85, 0.75, 0.55}},
        {"outline", {1, 0.95, 0.7}}};
    auto it = table.find(name);
    return it == table.end() ? Rgb{0.7, 0.7, 0.7} : it->second;
}

void Painter::draw(cairo_t* cr, const std::string& look, double w, double h) {
    auto a = split(look);
    // An argument that is not there reads as an empty string in arg and as 1 in num, so
    // "obstacle:fish" draws variant 1. Text that does not start with a number becomes 0 through
    // atoi.
    auto arg = [&](size_t i) { return i < a.size() ? a[i] : std::string(); };
    auto num = [&](size_t i) { return i < a.size() ? std::atoi(a[i].c_str()) : 1; };
    const std::string& kind = a[0];
    // Paired with the restore at the end. A branch that returns early has to undo this save
    // itself, on top of its own.
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (kind == "panel") {
        panel(cr, arg(1), w, h);
    } else if (kind == "button") {
        button(cr, arg(1), arg(2), w, h);
    } else if (kind == "pagebutton") {
        // A button with a white arrow pointing left; the game mirrors it for the right one.
        button(cr, arg(1), "", w, h);
        // The same middle as the label of button(): 3 pixels above the centre of the box, because
        // the face sits higher than its base.
        const double cy = h / 2 - 3, s = h * 0.26;
        cairo_move_to(cr, w / 2 - s * 1.2, cy);
        cairo_line_to(cr, w / 2 + s * 0.8, cy - s);
        cairo_line_to(cr, w / 2 + s * 0.8, cy + s);
        cairo_close_path(cr);
        set(cr, kWhite);
        cairo_fill(cr);
    } else if (kind == "bg") {
        background(cr, arg(1), w, h);
    } else if (kind == "word") {
        text(cr, arg(2), w / 2, h / 2, h * 0.62, colour(arg(1)), w * 0.94);
    } else if (kind == "plate") {
        // A panel with one line of words for each argument after the colour.
        panel(cr, arg(1), w, h);
        // The cast comes before the subtraction, so a look without words gives a count of 0 or -1,
        // and the loop is skipped instead of wrapping round. With two lines the words stand at 30
        // and 70 percent of the height.
        const int lines = static_cast<int>(a.size()) - 2;
        for (int i = 0; i < lines; ++i)
            text(cr, arg(2 + i), w / 2, h * (i + 0.5) / lines * 0.8 + h * 0.1, h * 0.2, kWhite, w * 0.84);
    } else if (kind == "banner") {
        roundRect(cr, 4, h * 0.15, w - 8, h * 0.7, h * 0.3);
        fillEdge(cr, {0.9, 0.25, 0.3}, 4);
        text(cr, arg(1), w / 2, h / 2, h * 0.42, {1, 0.88, 0.3}, w * 0.85);
    } else if (kind == "letter") {
        cairo_save(cr);
        unitBox(cr, w, h);
        roundRect(cr, 8, 8, 84, 84, 16);
        fillEdge(cr, colour(arg(2)), 4);
        text(cr, arg(1), 50, 52, 58, kWhite);
        cairo_restore(cr);
    } else if (kind == "glow") {
        if (arg(1) == "cross") {
            // Golden arms reaching the edges behind the piece: it blasts a row and a column.
            glowSpot(cr, w / 2, h / 2, std::min(w, h) / 2, {1, 0.85, 0.25}, 0.9);
            cairo_save(cr);
            unitBox(cr, w, h);
            // Both arms lie in one path with one fill. Filled one by one at alpha 0.85, the square
            // where they cross would come out denser than the arms.
            roundRect(cr, 2, 38, 96, 24, 12);
            roundRect(cr, 38, 2, 24, 96, 12);
            set(cr, {1, 0.75, 0.1}, 0.85);
            cairo_fill(cr);
            cairo_restore(cr);
        } else if (arg(1) == "rainbow") {
            glowSpot(cr, w / 2, h / 2, std::min(w, h) / 2, {1, 0.5, 0.9}, 0.95);
            cairo_save(cr);
            unitBox(cr, w, h);
            starPath(cr, 50, 50, 50, 12, 8);
            set(cr, kWhite, 0.7);
            cairo_fill(cr);
            cairo_restore(cr);
        } else {
            glowSpot(cr, w / 2, h / 2, std::min(w, h) / 2, colour(arg(1)));
            if (w != h) cairo_scale(cr, 1, 1);
        }
    } else if (kind == "stripe") {
        // A see-through band with an arrow head at each end: the way the piece will sweep.
        const double m = h / 2, head = h * 1.0;
        // The arrow heads are as long as the band is high, so the frame must be more than twice as
        // wide as high. At 72 x 20 the shaft runs from x = 20 to 52 between y = 6 and 14, and the
        // tips stop 1 short of the sides.
        polygon(cr, {{1, m}, {head, 1}, {head, h * 0.3}, {w - head, h * 0.3}, {w - head, 1}, {w - 1, m}, {w - head, h - 1}, {w - head, h * 0.7}, {head, h * 0.7}, {head, h - 1}});
        set(cr, kWhite, 0.75);
        cairo_fill_preserve(cr);
        set(cr, {0.95, 0.3, 0.3});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else if (kind == "circle") {
        circle(cr, w / 2, h / 2, std::min(w, h) / 2 - 2);
        fillEdge(cr, colour(arg(1)), 2.5);
        glossy(cr, w * 0.15, h * 0.08, w * 0.7, h * 0.7, w * 0.3);
    } else if (kind == "ring") {
        // The radius leaves 6 to the border and half the wide stroke takes 5 of it, so 1 pixel
        // stays free and the edge is not cut.
        circle(cr, w / 2, h / 2, std::min(w, h) / 2 - 6);
        set(cr, darker(colour(arg(1)), 0.5));
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        set(cr, colour(arg(1)));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    } else if (kind == "bar") {
        Rgb c = colour(arg(1));
        if (arg(1) == "shine") {
            // Giving glossy 1.6 times the height stretches its highlight over the bar, from about
            // 10 to 82 percent of the real height.
            glossy(cr, 0, 0, w, h * 1.6, h / 2);
        } else if (arg(1) == "line") {
            roundRect(cr, 0, 0, w, h, std::min(w, h) / 2);
            set(cr, c);
            cairo_fill(cr);
        } else if (arg(1) == "wood") {
            cairo_rectangle(cr, 0, 0, w, h);
            set(cr, c);
            cairo_fill(cr);
            set(cr, darker(c, 0.25));
            cairo_set_line_width(cr, 3);
            // Seams at a quarter, half and three quarters of the height make four boards. They are
            // gathered first and stroked together after the loop.
            for (double y = h / 4; y < h; y += h / 4) {
                cairo_move_to(cr, 0, y);
                cairo_line_to(cr, w, y);
            }
            cairo_stroke(cr);
            cairo_rectangle(cr, 0, 0, w, 6);
            set(cr, lighter(c, 0.3));
            cairo_fill(cr);
        } else {
            roundRect(cr, 1, 1, w - 2, h - 2, std::min(w, h) / 2 - 1);
            fillEdge(cr, c, 2);
            glossy(cr, 1, 1, w - 2, h - 2, std::min(w, h) / 2);
        }
    } else if (kind == "star") {
        cairo_save(cr);
        unitBox(cr, w, h);
        if (arg(1) == "outline") {
            starPath(cr, 50, 52, 44, 19);
            set(cr, colour("outline"), 0.9);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        } else {
            symbol(cr, "star", colour(arg(1)));
        }
        cairo_restore(cr);
    } else if (kind == "medal") {
        static const Rgb m[3] = {{1, 0.78, 0.15}, {0.78, 0.8, 0.85}, {0.8, 0.5, 0.25}};
        cairo_save(cr);
        unitBox(cr, w, h);
        // The clamp keeps the index within the three metals, for place numbers below 1 or above 3
        // too.
        Rgb c = m[std::clamp(num(1), 1, 3) - 1];
        polygon(cr, {{30, 4}, {44, 40}, {56, 40}, {70, 4}});
        fillEdge(cr, {0.3, 0.5, 0.9}, 3);
        circle(cr, 50, 62, 32);
        fillEdge(cr, c, 4);
        text(cr, std::to_string(num(1)), 50, 63, 34, kWhite);
        cairo_restore(cr);
    } else if (kind == "pile") {
        cairo_save(cr);
        unitBox(cr, w, h);
        // Draws one symbol more than n: for n = 2 they stand at x = 39, 50 and 61, with every
        // second one 10 higher. At scale 0.44 a symbol covers 44 units, so the shift by 22 centres
        // it on its place.
        int n = num(2);
        for (int i = 0; i < n + 1; ++i) {
            cairo_save(cr);
            double x = 50 + (i - n / 2.0) * 11, y = 58 - (i % 2) * 10;
            cairo_translate(cr, x - 22, y - 22);
            cairo_scale(cr, 0.44, 0.44);
            symbol(cr, arg(1), arg(1) == "coin" ? colour("gold") : colour("pink"));
            cairo_restore(cr);
        }
        cairo_restore(cr);
    } else if (kind == "icon") {
        cairo_save(cr);
        if (arg(1) == "person") {
            // The person is stretched to fill the box, while other single icons keep their
            // proportions inside it.
            cairo_scale(cr, w / 100.0, h / 100.0);
        } else if (arg(1) == "snow" || arg(1) == "flower") {
            // Decorations wider than tall: a row of the symbol.
            int n = std::max(1, static_cast<int>(std::lround(w / h)));
            // n is the width over the height, rounded and at least 1. A box of 300 x 100 gets
            // three symbols in cells of 100, and unitBox centres each one in its cell.
            for (int i = 0; i < n; ++i) {
                cairo_save(cr);
                cairo_translate(cr, i * w / n, 0);
                unitBox(cr, w / n, h);
                symbol(cr, arg(1), colour(arg(2)));
                cairo_restore(cr);
            }
            // Two restores, one for the icon's save and one for the save at the top of draw,
            // because the return skips the common one at the end.
            cairo_restore(cr);
            cairo_restore(cr);
            return;
        } else {
            unitBox(cr, w, h);
        }
        symbol(cr, arg(1), colour(arg(2)));
        cairo_restore(cr);
    } else if (kind == "endless") {
        // An infinity sign in the style of the counters' digits, in a wide box.
        cairo_save(cr);
        // The figure is laid out in a 100 x 60 box stretched to the frame. The restore stands
        // before the strokes, so the lines are equally thick in all directions even if the stretch
        // is uneven.
        cairo_scale(cr, w / 100.0, h / 60.0);
        cairo_move_to(cr, 50, 30);
        cairo_curve_to(cr, 62, 10, 86, 12, 85, 30);
        cairo_curve_to(cr, 86, 48, 62, 50, 50, 30);
        cairo_curve_to(cr, 38, 10, 14, 12, 15, 30);
        cairo_curve_to(cr, 14, 48, 38, 50, 50, 30);
        cairo_restore(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        set(cr, darker(colour(arg(1)), 0.7));
        // The dark line is twice as wide as the coloured one that follows on the same path. Both
        // depend on the height, so wide boxes do not thicken them.
        cairo_set_line_width(cr, h * 0.26);
        cairo_stroke_preserve(cr);
        set(cr, colour(arg(1)));
        cairo_set_line_width(cr, h * 0.13);
        cairo_stroke(cr);
    } else if (kind == "newbiepack") {
        cairo_save(cr);
        cairo_scale(cr, w / 400.0, h / 300.0);
        newbiePack(cr, num(1), num(2), num(3));
        cairo_restore(cr);
    } else if (kind == "girl") {
        cairo_save(cr);
        // Her own proportions in any box, her feet on its bottom edge.
        const double k = std::min(w / 220.0, h / 300.0);
        // Left and right margins are equal, while the space left over in height goes above her. In
        // a 220 x 400 box k is 1 and she starts at y = 100, with her feet at 400.
        cairo_translate(cr, (w - 220 * k) / 2, h - 300 * k);
        cairo_scale(cr, k, k);
        girl(cr, colour(arg(1)), arg(2) == "hat");
        cairo_restore(cr);
    } else if (kind == "animal") {
        cairo_save(cr);
        unitBox(cr, w, h);
        animal(cr, arg(1));
        cairo_restore(cr);
    } else if (kind == "deco") {
        cairo_save(cr);
        unitBox(cr, w, h);
        deco(cr, arg(1));
        cairo_restore(cr);
    } else if (kind == "obstacle") {
        cairo_save(cr);
        unitBox(cr, w, h);
        obstacle(cr, arg(1), num(2));
        cairo_restore(cr);
    } else if (kind == "special") {
        cairo_save(cr);
        unitBox(cr, w, h);
        special(cr, arg(1));
        cairo_restore(cr);
    } else if (kind == "border") {
        border(cr, num(1), w, h);
    } else if (kind == "solid") {
        cairo_rectangle(cr, 0, 0, w, h);
        set(cr, colour(arg(1)));
        cairo_fill(cr);
    } else if (kind == "tile") {
        roundRect(cr, 1, 1, w - 2, h - 2, w * 0.12);
        set(cr, {0.93, 0.95, 1.0}, 0.75);
        cairo_fill(cr);
    } else if (kind == "effect") {
        effect(cr, arg(1), colour(arg(2)), w, h);
    } else if (kind == "avatar") {
        static const char* kinds[] = {"cat", "dog", "ox", "rabbit", "duck", "pig"};
        static const Rgb bgs[10] = {{0.5, 0.78, 1.0}, {0.55, 0.85, 0.5}, {1, 0.8, 0.5}, {0.85, 0.6, 0.95},
                                    {1, 0.65, 0.65}, {0.6, 0.9, 0.85}, {1, 0.9, 0.5}, {0.7, 0.7, 0.95},
                                    {0.95, 0.75, 0.85}, {0.75, 0.9, 0.6}};
        // Ten avatars come from six animals. Number 7 is the cat again, on the seventh background
        // and with a hat in the first colour. The hat's index is four places on from the
        // background's, so the two differ for each number. The clamp keeps both lookups within
        // bgs.
        int n = std::clamp(num(1), 1, 10);
        roundRect(cr, 2, 2, w - 4, h - 4, w * 0.2);
        fillEdge(cr, bgs[n - 1], 3);
        cairo_save(cr);
        cairo_translate(cr, w * 0.1, h * 0.12);
        unitBox(cr, w * 0.8, h * 0.8);
        animal(cr, kinds[(n - 1) % 6]);
        if (n > 6) {  // the second set wears a hat
            polygon(cr, {{30, 30}, {50, 0}, {70, 30}});
            fillEdge(cr, bgs[(n + 3) % 10], 2);
        }
        cairo_restore(cr);
    } else if (kind == "node") {
        cairo_save(cr);
        unitBox(cr, w, h);
        circle(cr, 50, 50, 44);
        fillEdge(cr, colour(arg(1)), 5);
        circle(cr, 50, 50, 34);
        set(cr, kWhite, 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (kind == "gate") {
        cairo_save(cr);
        cairo_scale(cr, w / 100.0, h / 120.0);
        cairo_move_to(cr, 10, 118);
        cairo_line_to(cr, 10, 40);
        // The arc goes over the top from 10, 40 to 90, 40, and cairo joins it to the left post, so
        // posts and arch are one outline.
        cairo_arc(cr, 50, 40, 40, kPi, 2 * kPi);
        cairo_line_to(cr, 90, 118);
        cairo_close_path(cr);
        fillEdge(cr, {0.6, 0.58, 0.6}, 4);
        set(cr, {0.35, 0.3, 0.35});
        cairo_set_line_width(cr, 5);
        for (int x = 26; x <= 74; x += 16) {
            cairo_move_to(cr, x, 30);
            cairo_line_to(cr, x, 116);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    } else if (kind == "chest") {
        cairo_save(cr);
        unitBox(cr, w, h);
        Rgb c = colour(arg(1));
        // Open is the value 1, which is also what num gives for an absent argument: "chest:gold"
        // is drawn open and "chest:gold:0" closed.
        bool open = num(2) == 1;
        roundRect(cr, 10, 44, 80, 48, 6);
        fillEdge(cr, c, 4);
        // Both branches leave the lid as the current path for the fillEdge after them. The glow
        // comes before the open lid's path, since glowSpot would otherwise fill the lid with its
        // own circle.
        if (open) {
            glowSpot(cr, 50, 40, 40, {1, 0.9, 0.4});
            roundRect(cr, 10, 10, 80, 20, 6);
        } else {
            roundRect(cr, 10, 24, 80, 26, 10);
        }
        fillEdge(cr, lighter(c, 0.15), 4);
        roundRect(cr, 44, 40, 12, 16, 3);
        fillEdge(cr, {1, 0.85, 0.3}, 2);
        cairo_restore(cr);
    } else if (kind == "cloud" && arg(1) == "bank") {
        // A bank of cloud that covers half the screen: a solid middle with
        // puffs along its top and bottom edges.
        cairo_rectangle(cr, 0, h * 0.18, w, h * 0.64);
        set(cr, kWhite, 1.0);
        cairo_fill(cr);
        // Nine puffs along each edge. On a 1400 wide frame they are 175 apart and reach 140 to
        // each side, so they overlap without gaps. The bound a little over 1 lets the last one at
        // the right edge be drawn even if the sum were slightly off.
        for (double x = 0.0; x <= 1.0001; x += 0.125)
            for (double y : {0.2, 0.8}) {
                ellipse(cr, w * x, h * y, w * 0.1, h * 0.18);
                set(cr, kWhite, 1.0);
                cairo_fill(cr);
            }
    } else if (kind == "cloud") {
        // Places and sizes are parts of the box, so the cloud stretches with it. The puffs are
        // drawn one by one, and where they overlap the 0.95 alpha adds up to nearly solid white.
        for (auto [x, y, r] : {std::tuple{0.25, 0.6, 0.22}, {0.45, 0.42, 0.3}, {0.7, 0.5, 0.26}, {0.5, 0.7, 0.25}}) {
            ellipse(cr, w * x, h * y, w * r, h * r * 1.4);
            set(cr, kWhite, 0.95);
            cairo_fill(cr);
        }
    } else if (kind == "beam") {
        effect(cr, "beam", colour(arg(1)), w, h);
    } else if (kind == "bottle") {
        // arg returns a temporary, and binding it to a const reference keeps it alive to the end
        // of the branch.
        const std::string& part = arg(1);
        // Mask and water share one outline, so laid over each other they cover the same area.
        // Change it for both at once, and compare it with the glass drawn in the last branch,
        // which is slightly larger.
        if (part == "mask" || part == "water") {
            roundRect(cr, w * 0.08, h * 0.12, w * 0.84, h * 0.84, w * 0.3);
            if (part == "mask") set(cr, kWhite);
            else {
                // The water takes a pattern as its source and finishes here with its own fill and
                // restore. The mask goes on to the plain fill below the braces.
                cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
                cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.8, 1);
                cairo_pattern_add_color_stop_rgb(p, 1, 0.15, 0.45, 0.9);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
                cairo_restore(cr);
                return;
            }
            cairo_fill(cr);
        } else if (part == "surface") {
            set(cr, {0.7, 0.9, 1.0});
            cairo_move_to(cr, 0, h * 0.6);
            for (int k = 0; k < 5; ++k)
                cairo_curve_to(cr, w * (k + 0.25) / 5, 0, w * (k + 0.75) / 5, h, w * (k + 1) / 5, h * 0.4);
            cairo_line_to(cr, w, h);
            cairo_line_to(cr, 0, h);
            cairo_close_path(cr);
            cairo_fill(cr);
        } else {
            // Any other part name is the glass itself: cork first, then the body over its lower
            // end. "glassfull" differs from the plain glass in alpha alone, 0.7 against 0.35.
            roundRect(cr, w * 0.3, 2, w * 0.4, h * 0.14, 6);
            fillEdge(cr, {0.65, 0.45, 0.3}, 3);
            roundRect(cr, w * 0.06, h * 0.12, w * 0.88, h * 0.86, w * 0.32);
            set(cr, {0.85, 0.95, 1.0}, part == "glassfull" ? 0.7 : 0.35);
            cairo_fill_preserve(cr);
            set(cr, {0.3, 0.55, 0.8});
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            ellipse(cr, w * 0.3, h * 0.4, w * 0.06, h * 0.16);
            set(cr, kWhite, 0.8);
            cairo_fill(cr);
        }
    } else if (kind == "fishpic") {
        cairo_save(cr);
        cairo_scale(cr, w / 100.0, h / 100.0);
        // Picks among the fish obstacle's colours: the fourth for gold, the first for other names.
        // The scale stretches it to the box instead of keeping it square.
        obstacle(cr, "fish", arg(1) == "gold" ? 4 : 1);
        cairo_restore(cr);
    } else if (kind == "particle") {
        const std::string& shape = arg(1);
        Rgb c = colour(arg(2));
        cairo_save(cr);
        unitBox(cr, w, h);
        if (shape == "star") {
            starPath(cr, 50, 50, 48, 20);
            set(cr, c);
            cairo_fill(cr);
        } else if (shape == "leaf") {
            ellipse(cr, 50, 50, 40, 20, 0.6);
            set(cr, c);
            cairo_fill(cr);
        } else if (shape == "rock") {
            polygon(cr, {{10, 60}, {30, 12}, {80, 20}, {90, 70}, {40, 92}});
            fillEdge(cr, c, 3);
        } else if (shape == "drop") {
            symbol(cr, "drop", c);
        } else if (shape == "bubble") {
            circle(cr, 50, 50, 44);
            set(cr, c, 0.5);
            cairo_fill_preserve(cr);
            set(cr, kWhite);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        } else {  // spark, smoke
            // Takes in shape names that no branch above knows, as well as spark and smoke: a soft
            // glow, a little weaker for smoke.
            glowSpot(cr, 50, 50, 50, c, shape == "smoke" ? 0.7 : 1.0);
        }
        cairo_restore(cr);
    } else {
        // Kinds that no branch knows become a light grey box, so an unknown look still gives a
        // picture of the right size.
        roundRect(cr, 0, 0, w, h, 6);
        set(cr, {0.8, 0.8, 0.8});
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Painter::drawGlyphStrip(cairo_t* cr, const std::string& glyphs, double cellW, double cellH,
                             const std::string& col, bool fill) {
    Rgb c = colour(col);
    // Without fill, each glyph is centred in its cell and shrinks just when it is wider than 90
    // percent of it. Both ways take the string byte by byte, so a glyph has to be a single-byte
    // character.
    if (!fill) {
        for (size_t i = 0; i < glyphs.size(); ++i) {
            std::string g(1, glyphs[i]);
            text(cr, g, cellW * (i + 0.5), cellH * 0.5, cellH * 0.86, c, cellW * 0.9, darker(c, 0.7));
        }
        return;
    }
    // Digits as tall as the cell and stretched to its width, so that a number
    // written without a margin reads as one word.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Measures a "0" at size 100 to learn the ink's share of the font size. If it were 74 high and
    // the cell 44, the size would be 44 * 0.94 / (0.74 + 0.14) = 47: ink of 34.8 plus outline of
    // 6.6 makes 41.4, which is 94 percent of the cell.
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "0", &e);
    // The outline adds 0.14 of the size around the ink.
    const double size = cellH * 0.94 / (e.height / 100 + 0.14);
    // The same sum for the width gives the stretch. The lower bound of 1 means that digits are
    // widened but not squeezed; in a narrow cell text() makes them smaller instead.
    const double stretch = std::max(1.0, cellW * 0.94 / (size * (e.width / 100 + 0.14)));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        std::string g(1, glyphs[i]);
        cairo_save(cr);
        cairo_translate(cr, cellW * (i + 0.5), cellH * 0.5);
        cairo_scale(cr, stretch, 1);
        // The limit is divided by the stretch because text() measures before the scale takes
        // effect: multiplied again, it comes to 94 percent of the cell.
        text(cr, g, 0, 0, size, c, cellW * 0.94 / stretch, darker(c, 0.7));
        cairo_restore(cr);
    }
}

void Painter::drawMap(cairo_t* cr, int quarter, const std::vector<std::pair<int, int>>& nodes) {
    // The size of the whole map. Each call draws all of it, shifted so that the wanted quarter
    // lies on the surface, and what falls outside is cut off. Roads, trees and shores therefore
    // meet at the seams, provided that the four calls get the same nodes.
    const double W = 1152, H = 1704;
    // Quarters: 1 upper left, 2 upper right, 3 lower left, 4 lower right.
    double ox = (quarter == 2 || quarter == 4) ? W / 2 : 0;
    double oy = (quarter == 3 || quarter == 4) ? H / 2 : 0;
    cairo_save(cr);
    cairo_translate(cr, -ox, -oy);
    cairo_rectangle(cr, 0, 0, W, H);
    set(cr, {0.3, 0.62, 0.92});
    cairo_fill(cr);
    // Sand and grass of the isle.
    for (int pass = 0; pass < 2; ++pass) {
        // One outline drawn twice, the sand with an inset of 60 and the grass with 100, which
        // leaves a beach of uneven width around the green.
        double inset = pass == 0 ? 60 : 100;
        cairo_move_to(cr, W / 2, inset);
        cairo_curve_to(cr, W - inset, inset + 40, W - inset * 0.5, H * 0.4, W - inset, H * 0.6);
        cairo_curve_to(cr, W - inset * 1.5, H - inset, W * 0.6, H - inset * 0.6, W / 2, H - inset);
        cairo_curve_to(cr, inset * 2, H - inset, inset * 0.6, H * 0.7, inset, H * 0.45);
        cairo_curve_to(cr, inset * 1.2, H * 0.2, W * 0.25, inset * 0.8, W / 2, inset);
        cairo_close_path(cr);
        set(cr, pass == 0 ? Rgb{0.97, 0.88, 0.6} : Rgb{0.5, 0.8, 0.38});
        cairo_fill(cr);
    }
    // Trees scattered by a fixed sequence.
    unsigned seed = 12345;
    // A small generator of its own instead of rand(), so the trees do not depend on the platform
    // or on earlier calls. Unsigned overflow wraps by the language's rules. Fifteen bits divided
    // by 32767 give a value from 0 to 1, both included.
    auto rnd = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 16) & 0x7fff) / 32767.0;
    };
    for (int i = 0; i < 60; ++i) {
        // Two draws per tree, x first, giving x from 160 to 992 and y from 180 to 1524. They
        // happen before the distance check, so a skipped tree does not move the ones after it.
        // Another draw added to this loop would shift them all, and the quarters would have to be
        // drawn again together.
        double x = 160 + rnd() * (W - 320), y = 180 + rnd() * (H - 360);
        bool nearNode = false;
        for (auto [nx, ny] : nodes) {
            // Turns a node's map place into image pixels: half the scale, an offset, and y turned
            // over. A node at 280, 413 lands at 428, 1071.5. The road below uses the same sum, so
            // the two must change together.
            double px = nx * 0.5 + 288, py = H - (ny * 0.5 + 426);
            // Leaves out trees with their place less than 80 pixels from a node, so that they do
            // not hide it.
            if (std::hypot(px - x, py - y) < 80) nearNode = true;
        }
        if (nearNode) continue;
        roundRect(cr, x - 5, y, 10, 22, 3);
        set(cr, {0.5, 0.33, 0.2});
        cairo_fill(cr);
        circle(cr, x, y - 6, 20);
        fillEdge(cr, {0.25, 0.6, 0.3}, 3);
    }
    // The road through the level nodes (map y grows upwards, image y downwards).
    set(cr, {0.98, 0.93, 0.75});
    cairo_set_line_width(cr, 26);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The road begins at a fixed point, visits the nodes in the order given and ends at another
    // fixed point, 738, 569.5 in pixels. The list must therefore be in route order; an empty one
    // gives a straight road between the two ends.
    cairo_move_to(cr, 280 * 0.5 + 288, H - (413 * 0.5 + 426));
    for (auto [nx, ny] : nodes) cairo_line_to(cr, nx * 0.5 + 288, H - (ny * 0.5 + 426));
    cairo_line_to(cr, 900 * 0.5 + 288, H - (1417 * 0.5 + 426));
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace vex
