/*
 * Parses and carries out single script lines. run() splits a line into words, looks the first one
 * up in a shared table, checks the argument count against the row and calls its handler, which
 * drives the AppRunner or the Director directly. Handlers index into the words without checking,
 * so the counts in a row must match what its handler reads. A failing handler returns false and
 * leaves the reason in why. The help text is generated from the same rows.
 */
#include "engine/core/runner/ScriptCommandTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/base/DeviceClock.h"
#include "engine/core/runner/AppRunner.h"
#include "engine/core/runner/Arguments.h"
#include "engine/core/runner/PngWriter.h"
#include "engine/core/runner/SceneDump.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Node.h"
#include "engine/render/Renderer.h"

namespace vex {

namespace {

constexpr float kDefaultDragSeconds = 0.25f;

// Precondition: index lies within line.words, which the row's minArgs guarantees or, for optional
// arguments, the caller tests first. On failure why is filled in, so callers can return false at
// once.
bool number(const ScriptLine& line, size_t index, double& out, std::string& why) {
    if (!Arguments::toDouble(line.words[index], out)) {
        why = "not a number: '" + line.words[index] + "'";
        return false;
    }
    return true;
}

// Only the centre point of the box is passed on; the touch itself is not tied to the node.
void tapNode(AppRunner& runner, Node* node) {
    Rect box = node->getWorldBoundingBox();
    runner.tapAt(box.getMidX(), box.getMidY());
}

bool wait(AppRunner& runner, const ScriptLine& line, std::string& why) {
    double seconds = 0;
    if (!number(line, 1, seconds, why)) return false;
    if (seconds < 0 || seconds > 1e6) {
        why = "wait wants 0 to 1000000 seconds";
        return false;
    }
    // Part of a frame counts as a whole one: 0.51 s is 30.6 frames and runs 31. The small
    // subtraction stops a product that lands a hair above a whole number from costing an extra
    // frame, so 0.5 s stays at 30 and 0 s runs none.
    runner.runFrames(static_cast<uint64_t>(std::ceil(seconds * 60.0 - 1e-6)));
    return true;
}

bool frames(AppRunner& runner, const ScriptLine& line, std::string& why) {
    uint64_t n = 0;
    // The upper bound also turns down a mistyped huge count that would keep the script busy
    // practically forever.
    if (!Arguments::toUnsigned(line.words[1], n) || n > 100000000ull) {
        why = "frames wants a whole number, not '" + line.words[1] + "'";
        return false;
    }
    runner.runFrames(n);
    return true;
}

bool tap(AppRunner& runner, const ScriptLine& line, std::string& why) {
    double x = 0, y = 0;
    if (!number(line, 1, x, why) || !number(line, 2, y, why)) return false;
    runner.tapAt(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// Plays a straight-line drag with touch id 0, spread over real frames so that actions and
// schedules advance while the finger is down. All arguments are checked before the touch begins,
// so a bad line never leaves a touch hanging.
bool drag(AppRunner& runner, const ScriptLine& line, std::string& why) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, seconds = kDefaultDragSeconds;
    if (!number(line, 1, x1, why) || !number(line, 2, y1, why) || !number(line, 3, x2, why) ||
        !number(line, 4, y2, why))
        return false;
    // The duration is optional; without it the default set above stays in force.
    if (line.argCount() == 5 && !number(line, 5, seconds, why)) return false;
    if (seconds < 0 || seconds > 3600) {
        why = "drag wants 0 to 3600 seconds";
        return false;
    }
    Director* director = Director::getInstance();
    // The default 0.25 s gives 15 steps. A duration of 0 still gets one step, so there is at least
    // one move between the begin and the end.
    uint64_t steps = std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(seconds * 60.0)));
    director->handleTouch(Director::TouchPhase::Began, 0, Vec2(float(x1), float(y1)));
    for (uint64_t k = 1; k <= steps; ++k) {
        // The frame runs before the move, so a frame passes between the touch down and the first
        // move. With 4 steps from x = 0 to x = 100 the moves go to 25, 50, 75 and 100; at k ==
        // steps the factor is exactly 1. The end follows the last move without another frame.
        runner.runFrames(1);
        double f = static_cast<double>(k) / steps;
        director->handleTouch(Director::TouchPhase::Moved, 0,
                              Vec2(float(x1 + (x2 - x1) * f), float(y1 + (y2 - y1) * f)));
    }
    director->handleTouch(Director::TouchPhase::Ended, 0, Vec2(float(x2), float(y2)));
    return true;
}

bool tapTag(AppRunner& runner, const ScriptLine& line, std::string& why) {
    long long tag = 0;
    // The range is tested before the cast to int below, so 5000000000 is refused rather than
    // wrapped into some other tag.
    if (!Arguments::toInt(line.words[1], tag) || tag < INT32_MIN || tag > INT32_MAX) {
        why = "not a tag: '" + line.words[1] + "'";
        return false;
    }
    Node* node = runner.findTopNodeByTag(static_cast<int>(tag));
    if (!node) {
        why = "no visible node with tag " + line.words[1];
        return false;
    }
    tapNode(runner, node);
    return true;
}

bool tapText(AppRunner& runner, const ScriptLine& line, std::string& why) {
    std::string text = line.rest;
    // Works on the rest of the line, not on the words, so blanks inside the text survive. One
    // outer pair of quotes is dropped; the size test keeps a lone quote character from being taken
    // for both ends of a pair.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    // Tested after the stripping, because a pair of quotes with nothing between them becomes empty
    // only there.
    if (text.empty()) {
        why = "usage: tap_text TEXT";
        return false;
    }
    Node* node = runner.findTopNodeByText(text);
    if (!node) {
        why = "no visible label with text '" + text + "'";
        return false;
    }
    tapNode(runner, node);
    return true;
}

bool typeText(AppRunner&, const ScriptLine& line, std::string& why) {
    std::string text = line.rest;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    // Succeeds whenever a box has the focus, even while event dispatch is off and the text is
    // dropped. Unlike tap_text, a quoted empty string is passed on.
    if (!Director::getInstance()->handleTextInput(text)) {
        why = "no text box has the focus";
        return false;
    }
    return true;
}

bool screenshot(AppRunner&, const ScriptLine& line, std::string& why) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || renderer->isHeadless()) {
        why = "screenshot needs a real renderer (not with --headless)";
        return false;
    }
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (!renderer->readPixels(width, height, rgba)) {
        why = "the frame could not be read";
        return false;
    }
    if (!PngWriter::write(line.words[1], width, height, rgba)) {
        why = "cannot write " + line.words[1];
        return false;
    }
    return true;
}

