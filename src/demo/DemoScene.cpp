/*
 * Builds a small scene in its constructor from coloured layers and wires a tap listener to one of
 * them. A tap runs from the listener's two handlers to onButtonTapped, which updates the count,
 * name, colour and marker and restarts a short scale pulse. Separately, showImage puts one picture
 * in the top band, taken from a file or, failing that, from a sheet frame searched for on disk.
 */
#include "demo/DemoScene.h"

#include "demo/AnimDemo.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/core/base/Log.h"
#include "engine/core/event/Touch.h"
#include "engine/files/FileUtils.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"

#include <filesystem>

namespace vex {

RefPtr<DemoScene> DemoScene::create() { return RefPtr<DemoScene>(new DemoScene()); }

namespace {

// Loads sheets of the search paths until one holds the frame.
SpriteFrame* findFrameInSheets(const std::string& name) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    // The cache is asked first, so a frame that is already loaded costs no walk through the
    // folders.
    if (SpriteFrame* frame = cache.getSpriteFrameByName(name)) return frame;
    namespace fs = std::filesystem;
    for (const std::string& root : FileUtils::getInstance().getSearchPaths()) {
        std::error_code ec;
        // The error_code forms end the walk of a missing or unreadable root instead of throwing,
        // and the search goes on with the next root.
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".plist") continue;
            // Particle definitions share the extension; only sheets list frames.
            if (FileUtils::getInstance().getStringFromFile(it->path().string()).find("<key>frames</key>") ==
                std::string::npos)
                continue;
            if (!cache.addSpriteFramesWithFile(it->path().string())) continue;
            if (SpriteFrame* frame = cache.getSpriteFrameByName(name)) return frame;
        }
    }
    return nullptr;
}

}  // namespace

bool DemoScene::showImage(const std::string& id) {
    RefPtr<Sprite> sprite;
    if (FileUtils::getInstance().isFileExist(id)) sprite = Sprite::create(id);
    else if (SpriteFrame* frame = findFrameInSheets(id)) sprite = Sprite::createWithSpriteFrame(frame);
    // Leaving before the old image is removed means an unknown id changes nothing on screen.
    if (!sprite) return false;
    Size size = Director::getInstance()->getVisibleSize();
    removeChildByTag(TAG_IMAGE);
    // This is the middle of the band: at a height of 1000 the band spans 800 to 1000 and the image
    // sits at 900.
    sprite->setPosition(size.width * 0.5f, size.height * 0.9f);
    addChild(sprite, 5, TAG_IMAGE);
    return true;
}

DemoScene::DemoScene() {
    Size size = Director::getInstance()->getVisibleSize();

    auto background = LayerColor::create(Color4B(24, 32, 64, 255));
    addChild(background, -1, TAG_BACKGROUND);

    auto band = LayerColor::create(Color4B(40, 120, 200, 255), size.width, size.height * 0.2f);
    band->setPosition(0.f, size.height * 0.8f);
    addChild(band, 0, 2);

    auto spinner = LayerColor::create(Color4B(250, 200, 40, 255), 60.f, 60.f);
    spinner->setIgnoreAnchorPointForPosition(false);
    spinner->setPosition(size.width * 0.5f, size.height * 0.25f);
    // A full turn ends at the angle it began with, so the repeat shows no jump; the speed is 180
    // degrees a second.
    spinner->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
    addChild(spinner, 1, TAG_SPINNER);

    auto button = LayerColor::create(Color4B(200, 60, 60, 255), 160.f, 80.f);
    button->setIgnoreAnchorPointForPosition(false);
    button->setPosition(size.width * 0.5f, size.height * 0.5f);
    button->setName("taps 0");
    addChild(button, 2, TAG_BUTTON);
    _button = button;

    auto marker = LayerColor::create(Color4B(60, 220, 90, 255), 40.f, 40.f);
    // Centres the marker in the button: (160 - 40) / 2 = 60 across and (80 - 40) / 2 = 20 up.
    marker->setPosition(60.f, 20.f);
    marker->setVisible(false);
    button->addChild(marker, 1, TAG_MARKER);

    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [button](Touch* touch, Event*) {
        return button->getWorldBoundingBox().containsPoint(touch->getLocation());
    };
    // The release is tested again, so a finger that slides off the button before lifting does not
    // count as a tap.
    listener->onTouchEnded = [this, button](Touch* touch, Event*) {
        if (button->getWorldBoundingBox().containsPoint(touch->getLocation())) onButtonTapped();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);

    AnimDemo::addTo(this);
}

void DemoScene::onButtonTapped() {
    ++_taps;
    _button->setName("taps " + std::to_string(_taps));
    _button->setColor(_taps % 2 ? Color3B(60, 200, 60) : Color3B(200, 60, 60));
    if (Node* marker = _button->getChildByTag(TAG_MARKER)) marker->setVisible(true);
    // A tap during a pulse would otherwise leave two actions driving the scale, or start the new
    // one from a size between 1 and 1.2. The tag set on the pulse below is what this call finds.
    _button->stopActionByTag(1);
    _button->setScale(1.f);
    auto pulse = Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.f));
    pulse->setTag(1);
    _button->runAction(pulse);
}

}  // namespace vex
