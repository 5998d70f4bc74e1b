#pragma once
// <regex> for the tests. GCC 12 warns "may be used uninitialized" inside the
// standard regex's std::function members when the sanitizers are on; the
// code is fine, so the warning is turned off for this header only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
