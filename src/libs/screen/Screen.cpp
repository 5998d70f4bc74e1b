/*
 * Fits the half-scale design area to a device frame and derives the scales that stretch content
 * and background over it. init does its arithmetic with the longer side as width and swaps the
 * results for portrait at the end. Until it has run, the sizes are 0 and the scales 1.
 */
#include "libs/screen/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/base/Log.h"

namespace vex {

void Screen::init(double width, double height, bool isLandscape) {
    // The negated comparisons also catch NaN, which fails every ordering test.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
        Log::warn("Screen: frame " + std::to_string(width) + " x " + std::to_string(height) +
                  " has no size, using 614 x 1024");
        width = FALLBACK_FRAME_WIDTH;
        height = FALLBACK_FRAME_HEIGHT;
    }
    double w = width, h = height;
    if (w < h) std::swap(w, h);
    _realWidth = w;
    _realHeight = h;
    // The smaller ratio makes both scaled sides at least the design size: 2048 x 1024 gives min(4,
    // 3.336), so 614 x 307 and an X scale of about 1.2.
    double s = std::min(w / DESIGN_WIDTH, h / DESIGN_HEIGHT);
    _scaledDesignWidth = w / s;
    _scaledDesignHeight = h / s;
    _fitScreenScaleX = _scaledDesignWidth / DESIGN_WIDTH;
    _fitScreenScaleY = _scaledDesignHeight / DESIGN_HEIGHT;
    _backgroundScale = std::max(_scaledDesignWidth / DESIGN_BACKGROUND_WIDTH,
                                _scaledDesignHeight / DESIGN_BACKGROUND_HEIGHT);
    if (!isLandscape) {
        std::swap(_realWidth, _realHeight);
        std::swap(_scaledDesignWidth, _scaledDesignHeight);
        std::swap(_fitScreenScaleX, _fitScreenScaleY);
    }
    _minFitScreenScale = std::min(_fitScreenScaleX, _fitScreenScaleY);
    _isLandscape = isLandscape;
}

bool Screen::isFatterThanDesign() const {
    double longer = std::max(_realWidth, _realHeight);
    double shorter = std::min(_realWidth, _realHeight);
    if (!(shorter > 0)) return false;
    return longer / shorter < 1024.0 / 614.0;
}

}  // namespace vex
