#pragma once
// What the launch asks of the device: whether a connection is up, opening an
// address outside the app, and ending the app. On desktop the connection is
// the setting "network.available" (true in a window; false at a fixed step,
// headless or offscreen, so that such runs replay alike), an address is
// logged, and ending the app ends the frame loop. Tests replace the hooks.
#include <functional>
#include <string>

namespace vex {

class LaunchServices {
public:
    static constexpr std::size_t MAX_URL = 2048;

    static bool isNetworkAvailable();
    static void setNetworkCheck(std::function<bool()> check);

    // Only http, https and the store's "market" scheme, at most MAX_URL bytes,
    // without spaces or control bytes; false for any other address.
    static bool isOpenableUrl(const std::string& url);
    static bool openUrl(const std::string& url);
    static void setUrlOpener(std::function<void(const std::string&)> opener);

    static void endApp();
    static void setEndApp(std::function<void()> end);

    // Back to the desktop behaviour.
    static void reset();
};

}  // namespace vex
