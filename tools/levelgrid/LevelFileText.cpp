/*
 * Turns a layout into the exact text of its level file, and recovers from such a text how its cell
 * lists were broken into lines. Writing builds up from cells and pairs to whole lists, whose
 * breaks come from the layout's ListForm. Reading the forms does not parse JSON: it finds a list
 * by its key's line and counts item openings, so it depends on the very spacing the writer puts
 * out. Change the two together; a caller proves that they agree by writing the forms back and
 * calling firstDifference.
 */
#include "LevelFileText.h"

#include <algorithm>

#include "ListOrder.h"

namespace vex {

namespace {

std::string cellText(LevelCell c) {
    return "{\"x\": " + std::to_string(c.x) + ", \"y\": " + std::to_string(c.y) + "}";
}

std::string placedText(const LevelPlaced& p) {
    return "[{\"type\": " + std::to_string(p.type) + ", \"count\": " + std::to_string(p.count) + "}, " +
           cellText(p.cell) + "]";
}

// The index must be below ListOrder::count for the same list; it is not checked here.
std::string itemText(const LevelDefinition& d, LevelList list, size_t i) {
    switch (list) {
        case LevelList::stone: return cellText(d.stone[i]);
        case LevelList::obstruct: return placedText(d.obstruct[i]);
        case LevelList::ground: return placedText(d.ground[i]);
        case LevelList::fall: return cellText(d.fall[i]);
        case LevelList::connect: return "[" + cellText(d.connect[i].from) + ", " + cellText(d.connect[i].to) + "]";
        case LevelList::box: return cellText(d.box[i]);
    }
    return "";
}

// What starts one item of the list in a file's text.
std::string_view itemStart(LevelList list) {
    // A link or placed item is known by its bracket as well, so its second part is not counted:
    // [{"x": 1, "y": 2}, {"x": 3, "y": 4}] holds {"x" twice but [{"x" once.
    switch (list) {
        case LevelList::obstruct: case LevelList::ground: return "[{\"type\"";
        case LevelList::connect: return "[{\"x\"";
        default: return "{\"x\"";
    }
}

template <class T, class F>
std::string pairs(const std::vector<T>& items, F text) {
    // Scores 100 and 200 give [2, [100, 200]]; no items give [0, []].
    std::string out = "[" + std::to_string(items.size()) + ", [";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + text(items[i]);
    return out + "]]";
}

std::string pairText(int a, int b) { return "[" + std::to_string(a) + ", " + std::to_string(b) + "]"; }

std::string listText(const LevelLayout& layout, LevelList list) {
    const LevelDefinition& d = layout.level;
    const ListForm& form = layout.form(list);
    size_t n = ListOrder::count(d, list);
    std::string open = "[" + std::to_string(n) + ", [";
    if (n == 0) return open + "]]";
    // Without a block, later lines align under the first item. The 6 is two spaces, two quotes, a
    // colon and a space: "stone" with 12 items opens with "[12, [", so the indent is 5 + 6 + 6 =
    // 17.
    std::string indent = form.block ? std::string(4, ' ')
                                    : std::string(ListOrder::key(list).size() + 6 + open.size(), ' ');
    std::string out = open + (form.block ? "\n" + indent : "");
    std::vector<int> lines = form.lines.empty() ? std::vector<int>{static_cast<int>(n)} : form.lines;
    // Items beyond the lines' sum go on one more line, so none is lost.
    size_t i = 0;
    // Seven items with lines {3, 3} come out as 3, 3 and 1. The test on i in the inner loop ends
    // the list early when the lines add up to more than n.
    for (size_t l = 0; i < n; ++l) {
        if (l) out += ",\n" + indent;
        int most = l < lines.size() ? lines[l] : static_cast<int>(n - i);
        for (int k = 0; k < most && i < n; ++k, ++i) out += (k ? ", " : "") + itemText(d, list, i);
    }
    return out + "]]";
}

}  // namespace

std::string LevelFileText::write(const LevelLayout& layout) {
    const LevelDefinition& d = layout.level;
    std::string out = "{\n";
    out += "  \"width\": " + std::to_string(d.width) + ",\n";
    out += "  \"height\": " + std::to_string(d.height) + ",\n";
    out += "  \"mode\": " + std::to_string(d.mode) + ",\n";
    out += "  \"move\": " + std::to_string(d.move) + ",\n";
    out += "  \"target\": " + pairs(d.target, [](const LevelTarget& t) { return pairText(t.code, t.count); }) + ",\n";
    out += "  \"starScore\": " + pairs(d.starScore, [](int s) { return std::to_string(s); }) + ",\n";
    out += "  \"fallTypeAndProp\": " +
           pairs(d.fallTypeAndProp, [](const LevelSpawn& s) { return pairText(s.code, s.percent); }) + ",\n";
    for (LevelList list : LevelLayout::LISTS) {
        out += "  \"" + std::string(ListOrder::key(list)) + "\": " + listText(layout, list);
        // The comma depends on box standing last in LISTS, whose order is also the key order of
        // the file.
        out += list == LevelList::box ? "\n" : ",\n";
    }
    return out + "}\n";
}

LevelLayout LevelFileText::readForms(std::string_view text, const LevelDefinition& level) {
    LevelLayout layout;
    layout.level = level;
    for (LevelList list : LevelLayout::LISTS) {
        // The line break and the two spaces tie the match to a key at the start of its own line. A
        // list not found keeps a plain ListForm: one line, no block.
        std::string head = "\n  \"" + std::string(ListOrder::key(list)) + "\": [";
        size_t begin = text.find(head);
        if (begin == std::string_view::npos) continue;
        // The list runs to the next key or the closing brace, whichever is nearer. npos is the
        // largest size_t, so min passes over a search that found nothing.
        size_t end = std::min(text.find("\n  \"", begin + 1), text.find("\n}", begin + 1));
        std::string_view part = text.substr(begin + 1, end == std::string_view::npos ? end : end - begin - 1);
        ListForm form;
        bool first = true;
        while (!part.empty()) {
            size_t nl = part.find('\n');
            std::string_view line = part.substr(0, nl);
            int items = 0;
            for (size_t at = line.find(itemStart(list)); at != std::string_view::npos;
                 at = line.find(itemStart(list), at + 1))
                ++items;
            // An opening line without items means a block, but only if another line follows: an
            // empty list is the single line [0, []] and stays without one.
            if (first && items == 0 && nl != std::string_view::npos) form.block = true;
            if (items > 0) form.lines.push_back(items);
            first = false;
            part = nl == std::string_view::npos ? std::string_view() : part.substr(nl + 1);
        }
        // One line is stored as an empty vector, the same way ListOrder stores it, so that equal
        // forms compare equal.
        if (form.lines.size() == 1) form.lines.clear();
        layout.form(list) = form;
    }
    return layout;
}

int LevelFileText::firstDifference(std::string_view a, std::string_view b) {
    if (a == b) return 0;
    size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return 1 + static_cast<int>(std::count(a.begin(), a.begin() + static_cast<long>(i), '\n'));
}

}  // namespace vex
