/*
 * Parses level JSON through the library's event interface, so that limits on list length and depth
 * apply while the value is being built. LevelSax keeps a stack of open lists and records; each
 * event places its value in the innermost one, and a handler that returns false ends the parse.
 * Problems go to the caller's vector, and a stopped parse yields a discarded value.
 */
#include "app/MyTool/LevelJson.h"

#include <set>
#include <utility>

namespace vex {

namespace {

using json = nlohmann::json;

// Builds the value while it is read, one open list or record per frame.
class LevelSax : public nlohmann::json_sax<json> {
public:
    LevelSax(std::string_view text, std::size_t maxItems, std::vector<LevelProblem>& problems)
        : _text(text), _maxItems(maxItems), _problems(problems) {}

    json root = json(json::value_t::discarded);

    bool null() override { return add(nullptr); }
    bool boolean(bool v) override { return add(v); }
    bool number_integer(number_integer_t v) override { return add(v); }
    bool number_unsigned(number_unsigned_t v) override { return add(v); }
    bool number_float(number_float_t v, const string_t&) override { return add(v); }
    bool string(string_t& v) override { return add(std::move(v)); }
    bool binary(binary_t&) override { return add(nullptr); }  // JSON text holds none

    bool start_object(std::size_t) override { return open(json::object(), false); }
    bool start_array(std::size_t) override { return open(json::array(), true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& k) override {
        Frame& f = _frames.back();
        // The insert must run first, as it also records new keys. Repeats are reported up to
        // MAX_DUPLICATES, and reading goes on, with the later value replacing the earlier one.
        if (!f.keys.insert(k).second && _duplicates < MAX_DUPLICATES) {
            ++_duplicates;
            if (_frames.size() == 1)
                fail(LevelJson::excerpt(k), "key given twice");
            else
                fail(where(), "key \"" + LevelJson::excerpt(k) + "\" given twice");
        }
        f.key = std::move(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        // The library's text quotes the whole last token; keep only its reason.
        std::string reason = e.what();
        // Cuts the quoted token off the end, then the prefix up to the first colon with the
        // position, leaving the plain reason.
        if (auto cut = reason.find("; last read"); cut != std::string::npos) reason.resize(cut);
        if (auto colon = reason.find(": "); colon != std::string::npos) reason.erase(0, colon + 2);
        std::size_t at = position > 0 ? position - 1 : 0;
        // Starts the excerpt up to 16 bytes before the error: position 100 gives at 99 and from
        // 83.
        std::size_t from = at > 16 ? at - 16 : 0;
        std::string near = from < _text.size() ? LevelJson::excerpt(_text.substr(from)) : "";
        fail("file", "not JSON: " + reason + " near \"" + near + "\"");
        return false;
    }

private:
    static constexpr int MAX_DUPLICATES = 20;

    struct Frame {
        // Points into the parent's value. It stays valid because only the innermost frame receives
        // new values, so a parent list cannot grow and move its items while a child is open.
        json* value = nullptr;
        bool array = false;
        std::size_t items = 0;   // lists: items begun so far
        std::string key;         // records: the key being read
        std::set<std::string> keys;
    };

    void fail(std::string item, std::string text) {
        _problems.push_back({"format", std::move(item), std::move(text)});
    }

    // The list and item of the innermost frame: "stone", "obstruct item 3".
    std::string where() const {
        if (_frames.empty() || _frames[0].array) return "file";
        std::string name = LevelJson::excerpt(_frames[0].key);
        // The frames are the root record, the [count, [items]] pair, the items list and the item
        // itself. items == 2 means the pair's second part is being read.
        if (_frames.size() >= 4 && _frames[1].array && _frames[1].items == 2 && _frames[2].array)
            name += " item " + std::to_string(_frames[2].items);
        return name;
    }

    // Counts the new value in its list; false past the bound.
    bool count() {
        // The root value and values in records are not counted.
        if (_frames.empty() || !_frames.back().array) return true;
        // Counts before placing, so the item past the bound is never stored.
        if (++_frames.back().items <= _maxItems) return true;
        fail(where(), "has more than " + std::to_string(_maxItems) + " items");
        return false;
    }

    json* place(json v) {
        if (_frames.empty()) {
            root = std::move(v);
            return &root;
        }
        Frame& f = _frames.back();
        if (f.array) {
            f.value->push_back(std::move(v));
            return &f.value->back();
        }
        json& slot = (*f.value)[f.key];
        slot = std::move(v);
        return &slot;
    }

    template <typename V>
    bool add(V&& v) {
        if (!count()) return false;
        place(json(std::forward<V>(v)));
        return true;
    }

    bool open(json v, bool array) {
        // The checks come before place, and place before the push, because place takes the last
        // frame as the parent of the new value.
        if (!count()) return false;
        if (_frames.size() >= LevelJson::MAX_DEPTH) {
            fail("file", "nests deeper than " + std::to_string(LevelJson::MAX_DEPTH) + " lists and records");
            return false;
        }
        json* at = place(std::move(v));
        _frames.push_back({at, array, 0, {}, {}});
        return true;
    }

    bool close() {
        _frames.pop_back();
        return true;
    }

    std::string_view _text;
    std::size_t _maxItems;
    std::vector<LevelProblem>& _problems;
    std::vector<Frame> _frames;
    int _duplicates = 0;
};

}  // namespace

std::string LevelJson::excerpt(std::string_view text, std::size_t most) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < most; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (text.size() > most) out += "...";
    return out;
}

LevelJson::Result LevelJson::parse(std::string_view text, std::size_t maxItems) {
    Result result;
    // The library reads a NUL byte as the end of the text.
    if (auto nul = text.find('\0'); nul != std::string_view::npos) {
        // Without this, text after a NUL would be ignored without notice.
        result.problems.push_back({"format", "file", "holds a NUL byte at byte " + std::to_string(nul + 1)});
        result.value = json(json::value_t::discarded);
        return result;
    }
    LevelSax sax(text, maxItems, result.problems);
    // A partly built root is dropped on failure. Success can still come with problems for repeated
    // keys, so callers must look at both.
    bool ok = json::sax_parse(text.begin(), text.end(), &sax);
    if (ok)
        result.value = std::move(sax.root);
    else
        result.value = json(json::value_t::discarded);
    return result;
}

}  // namespace vex
