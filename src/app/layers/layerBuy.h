#pragma once
// The boost-buy popup: three pieces of one boost for diamonds. Too few
// diamonds open the diamond pack and the popup stays; a purchase sets the
// level screen's boost to three and closes. It closes itself (no back key).
#include "engine/core/event/EventListener.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class NodeButton;
class topfactorSprite;

class layerBuy : public BaseLayer {
public:
    static constexpr int TAG_CLOSE = 1;
    static constexpr int TAG_BUY = 2;
    static constexpr int BOUGHT = 3;

    static RefPtr<layerBuy> create(int toolType);

    void initConfig();
    // The name label's text and the icon key of a boost code.
    static std::string getWordByType(int toolType);
    static std::string getNameByType(int toolType);
    int getPrice() const { return _price; }
    int getToolType() const { return _toolType; }

    void onBuy();
    void onClose();
    // Lowers the curtain and goes at once.
    void closeLayer();
    NodeButton* button(int tag) const;
    topfactorSprite* counter() const { return _counter; }

    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "layerBuy"; }

protected:
    explicit layerBuy(int toolType);

private:
    void touchEnded(const Vec2& worldPoint);
    // Grows and shrinks away, then runs done.
    void leave(std::function<void()> done);

    int _toolType;
    int _price = 0;
    bool _leaving = false;
    Node* _panel = nullptr;
    topfactorSprite* _counter = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
    RefPtr<EventListenerCustom> _resume;
};

}  // namespace vex
