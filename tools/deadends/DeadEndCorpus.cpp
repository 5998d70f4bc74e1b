/*
 * Converts between the text of a corpus and its list of entries. Reading walks the text line by
 * line, collects the lines under a header into one string, and hands that string to LayoutReader
 * once the next header or the end of the text shows that the layout is complete. Writing puts out
 * the same header form and leaves each layout to LayoutWriter, so the two directions must change
 * together.
 */
#include "DeadEndCorpus.h"

#include <sstream>

#include "LayoutReader.h"
#include "LayoutWriter.h"

namespace vex {

namespace {
constexpr std::string_view OPEN = "=== ";

// Takes the words after the name. "dead" must stand alone, while "move" needs two or three cells.
// Words are split at blanks, so a cell such as "(3,4)" may hold none inside.
bool readAnswer(std::istringstream& words, DeadEndEntry& e) {
    std::string kind;
    if (!(words >> kind)) return false;
    if (kind == "dead") {
        e.dead = true;
        std::string extra;
        return !(words >> extra);
    }
    if (kind != "move") return false;
    e.dead = false;
    std::string cell;
    while (words >> cell) {
        LevelCell c;
        char tail = 0;
        if (std::sscanf(cell.c_str(), "(%d,%d%c", &c.x, &c.y, &tail) != 3 || tail != ')') return false;
        e.move.push_back(c);
    }
    return e.move.size() == 2 || e.move.size() == 3;
}
}  // namespace

DeadEndCorpus::Result DeadEndCorpus::read(std::string_view text) {
    Result r;
    std::string layout;
    int layoutLine = 0;
    // Parses the layout gathered for the last entry. On the first header there is no entry yet, so
    // it has nothing to do and reports success.
    auto finish = [&]() -> bool {
        if (r.entries.empty()) return true;
        LayoutReader::Result l = LayoutReader::read(layout);
        if (!l.ok()) {
            LayoutError e = l.error;
            e.line = e.line ? e.line + layoutLine : 0;
            r.error = e.message("entry " + r.entries.back().name);
            return false;
        }
        r.entries.back().level = l.layout->level;
        return true;
    };
    int n = 0;
    size_t at = 0;
    while (at < text.size()) {
        // Without a final newline find gives npos, which min cuts to the text's end; the step past
        // it then ends the loop.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++n;
        if (line.substr(0, OPEN.size()) != OPEN) {
            if (r.entries.empty()) {
                if (!line.empty() && line[0] != '#') {
                    r.error = "line " + std::to_string(n) + ": expected \"=== <name> dead|move ...\"";
                    return r;
                }
                continue;
            }
            layout += line;
            layout += '\n';
            continue;
        }
        // Must come before the push below, as finish fills in the entry at the back of the list.
        if (!finish()) return r;
        DeadEndEntry e;
        std::istringstream words{std::string(line.substr(OPEN.size()))};
        if (!(words >> e.name) || !readAnswer(words, e)) {
            r.error = "line " + std::to_string(n) + ": expected \"=== <name> dead\" or \"=== <name> move (x,y) (x,y) [(x,y)]\"";
            return r;
        }
        r.entries.push_back(std::move(e));
        layout.clear();
        layoutLine = n;
    }
    if (!finish()) return r;
    if (r.entries.empty()) r.error = "no entries";
    return r;
}

std::string DeadEndCorpus::write(const std::vector<DeadEndEntry>& entries, const std::string& comment) {
    std::string out = comment;
    for (const DeadEndEntry& e : entries) {
        out += std::string(OPEN) + e.name;
        if (e.dead) {
            out += " dead";
        } else {
            out += " move";
            for (LevelCell c : e.move) out += " " + LayoutWriter::cellName(c);
        }
        out += "\n";
        LevelLayout layout;
        layout.level = e.level;
        LayoutWriter::Result w = LayoutWriter::write(layout);
        out += w.ok() ? w.text : "# cannot be written: " + w.error + "\n";
    }
    return out;
}

}  // namespace vex
