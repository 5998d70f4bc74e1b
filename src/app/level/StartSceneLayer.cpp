/*
 * Builds a screen with a level number label and two buttons, and opens a start dialog for the
 * number shown. setLevelText is the gate for new text, and the start button's callback runs
 * start(), which reads the label back, so the label itself is the only store of the level.
 */
#include "app/level/StartSceneLayer.h"

#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/LayerColor.h"

namespace vex {

RefPtr<StartSceneLayer> StartSceneLayer::create() { return RefPtr<StartSceneLayer>(new StartSceneLayer()); }

StartSceneLayer::StartSceneLayer() {
    const Size visible = Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    RefPtr<LayerColor> fieldBack = LayerColor::create(Color4B(255, 255, 255, 255), 200.f, 50.f);
    fieldBack->setPosition(Vec2(visible.width / 2 - 100.f, visible.height * 0.6f - 25.f));
    addChild(fieldBack.get());
    auto field = MyLabel::create("1", "", 36);
    field->setColor(Color3B(0, 0, 0));
    field->setPosition(Vec2(visible.width / 2, visible.height * 0.6f));
    addChild(field.get(), 1);
    // A plain pointer is enough because the layer's child list keeps the label alive.
    _field = field.get();

    auto textButton = [this](const char* text, int tag, float y) {
        auto label = MyLabel::create(text, "", 36);
        auto button = NodeButton::create(label.get());
        button->setTag(tag);
        button->setPosition(Vec2(getContentSize().width / 2, y));
        addChild(button.get(), 1);
        return button.get();
    };
    // A strong reference would let the layer and its own child button keep each other alive.
    WeakRef<StartSceneLayer> weak(this);
    textButton("start", START_TAG, visible.height * 0.45f)->setTouchEndCallBack([weak] {
        if (RefPtr<StartSceneLayer> self = weak.lock()) self->start();
    });
    textButton("退出游戏", QUIT_TAG, visible.height * 0.35f);
}

bool StartSceneLayer::setLevelText(const std::string& text) {
    // One to three digits only, so stoi in start() cannot throw or overflow.
    if (text.empty() || text.size() > 3) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    _field->setString(text);
    return true;
}

const std::string& StartSceneLayer::levelText() const { return _field->getString(); }

void StartSceneLayer::start() {
    const int level = std::stoi(levelText());
    // "0" and "000" pass setLevelText but open nothing.
    if (level >= 1) customManager().addLayerStart(level);
}

NodeButton* StartSceneLayer::button(int tag) const { return dynamic_cast<NodeButton*>(getChildByTag(tag)); }

}  // namespace vex
