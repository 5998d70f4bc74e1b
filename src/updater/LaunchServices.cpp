#include "updater/LaunchServices.h"

#include "engine/core/base/Log.h"
#include "engine/core/runner/AppRunner.h"
#include "engine/core/scene/Director.h"
#include "engine/files/ConfigFile.h"

namespace vex {

namespace {

struct Hooks {
    std::function<bool()> network;
    std::function<void(const std::string&)> opener;
    std::function<void()> end;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool LaunchServices::isNetworkAvailable() {
    if (hooks().network) return hooks().network();
    // Runs at a fixed step (headless, offscreen) count as offline unless told
    // otherwise: the frame a reply arrives in would depend on the machine.
    const bool fixedStep = AppRunner::currentOptions().mode != DisplayMode::Window;
    return ConfigFile::instance().getBool("network.available", !fixedStep);
}

void LaunchServices::setNetworkCheck(std::function<bool()> check) { hooks().network = std::move(check); }

bool LaunchServices::isOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > MAX_URL) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;
    return startsWith(url, "http://") || startsWith(url, "https://") || startsWith(url, "market://");
}

bool LaunchServices::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::warn("[LaunchServices] refused to open an address");
        return false;
    }
    if (hooks().opener)
        hooks().opener(url);
    else
        Log::info("[LaunchServices] open " + url);
    return true;
}

void LaunchServices::setUrlOpener(std::function<void(const std::string&)> opener) {
    hooks().opener = std::move(opener);
}

void LaunchServices::endApp() {
    if (hooks().end)
        hooks().end();
    else
        Director::getInstance()->end();
}

void LaunchServices::setEndApp(std::function<void()> end) { hooks().end = std::move(end); }

void LaunchServices::reset() { hooks() = Hooks(); }

}  // namespace vex
