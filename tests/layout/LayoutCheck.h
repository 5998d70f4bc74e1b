#pragma once
// Layout faults of one screen, read from a scene dump: a visible label that
// runs past the button or panel it sits on, a label running partly under a
// control it is not part of, a control partly off the screen, two tappable
// controls that overlap, a round progress arc whose drawn rim leaves the
// screen or runs through a label, and on request a text drawn smaller than a
// given size. Only the screens the player can touch count: those above the
// last grey curtain, or every screen without one.
#include <cmath>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vex::test {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    static Box of(const nlohmann::json& node) {
        const nlohmann::json& b = node["box"];
        return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
    }
    bool empty() const { return w <= 0 || h <= 0; }
    double right() const { return x + w; }
    double top() const { return y + h; }
    // Inside `outer`, allowing `tx` across and `ty` up and down (negative: an inset).
    bool inside(const Box& outer, double tx, double ty) const {
        return x >= outer.x - tx && right() <= outer.right() + tx && y >= outer.y - ty && top() <= outer.top() + ty;
    }
    bool contains(double px, double py) const { return px >= x && px <= right() && py >= y && py <= top(); }
    // Both sides of the common part longer than `t`.
    bool overlaps(const Box& o, double t) const {
        return std::min(right(), o.right()) - std::max(x, o.x) > t && std::min(top(), o.top()) - std::max(y, o.y) > t;
    }
    Box united(const Box& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        const double l = std::min(x, o.x), b = std::min(y, o.y);
        return {l, b, std::max(right(), o.right()) - l, std::max(top(), o.top()) - b};
    }
    std::string text() const {
        std::ostringstream s;
        s << "[" << x << ", " << y << ", " << w << ", " << h << "]";
        return s.str();
    }
};

class LayoutCheck {
public:
    // Slack for rounding and anti-aliased edges, in points.
    static constexpr double SLACK = 1.0;
    // A label keeps this far from its button's ends.
    static constexpr double BUTTON_MARGIN = 2.0;

    // The faults of a dump, one line each. Controls may overlap by up to
    // `stacked` points where a screen stacks them so on purpose; with
    // `minText`, a label whose drawn font size (the dump's "fontSize", in
    // points) is below it is a fault.
    static std::vector<std::string> faults(const nlohmann::json& dump, double stacked = 0, double minText = 0) {
        LayoutCheck check(dump, stacked, minText);
        return check._faults;
    }

private:
    struct Control {
        const nlohmann::json* node;
        Box box;
        int scroller;  // the scrolling container it moves with; 0 for none
        size_t firstPanel = 0;  // a control's own pictures start here in _panels
        const nlohmann::json* owner = nullptr;  // a label's control, if it lies in one
    };

    LayoutCheck(const nlohmann::json& dump, double stacked, double minText) : _minText(minText) {
        const nlohmann::json& scene = dump["scene"];
        if (!scene.is_object()) {
            _faults.push_back("no scene");
            return;
        }
        _screen = Box::of(scene);
        std::vector<const nlohmann::json*> roots;
        for (const nlohmann::json& child : scene["children"]) {
            if (!shown(child)) continue;
            const std::string type = child.value("type", "");
            if (type == "layerGrey") roots.clear();
            else if (type != "BaseLayer" && type != "InVisibleLayer") roots.push_back(&child);
        }
        for (const nlohmann::json* root : roots) walk(*root, nullptr, 0);
        for (const nlohmann::json* arc : _arcs) checkArc(*arc);
        // A caption laid over a control lies within it; one that runs partly
        // under it is hidden or mistaken for part of it.
        for (const Control& l : _labels)
            for (const Control& c : _controls)
                if (l.owner != c.node && l.scroller == c.scroller && l.box.overlaps(c.box, SLACK) &&
                    !l.box.inside(c.box, SLACK, SLACK))
                    _faults.push_back("label under a control: " + name(*l.node) + " " + l.box.text() + " and " +
                                      name(*c.node) + " " + c.box.text());
        for (size_t i = 0; i < _controls.size(); ++i)
            for (size_t j = i + 1; j < _controls.size(); ++j) {
                const Control& a = _controls[i];
                const Control& b = _controls[j];
                if (a.scroller == b.scroller && a.box.overlaps(b.box, SLACK + stacked))
                    _faults.push_back("controls overlap: " + name(*a.node) + " " + a.box.text() + " and " +
                                      name(*b.node) + " " + b.box.text());
            }
    }

    static bool shown(const nlohmann::json& n) {
        return n.value("visible", false) && n.value("opacity", 0) > 0;
    }
    static bool isLabel(const std::string& type) {
        static const std::set<std::string> kinds = {"MyLabel", "Label", "LabelAtlas", "LabelTTF", "LabelBMFont"};
        return kinds.count(type) > 0;
    }
    static bool isControl(const std::string& type) {
        static const std::set<std::string> kinds = {"NodeButton", "MyButton",  "Button",     "LevelSprite",
                                                    "toolSprite", "EditBox",   "bottleSprite"};
        return kinds.count(type) > 0;
    }
    static bool isScroller(const std::string& type) {
        static const std::set<std::string> kinds = {"ClippingNode", "layerMap", "ScrollBar", "ScrollView"};
        return kinds.count(type) > 0;
    }
    static bool isPanel(const nlohmann::json& n) {
        const std::string type = n.value("type", "");
        return (type == "Sprite" || type == "Scale9Sprite") && n.contains("image");
    }
    static std::string name(const nlohmann::json& n) {
        std::string s = n.value("type", "?") + " " + std::to_string(n.value("tag", -1));
        if (n.contains("text")) s += " \"" + n["text"].get<std::string>() + "\"";
        return s;
    }
    static bool blank(const std::string& s) { return s.find_first_not_of(" \t\n") == std::string::npos; }

