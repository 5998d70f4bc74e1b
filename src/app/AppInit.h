#pragma once
// The game start-up: the library start-up (once), the game's singletons in
// their fixed order, the save file, the shared tables and the random seed.
#include <string>
#include <vector>

namespace vex {

class AppInit {
public:
    // Runs the start-up; the steps it took, in order, are kept for tests.
    static void run();
    static const std::vector<std::string>& steps();

    // Installs __G__TRACKBACK__ as the error handler's hook.
    static void installErrorHandler();
};

// The global error handler, hooked under ErrorHandler (which logs
// "SCRIPT ERROR: " and the message): the trace between two lines of "-"
// (unless already printed), and a report with the trace to the server once
// the reporter exists.
void __G__TRACKBACK__(const std::string& message, const std::string& traceback = "", bool tracePrinted = false);

}  // namespace vex
