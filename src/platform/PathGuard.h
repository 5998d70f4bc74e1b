#pragma once
// Checks on paths that come from outside (server replies, archive entries):
// a name accepted here stays inside the folder it is joined to.
#include <string>
#include <string_view>

namespace vex {

class PathGuard {
public:
    // A relative name such as "res/a.png" or "res/" (a folder entry): no
    // leading "/", no "." or ".." parts, no empty parts, no backslash, colon,
    // control character or NUL; at most 1024 bytes.
    static bool isSafeRelativeName(std::string_view name);
    // A local target path (absolute or relative): no ".." part, no empty part
    // (a sign of an absolute name joined to a folder), no backslash, control
    // character or NUL; "." parts are harmless and allowed. One leading and
    // one trailing "/" are allowed.
    static bool isSafeTargetPath(std::string_view path);
};

}  // namespace vex
