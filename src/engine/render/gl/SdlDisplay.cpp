/*
 * Installs a factory with AppRunner that makes an SDL view first and then a GL renderer on the
 * context that view has made current. Headless mode is refused with a reason.
 */
#include "engine/render/gl/SdlDisplay.h"

#include "engine/core/runner/AppRunner.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/SdlView.h"

namespace vex {

void SdlDisplay::registerFactory() {
    AppRunner::setDisplayFactory([](DisplayMode mode, const Size& px, Display& out, std::string& why) {
        if (mode == DisplayMode::Headless) {
            why = "no display in headless mode";
            return false;
        }
        auto view = SdlView::create(mode == DisplayMode::Offscreen ? SdlView::Mode::Offscreen : SdlView::Mode::Window,
                                    int(px.width), int(px.height), &why);
        if (!view) return false;
        auto renderer = view->createRenderer();
        if (!renderer) {
            why = "cannot set up the GL renderer";
            return false;
        }
        // Reached when both objects exist; on the failures above, out stays as it was and a view
        // already made is destroyed.
        out.renderer = std::move(renderer);
        out.view = std::move(view);
        return true;
    });
}

}  // namespace vex
