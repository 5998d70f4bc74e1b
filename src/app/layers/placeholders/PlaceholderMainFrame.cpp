/*
 * Puts a map node and a column of buttons on screen, where each button opens one screen through
 * customManager(). While the frame is in the tree it listens to three refresh events and counts
 * them by name in _counts, which eventCount() and the scene dump read. onEnter() and onExit() work
 * as a pair: the first registers the listeners, the second takes them off again, while the counts
 * stay.
 */
#include "app/layers/placeholders/PlaceholderMainFrame.h"

#include <nlohmann/json.hpp>

#include "app/AppGlobals.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/define/AudioType.h"
#include "app/level/LevelLoader.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/LayerColor.h"
#include "libs/LibsGlobals.h"
#include "libs/deploy/DeployManager.h"
#include "libs/ui/BaseScene.h"
#include "libs/ui/SceneManager.h"

namespace vex {

RefPtr<PlaceholderMap> PlaceholderMap::create() { return RefPtr<PlaceholderMap>(new PlaceholderMap()); }

// Clears the touch state but not resets, which goes on counting the calls so that the dump shows
// how often this ran.
void PlaceholderMap::resetTouchInfo() {
    touchCount = 0;
    moved = false;
    ++resets;
}

void PlaceholderMap::dumpExtra(nlohmann::json& entry) const {
    Node::dumpExtra(entry);
    entry["touchCount"] = touchCount;
    entry["moved"] = moved;
    entry["resets"] = resets;
}

RefPtr<PlaceholderMainFrame> PlaceholderMainFrame::create() {
    return RefPtr<PlaceholderMainFrame>(new PlaceholderMainFrame());
}

PlaceholderMainFrame::PlaceholderMainFrame() {
    setTag(ConstantsManager::layerMainFrame);
    Size size = Director::getInstance()->getVisibleSize();
    setContentSize(size);
    auto map = PlaceholderMap::create();
    map->setContentSize(size);
    _map = map.get();
    // The negative order keeps the map behind the buttons, which are added at the default order.
    addChild(map.get(), -1);

    float y = size.height * 0.8f;
    const float step = 70.f;
    addButton(BUTTON_SHOP, "shop", y, [] { customManager().addLayerShop(ConstantsManager::layerDiamondShop); });
    // Each row first lowers y by one step. With a height of 1000 the shop sits at 800, energy at
    // 730 and the last row at 450.
    addButton(BUTTON_ENERGY, "energy", y -= step, [] { customManager().addLayerEnergy(); });
    addButton(BUTTON_SETTING, "settings", y -= step, [] { customManager().addLayerSetting(); });
    addButton(BUTTON_START, "play level", y -= step, [] { customManager().addLayerStart(UserData().getCurLevel()); });
    addButton(BUTTON_MAIL, "mail", y -= step, [] { customManager().addLayerMail(); });
    addButton(BUTTON_DUNGEONS, "tournament", y -= step, [] { customManager().addLayerDungeons(); });
}

void PlaceholderMainFrame::addButton(int tag, const std::string& text, float y, std::function<void()> open) {
    auto back = LayerColor::create(Color4B(70, 130, 90, 255), 180.f, 50.f);
    auto button = NodeButton::create(back.get());
    auto label = MyLabel::create(text, "", 40);
    label->setPosition(90.f, 25.f);
    back->addChild(label.get());
    button->setTag(tag);
    button->setPosition(getContentSize().width / 2, y);
    button->setTouchEndCallBack(std::move(open));
    addChild(button.get());
}

// Null when no child has the tag or when that child is not a NodeButton.
NodeButton* PlaceholderMainFrame::button(int tag) const { return dynamic_cast<NodeButton*>(getChildByTag(tag)); }

void PlaceholderMainFrame::onEnter() {
    BaseLayer::onEnter();
    UserData().initTime();
    audioManager().playAudioByKey(AudioType::MainBack);
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    for (const char* name : {ConstantsManager::EVENT_UPDATE_LAYERMAINFRAME, ConstantsManager::EVENT_REFRESH_MAINFRAMEICON,
                             ConstantsManager::EVENT_REFRESH_MAIL}) {
        // The frame owns its listeners, so a callback with a strong reference back to it would
        // keep the frame alive for good.
        WeakRef<PlaceholderMainFrame> weak(this);
        std::string event = name;
        _listeners.push_back(events->addCustomEventListener(event, [weak, event](EventCustom*) {
            RefPtr<PlaceholderMainFrame> self = weak.lock();
            if (!self) return;
            // A name gets its entry with its first event, starting at 1; later events raise that
            // entry. An event that has not come yet is absent from the dump, and eventCount()
            // gives 0 for it.
            for (auto& c : self->_counts)
                if (c.first == event) {
                    ++c.second;
                    return;
                }
            self->_counts.emplace_back(event, 1);
        }));
    }
}

void PlaceholderMainFrame::onExit() {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // Without this, entering again would register a second set and count every event twice.
    for (auto& l : _listeners) events->removeEventListener(l.get());
    _listeners.clear();
    BaseLayer::onExit();
}

bool PlaceholderMainFrame::onKeyBackClicked() {
    if (DeployManager* deploy = DeployManager::getInstance()) deploy->endGame();
    return true;
}

RefPtr<Node> PlaceholderMainFrame::createEnergyIcon() {
    RefPtr<Node> icon = Node::create();
    icon->setContentSize(Size(30.f, 30.f));
    icon->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The icon has no parent yet, so its place is given in world coordinates: 40 points in from
    // the left edge and 40 down from the top of this frame.
    icon->setPosition(convertToWorldSpace(Vec2(40.f, getContentSize().height - 40.f)));
    return icon;
}

int PlaceholderMainFrame::eventCount(const std::string& name) const {
    for (const auto& c : _counts)
        if (c.first == name) return c.second;
    return 0;
}

void PlaceholderMainFrame::dumpExtra(nlohmann::json& entry) const {
    BaseLayer::dumpExtra(entry);
    nlohmann::json events = nlohmann::json::object();
    for (const auto& c : _counts) events[c.first] = c.second;
    entry["events"] = events;
}

void PlaceholderMainFrame::decodeLevelSetting(int level) { LevelLoader::decodeLevelSetting(level); }

}  // namespace vex
