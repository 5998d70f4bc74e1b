#pragma once
// Design size of the game fitted to the device frame, and the artwork scale.
// The artwork is drawn for 614 x 1024 pixels; every pixel constant is
// multiplied by getScaleRatio().
namespace vex {

class Screen {
public:
    static constexpr double SCALE_RATIO = 0.5;
    static constexpr double DESIGN_WIDTH = 1024 * SCALE_RATIO;
    static constexpr double DESIGN_HEIGHT = 614 * SCALE_RATIO;
    static constexpr double DESIGN_BACKGROUND_WIDTH = 1136 * SCALE_RATIO;
    static constexpr double DESIGN_BACKGROUND_HEIGHT = 768 * SCALE_RATIO;
    // Used for a frame with no usable size.
    static constexpr double FALLBACK_FRAME_WIDTH = 614;
    static constexpr double FALLBACK_FRAME_HEIGHT = 1024;

    static constexpr double getScaleRatio() { return SCALE_RATIO; }

    // Fits the design area to a frame of width x height pixels. A width or
    // height that is not a positive number makes it fit 614 x 1024.
    void init(double width, double height, bool isLandscape = true);

    double getScreenWidth() const { return _realWidth; }
    double getScreenHeight() const { return _realHeight; }
    double getScaledDesignedWidth() const { return _scaledDesignWidth; }
    double getScaledDesignedHeight() const { return _scaledDesignHeight; }
    double getFitScreenScaleX() const { return _fitScreenScaleX; }
    double getFitScreenScaleY() const { return _fitScreenScaleY; }
    double getMinFitScreenScale() const { return _minFitScreenScale; }
    double getBackgroundScale() const { return _backgroundScale; }
    bool isLandscape() const { return _isLandscape; }
    double getDesignWidth() const { return _isLandscape ? DESIGN_WIDTH : DESIGN_HEIGHT; }
    double getDesignHeight() const { return _isLandscape ? DESIGN_HEIGHT : DESIGN_WIDTH; }
    double getDesignBgWidth() const { return _isLandscape ? DESIGN_BACKGROUND_WIDTH : DESIGN_BACKGROUND_HEIGHT; }
    double getDesignBgHeight() const { return _isLandscape ? DESIGN_BACKGROUND_HEIGHT : DESIGN_BACKGROUND_WIDTH; }
    // The frame's longer side over its shorter side is below 1024 / 614.
    bool isFatterThanDesign() const;

private:
    double _realWidth = 0;
    double _realHeight = 0;
    double _scaledDesignWidth = 0;
    double _scaledDesignHeight = 0;
    double _fitScreenScaleX = 1;
    double _fitScreenScaleY = 1;
    double _minFitScreenScale = 1;
    double _backgroundScale = 1;
    bool _isLandscape = true;
};

// Artwork pixels in design points.
constexpr float pts(float artworkPoints) { return artworkPoints * static_cast<float>(Screen::getScaleRatio()); }

}  // namespace vex
