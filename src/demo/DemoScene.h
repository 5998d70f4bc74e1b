#pragma once
// The sample scene: a few coloured layers, a spinning square and a square
// that changes when tapped (tag TAG_BUTTON; its marker TAG_MARKER shows
// after the first tap and its name counts the taps), and the animation corner
// of AnimDemo (an armature, a skeleton, a burst with a click where tapped).
#include <string>

#include "engine/core/scene/Scene.h"

namespace vex {

class LayerColor;

class DemoScene : public Scene {
public:
    static constexpr int TAG_BACKGROUND = 1;
    static constexpr int TAG_BUTTON = 100;
    static constexpr int TAG_MARKER = 101;
    static constexpr int TAG_SPINNER = 200;

    static constexpr int TAG_IMAGE = 400;

    static RefPtr<DemoScene> create();
    // Shows an image file or a sheet frame by its id in the top band (tag
    // TAG_IMAGE); false when no file and no sheet of the runtime tree has it.
    bool showImage(const std::string& id);
    const char* typeName() const override { return "DemoScene"; }
    int getTapCount() const { return _taps; }

protected:
    DemoScene();

private:
    void onButtonTapped();

    LayerColor* _button = nullptr;
    int _taps = 0;
};

}  // namespace vex
