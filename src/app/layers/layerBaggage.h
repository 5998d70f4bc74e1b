#pragma once
// The item bag: a fixed list of boosts in five rows of four cells. Nothing is
// read from the player record.
#include <vector>

#include "app/layers/layerPop.h"

namespace vex {

class ScrollBar;

class layerBaggage : public layerPop {
public:
    static constexpr int ROWS = 5;
    static constexpr int COLUMNS = 4;
    static constexpr int TAG_CLOSE = 1;
    static constexpr int TAG_LIST = 2;
    static constexpr int TAG_LIMIT = 10;

    struct Item {
        int toolType;
        int count;
        bool limited;
    };
    static const std::vector<Item>& contents();

    static RefPtr<layerBaggage> create();
    ScrollBar* list() const { return _list; }
    void CloseFunc() override;
    const char* typeName() const override { return "layerBaggage"; }

protected:
    layerBaggage();

private:
    RefPtr<Node> makeCell(const Item* item);
    ScrollBar* _list = nullptr;
};

}  // namespace vex