// The rows the table starts with, in the order the help lists them. The two numbers in each row
// are the least and the greatest argument count. The commands for free text use kAnyCount because
// their text may contain any number of words.
std::vector<ScriptCommandTable::Row> builtIn() {
    using Row = ScriptCommandTable::Row;
    return {
        Row{"wait", "SECONDS", "runs the frames of SECONDS of game time (60 a second)", 1, 1, wait},
        Row{"frames", "N", "runs N frames", 1, 1, frames},
        Row{"tap", "X Y", "touches down at X Y (design points, origin bottom left), one frame, lifts", 2, 2, tap},
        Row{"drag", "X1 Y1 X2 Y2 [SECONDS]", "touches down, moves once a frame (default 0.25 s), lifts", 4, 5, drag},
        Row{"tap_tag", "TAG", "taps the middle of the top-most visible node with that tag", 1, 1, tapTag},
        Row{"tap_text", "TEXT", "taps the top-most visible label showing exactly TEXT (quotes optional)", 1,
            ScriptCommandTable::kAnyCount, tapText},
        Row{"text", "STRING", "types STRING into the focused text box (quotes keep blanks at its ends)", 1,
            ScriptCommandTable::kAnyCount, typeText},
        Row{"back", "", "presses and releases the back key", 0, 0,
            [](AppRunner&, const ScriptLine&, std::string&) {
                // Press and release are dispatched back to back, with no frame in between.
                Director::getInstance()->handleBackKey(true);
                Director::getInstance()->handleBackKey(false);
                return true;
            }},
        Row{"background", "", "sends the app to the background", 0, 0,
            [](AppRunner&, const ScriptLine&, std::string&) {
                Director::getInstance()->handleAppEvent("event_come_to_background");
                return true;
            }},
        Row{"foreground", "", "brings the app back to the foreground", 0, 0,
            [](AppRunner&, const ScriptLine&, std::string&) {
                Director::getInstance()->handleAppEvent("event_come_to_foreground");
                return true;
            }},
        Row{"clock", "SECONDS", "moves the device clock on by SECONDS (game time stays)", 1, 1,
            [](AppRunner&, const ScriptLine& line, std::string& why) {
                double seconds = 0;
                if (!number(line, 1, seconds, why)) return false;
                DeviceClock::getInstance().advance(seconds);
                return true;
            }},
        Row{"dump", "FILE", "writes the scene dump (JSON) to FILE", 1, 1,
            [](AppRunner&, const ScriptLine& line, std::string& why) {
                return SceneDump::writeToFile(line.words[1], &why);
            }},
        Row{"screenshot", "FILE", "writes the last frame as a PNG (not with --headless)", 1, 1, screenshot},
        Row{"quit", "", "ends the script (exit 0); later lines are not read", 0, 0,
            [](AppRunner& runner, const ScriptLine&, std::string&) {
                runner.requestQuit();
                return true;
            }},
    };
}

}  // namespace

