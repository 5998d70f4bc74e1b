#pragma once
// The first-run name entry, two pages: page 1 asks for a name ("继续" keeps a
// non-blank one and sends the profile), page 2 points at the main frame's
// settings button ("确定" closes).
#include "app/layers/layerPop.h"

namespace vex {

class EditBox;
class MyLabel;
class NodeButton;

class layerEditGuide : public layerPop {
public:
    static constexpr int NAME_LIMIT = 20;
    static constexpr int TAG_BUTTON = 1;
    static constexpr int TAG_NAME = 2;
    static constexpr int TAG_GIRL = 3;
    static constexpr int TAG_POINTER = 4;
    static constexpr int TAG_HAND = 5;

    static RefPtr<layerEditGuide> create();

    // "继续" on page 1, "确定" on page 2.
    void onButton();
    int page() const { return _page; }
    EditBox* nameBox() const { return _box; }

    void CloseFunc() override;
    const char* typeName() const override { return "layerEditGuide"; }
    void dumpExtra(nlohmann::json& entry) const override;

protected:
    layerEditGuide();

private:
    void showPage2();
    NodeButton* makeButton(const char* text);

    int _page = 1;
    Node* _back = nullptr;
    Node* _white = nullptr;
    Node* _frame = nullptr;
    MyLabel* _text = nullptr;
    EditBox* _box = nullptr;
    NodeButton* _button = nullptr;
    Node* _girl = nullptr;
};

}  // namespace vex
