#pragma once
// A full-screen picture fitted to the screen's shorter side: the whole width
// of the picture shows, and on a screen taller than the picture the rows at
// its top and bottom edges are drawn on into the space left, so no band shows.
namespace vex {

class Node;
class Sprite;

class CoverFit {
public:
    // Scales `cover`, a child of `layer`, centres it in the layer and adds the
    // edge strips to the layer under the cover's z-order.
    static void fit(Node* layer, Sprite* cover);

private:
    CoverFit() = delete;
};

}  // namespace vex
