#pragma once
// The game started headless with a main frame on the running scene; fingers
// by id, friends and record states set up directly.
#include <memory>

#include "app/GameManager/CustomManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/GameModel/MapChangeModel.h"
#include "app/Struct/StructUserData.h"
#include "app/layers/layerMainFrame.h"
#include "app/layers/layerMap.h"
#include "app/level/layerStart.h"
#include "app/sprites/levelSprite.h"
#include "frame/FrameTestEnv.h"
#include "libs/layout/LayoutUtil.h"

namespace vex::test {

class MapTest : public FrameTest {
protected:
    // Levels 1 to curLevel unlocked, stars as given per level (0 when absent).
    static void progress(int curLevel, int starsEach = 0, bool gate = false) {
        StructUserData& user = UserData();
        Array<LevelEntry>& records = user.getLevelInfo();
        for (int level = 1; level <= records.getObjCounts(); ++level) {
            LevelEntry e = records.getAtFromFront(level).value_or(LevelEntry());
            e.lock = level > curLevel;
            e.starNum = level < curLevel || (gate && level == curLevel) ? starsEach : 0;
            e.score = e.starNum > 0 ? 1000 : 0;
            records.setAtFromFront(level, e);
        }
        user.setCurLevel(curLevel);
        user.setLock(gate);
    }
    layerMainFrame* openFrame(int isle) {
        auto frame = layerMainFrame::create(true, isle);
        running()->addChild(frame.get());
        LayoutUtil::layoutParentCenter(frame.get());
        frames(1);
        return frame.get();
    }
    static std::shared_ptr<playerInfo> addFriend(const std::string& id, const std::string& name, int level,
                                                 bool helped = false) {
        auto p = std::make_shared<playerInfo>();
        p->setGameId(id);
        p->setGameName(name);
        p->setScoreInfo({{"curLevel", level}});
        p->setEnableUnlock(helped);
        randomFriendsManager().getFriendDatas().push_back(p);
        return p;
    }
    static void finger(Director::TouchPhase phase, int id, const Vec2& at) {
        Director::getInstance()->handleTouch(phase, id, at);
    }
    static Vec2 worldOf(Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static void tapAt(Node* n) {
        ASSERT_NE(n, nullptr);
        const Vec2 at = worldOf(n);
        tap(at.x, at.y);
    }
    // The top screen of that type name on the scene, or null.
    static Node* screenOfType(const std::string& typeName) {
        Node* found = nullptr;
        for (Node* c : running()->getChildren())
            if (typeName == c->typeName()) found = c;
        return found;
    }
    // The top start dialog on the scene, or null.
    static layerStart* startDialog() {
        layerStart* found = nullptr;
        for (Node* c : running()->getChildren())
            if (auto* d = dynamic_cast<layerStart*>(c)) found = d;
        return found;
    }
    static bool dispatching() { return Director::getInstance()->getEventDispatcher()->isEnabled(); }
};

}  // namespace vex::test