// Filled on first use, so add() works at any time, even during static initialization, and still
// finds the built-in rows to replace.
std::vector<ScriptCommandTable::Row>& ScriptCommandTable::table() {
    static std::vector<Row> rows = builtIn();
    return rows;
}

const std::vector<ScriptCommandTable::Row>& ScriptCommandTable::rows() { return table(); }

// A replaced command keeps its place in the help, while a new one goes to the end. Either way a
// Row pointer obtained earlier from find() can no longer be relied on: the row may be overwritten,
// or the vector may move its storage as it grows.
void ScriptCommandTable::add(Row row) {
    for (Row& r : table()) {
        if (r.name == row.name) {
            r = std::move(row);
            return;
        }
    }
    table().push_back(std::move(row));
}

// The result points into the table and is null for an unknown name. Don't hold it across a call to
// add().
const ScriptCommandTable::Row* ScriptCommandTable::find(const std::string& name) {
    for (const Row& r : table())
        if (r.name == name) return &r;
    return nullptr;
}

bool ScriptCommandTable::run(AppRunner& runner, const std::string& text, std::string& why) {
    ScriptLine line;
    line.words = Arguments::words(text);
    // A blank line is a successful no-op. The check also protects words[0] below and argCount(),
    // which would wrap around on an empty list.
    if (line.words.empty()) return true;
    const std::string& name = line.words[0];
    // Cuts the text just behind the command word, so "tap_text  Play now" leaves "Play now".
    line.rest = Arguments::trim(text.substr(text.find(name) + name.size()));
    const Row* row = find(name);
    if (!row) {
        why = "unknown command '" + name + "'";
        return false;
    }
    // With kAnyCount as the maximum the second test can't be true, so only the minimum applies.
    if (line.argCount() < row->minArgs || line.argCount() > row->maxArgs) {
        why = "usage: " + row->name + (row->arguments.empty() ? "" : " " + row->arguments);
        return false;
    }
    Handler handler = row->handler;  // a handler may add rows
    return handler(runner, line, why);
}

std::string ScriptCommandTable::helpText() {
    std::string out;
    for (const Row& r : table()) {
        std::string head = "  " + r.name;
        if (!r.arguments.empty()) head += " " + r.arguments;
        // Short heads are padded so that the help starts in one column: "  tap X Y" has 9
        // characters and gets 17 blanks. A head of 26 or more, such as the 28 of drag, gets two
        // blanks and pushes its help to the right.
        if (head.size() < 26) head.resize(26, ' ');
        else head += "  ";
        out += head + r.help + "\n";
    }
    return out;
}

}  // namespace vex
