#pragma once
// An ice block of one to three layers, with a fish inside or without. Each
// hit breaks one layer; the fish shown follows the layers left.
#include "engine/core/scene/Node.h"

namespace vex {

class fishSprite : public Node {
public:
    enum Tag { BLOCK = 0, FISH = 1, LAYER2 = 2, LAYER3 = 3 };

    static RefPtr<fishSprite> create(bool withFish);

    // Shows n layers (1 to 3); other values are ignored.
    void setState(int n);
    // Breaks one layer.
    void play();
    void changeFish();
    void shake();

    bool withFish() const { return _withFish; }
    int getState() const { return _state; }

    const char* typeName() const override { return "fishSprite"; }

private:
    explicit fishSprite(bool withFish) : _withFish(withFish) {}
    static int fishCode(int layers);
    RefPtr<Node> layerImage(int layer);
    void breakLayer(Node* image);

    bool _withFish;
    int _state = 0;
};

}  // namespace vex
