/*
 * Draws a white box with a level number and opens that level's start dialog when touched. onEnter
 * registers a touch listener that leads to onTouch, and onExit removes it, so the button listens
 * only between the two. setLevel sets the number that the label, fileName and the dialog go by.
 */
#include "app/level/MyButton.h"

#include "app/CSVFileReader.h"
#include "app/level/layerStart.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/files/FileUtils.h"
#include "engine/media/LabelAtlas.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceName.h"

namespace vex {

RefPtr<MyButton> MyButton::create() { return RefPtr<MyButton>(new MyButton()); }

MyButton::MyButton() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(WIDTH, HEIGHT));
    RefPtr<LayerColor> box = LayerColor::create(Color4B(255, 255, 255, 255), WIDTH, HEIGHT);
    addChild(box.get());
    _digits = LabelAtlas::create("1", ResourceName::TARGETCOUNT, 20, 24, '0');
    if (_digits) {
        _digits->setAnchorPoint(Vec2(0.5f, 0.5f));
        _digits->setScale(3.f * 0.5f);
        addChild(_digits.get(), 1);
        LayoutUtil::layoutParentCenter(_digits.get());
    }
}

void MyButton::setLevel(int n) {
    _level = n;
    if (_digits) _digits->setString(std::to_string(n));
}

std::string MyButton::fileName() const {
    char name[512];
    std::snprintf(name, sizeof name, "%s%s.csv", FileUtils::getInstance().getWritablePath().c_str(),
                  std::to_string(_level).c_str());
    return name;
}

bool MyButton::onTouch(const Vec2& world) {
    const Vec2 local = convertToNodeSpace(world);
    // The edges count as inside: 0 to 200 across and 0 to 60 up in the button's own space.
    if (local.x < 0 || local.y < 0 || local.x > WIDTH || local.y > HEIGHT) return false;
    CSVFileReader reader;
    // Opening the file only serves as a test, since the dialog gets the level number and not the
    // reader.
    if (!reader.setReaderName(fileName(), true) || !getParent()) return false;
    auto dialog = layerStart::create(_level);
    dialog->initWithLevel(_level);
    getParent()->addChild(dialog.get(), getLocalZOrder() + 1);
    LayoutUtil::layoutParentCenter(dialog.get());
    // The listener is a plain pointer that the button does not own, so it must outlive the button
    // or be replaced with null.
    if (_parentListener) _parentListener->setEnabled(false);
    return true;
}

void MyButton::onEnter() {
    Node::onEnter();
    _listener = EventListenerTouchOneByOne::create();
    // The closure holds the button weakly, so the listener stored in the button does not keep it
    // alive.
    WeakRef<MyButton> weak(this);
    _listener->onTouchBegan = [weak](Touch* touch, Event*) {
        RefPtr<MyButton> self = weak.lock();
        return self && self->onTouch(touch->getLocation());
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void MyButton::onExit() {
    if (_listener) Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
    _listener = nullptr;
    Node::onExit();
}

}  // namespace vex
