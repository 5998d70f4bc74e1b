#pragma once
// The game headless with a main frame on the running scene, a fixed device
// clock, taps on nodes and the save file as written.
#include <string>

#include "app/GameManager/DataManager.h"
#include "app/GameManager/ServerManager.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/files/FileUtils.h"
#include "map/MapFixture.h"

namespace vex::test {

class ShopTestBase : public MapTest {
protected:
    // 2026-06-10 12:00:00 UTC.
    static constexpr double NOON = 1781092800.0;

    void SetUp() override {
        MapTest::SetUp();
        DeviceClock::getInstance().setFollowsRealClock(false);
        DeviceClock::getInstance().setTime(NOON);
        frame = openFrame(1);
    }
    // The middle of a node, in world space.
    static Vec2 centre(Node* node) {
        const Size s = node->getContentSize();
        return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    static void tapNode(Node* node) {
        const Vec2 at = centre(node);
        tap(at.x, at.y);
        frames(1);
    }
    // A time reply of the game server that opens or closes the unlimited-energy offer.
    static void serverReply(bool offer) {
        nlohmann::json reply = {{"currenttime", static_cast<long long>(DeviceClock::getInstance().nowSeconds())}};
        reply["buy2immortal"] = {{"open", true}, {"interval", offer ? 3600 : 0}};
        ASSERT_TRUE(serverManager().handleTimeReply(reply.dump(), DeviceClock::getInstance().nowSeconds()));
    }
    template <class T>
    static T* top(int tag) {
        return dynamic_cast<T*>(customManager().getLayerByTag(tag));
    }
    // The player record in the save file on disk.
    static nlohmann::json saved() {
        const std::string path = FileUtils::getInstance().getWritablePath() + DataManager::fileName;
        std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
        nlohmann::json data =
            nlohmann::json::parse(dataManager().decrypt(std::string(bytes.begin(), bytes.end())), nullptr, false);
        return data.is_object() ? data.value("user", nlohmann::json::object()) : nlohmann::json::object();
    }
    static int curtainDepth() {
        return customManager().getLayerGray() ? customManager().layerGreyPreZorder.getObjCounts() + 1 : 0;
    }
    // Counts the custom events of that name from now on.
    int* countEvents(const std::string& name) {
        auto count = std::make_shared<int>(0);
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(name, [count](EventCustom*) { ++*count; });
        _counts.push_back(count);
        return count.get();
    }

    layerMainFrame* frame = nullptr;

private:
    std::vector<std::shared_ptr<int>> _counts;
};

}  // namespace vex::test
