#pragma once
// The tournament's help: six short paragraphs on two pages seen through a
// window, paged by two arrow buttons.
#include "app/layers/layerPop.h"

namespace vex {

class MyLabel;

class layerDunDes : public layerPop {
public:
    static constexpr float PAGE_STEP = 498.f;
    static constexpr float SLIDE = 0.5f;

    static RefPtr<layerDunDes> create();

    int page() const { return _page; }
    void nextPage();
    void prevPage();
    Node* pages() const { return _pages; }

    void CloseFunc() override;
    const char* typeName() const override { return "layerDunDes"; }

protected:
    layerDunDes();

private:
    void turn(int page, float dx);

    int _page = 1;
    Node* _pages = nullptr;
    MyLabel* _counter = nullptr;
};

}  // namespace vex