    // A control's touch area: its box, or for a bare node the pictures it shows.
    static Box controlBox(const nlohmann::json& n) {
        Box box = Box::of(n);
        if (!box.empty()) return box;
        for (const nlohmann::json& c : n["children"])
            if (shown(c) && isPanel(c)) box = box.united(Box::of(c));
        return box;
    }

    void walk(const nlohmann::json& n, const Control* button, int scroller) {
        if (!shown(n)) return;
        const std::string type = n.value("type", "");
        const Box box = Box::of(n);
        if (isLabel(type) && !box.empty() && !blank(n.value("text", ""))) {
            checkLabel(n, box, button);
            _labels.push_back({&n, box, scroller, 0, button ? button->node : nullptr});
            if (_minText > 0 && n.contains("fontSize") && n["fontSize"].get<double>() < _minText - 0.005)
                _faults.push_back("text too small: " + name(n) + " at " + std::to_string(n["fontSize"].get<double>()) +
                                  " points");
        }
        if (n.contains("arc")) _arcs.push_back(&n);
        const Control* inner = button;
        Control self{&n, controlBox(n), scroller, _panels.size()};
        if (isControl(type) && !button && !self.box.empty()) {
            _controls.push_back(self);
            inner = &self;
            if (!scroller && !self.box.inside(_screen, SLACK, SLACK) && self.box.overlaps(_screen, 0))
                _faults.push_back("partly off the screen: " + name(n) + " " + self.box.text());
        }
        if (isPanel(n) && !box.empty()) _panels.push_back({&n, box, 0});
        const int within = isScroller(type) ? ++_scrollers : scroller;
        for (const nlohmann::json& c : n["children"]) walk(c, inner, within);
    }

    void checkLabel(const nlohmann::json& n, const Box& box, const Control* button) {
        // The panel under the label: the smallest picture drawn before it that
        // holds its middle and could hold it, else the smallest holding its
        // middle. Inside a button only the button and its own pictures count,
        // and the text keeps clear of a pressable button's round ends.
        const double cx = box.x + box.w / 2, cy = box.y + box.h / 2;
        const Control* fits = nullptr;
        const Control* under = nullptr;
        auto area = [](const Control* c) { return c->box.w * c->box.h; };
        std::vector<Control> candidates;
        if (button) {
            candidates.push_back(*button);
            for (size_t i = button->firstPanel; i < _panels.size(); ++i) candidates.push_back(_panels[i]);
        }
        const std::vector<Control>& panels = button ? candidates : _panels;
        for (const Control& p : panels) {
            if (!p.box.contains(cx, cy)) continue;
            if (!under || area(&p) < area(under)) under = &p;
            if (p.box.w >= box.w && p.box.h >= box.h && (!fits || area(&p) < area(fits))) fits = &p;
        }
        const Control* panel = fits ? fits : under;
        const Box holder = panel ? panel->box : _screen;
        if (button) {
            const std::string kind = button->node->value("type", "");
            const double margin = kind == "NodeButton" || kind == "MyButton" || kind == "Button" ? -BUTTON_MARGIN : SLACK;
            if (!box.inside(holder, margin, SLACK))
                _faults.push_back("label past its button: " + name(n) + " " + box.text() + " on " +
                                  name(*panel->node) + " " + holder.text() + " of " + name(*button->node));
            return;
        }
        if (!box.inside(holder, SLACK, SLACK))
            _faults.push_back("label past its panel: " + name(n) + " " + box.text() + " on " +
                              (panel ? name(*panel->node) + " " + panel->node->value("image", "") : "the screen") +
                              " " + holder.text());
    }

    // The rim of a ring picture: its drawn band lies this far out, in radii.
    static constexpr double RIM = 0.96;

    void checkArc(const nlohmann::json& n) {
        const nlohmann::json& arc = n["arc"];
        const double cx = arc["centre"][0].get<double>(), cy = arc["centre"][1].get<double>();
        const double r = arc["radius"].get<double>() * RIM;
        const double start = arc["start"].get<double>(), sweep = arc["sweep"].get<double>();
        constexpr int STEPS = 72;
        constexpr double PI = 3.14159265358979;
        bool off = false;
        std::set<const nlohmann::json*> crossed;
        for (int i = 0; i <= STEPS && std::abs(sweep) > 0; ++i) {
            const double a = (start + sweep * i / STEPS) * PI / 180;
            const double x = cx + r * std::sin(a), y = cy + r * std::cos(a);
            if (!Box{x, y, 0, 0}.inside(_screen, SLACK, SLACK)) off = true;
            for (const Control& l : _labels)
                if (l.box.contains(x, y)) crossed.insert(l.node);
        }
        if (off) _faults.push_back("arc off the screen: " + name(n) + " " + arc.dump());
        for (const nlohmann::json* l : crossed)
            _faults.push_back("arc through a label: " + name(n) + " " + arc.dump() + " and " + name(*l));
    }

    Box _screen;
    double _minText = 0;
    std::vector<Control> _labels;
    std::vector<const nlohmann::json*> _arcs;
    std::vector<Control> _controls;
    std::vector<Control> _panels;
    std::vector<std::string> _faults;
    int _scrollers = 0;
};

}  // namespace vex::test
