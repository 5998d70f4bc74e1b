#include "platform/PathGuard.h"

namespace vex {

namespace {

constexpr size_t kMaxLength = 1024;

bool hasBadByte(std::string_view text, bool allowColon) {
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || c == '\\' || (c == ':' && !allowColon)) return true;
    }
    return false;
}

// Every "/"-separated part must be a name; "." only when allowed.
bool partsAreNames(std::string_view body, bool allowDot) {
    if (body.empty()) return false;
    size_t start = 0;
    while (true) {
        size_t slash = body.find('/', start);
        std::string_view part = body.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                                     : slash - start);
        if (part.empty() || part == ".." || (part == "." && !allowDot)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::string_view dropTrailingSlash(std::string_view text) {
    if (!text.empty() && text.back() == '/') text.remove_suffix(1);
    return text;
}

}  // namespace

bool PathGuard::isSafeRelativeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxLength || hasBadByte(name, false)) return false;
    if (name.front() == '/') return false;
    return partsAreNames(dropTrailingSlash(name), false);
}

bool PathGuard::isSafeTargetPath(std::string_view path) {
    if (path.empty() || path.size() > 4 * kMaxLength || hasBadByte(path, true)) return false;
    if (path.front() == '/') path.remove_prefix(1);
    return partsAreNames(dropTrailingSlash(path), true);
}

}  // namespace vex
