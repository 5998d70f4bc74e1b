/*
 * Shows the open requests as a scrolling list of rows and answers them singly or together. The
 * constructor chooses between the list and the empty panel, and refresh makes that choice again
 * after answers have changed the requests. touchEnded sends a tap to a row's buttons, the close
 * button or acceptAll, which also shares out the free friend places. Leaving the layer brings the
 * main frame's mail count up to date.
 */
#include "app/layers/layerMailBox.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/GameManager/RequestManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "app/layers/messageSprite.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
float sc() { return static_cast<float>(Screen::getScaleRatio()); }
}  // namespace

RefPtr<layerMailBox> layerMailBox::create() { return RefPtr<layerMailBox>(new layerMailBox()); }

layerMailBox::layerMailBox() {
    setTag(ConstantsManager::layerMailBox);
    const float s = sc();
    addListFrame(this, getResourceKey(), localizedText(LocalizationKeys::inbox), TAG_CLOSE);
    const Size size = getContentSize();

    // With nothing to show, neither the accept-all button nor the list is built. Code that runs
    // later must allow for both being absent, as refresh does by testing _list.layer.
    if (requestManager().getRequests().empty()) {
        showEmpty();
        return;
    }
    RefPtr<Node> allBack = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(), Size(266.f * s, 92.f * s));
    auto word = MyLabel::create("全部同意", ConstantsManager::fontSaf, 40);
    word->setPosition(allBack->getContentSize().width / 2, allBack->getContentSize().height / 2);
    allBack->addChild(word.get());
    auto all = NodeButton::create(allBack.get());
    all->setTag(TAG_ACCEPT_ALL);
    all->setSwallow(true);
    all->setTouchEffectEnabled(false);
    all->setPosition(size.width / 2, all->getContentSize().height / 2 + 24.f * s);
    addChild(all.get(), 100);

    _list.build(this, Size(WINDOW_WIDTH * s, WINDOW_HEIGHT * s), 39.f * s);
    initLayer();
}

void layerMailBox::showEmpty() {
    const float s = sc();
    const Size size = getContentSize();
    RefPtr<Node> panel = makePanel(getResourceKey(), ResourceName::MSGBACK, Rect(), Size(428.f * s, 380.f * s));
    // The tag is how showsEmpty finds the panel, which keeps refresh from adding a second one.
    panel->setTag(TAG_EMPTY);
    addChild(panel.get(), 1);
    panel->setPosition(size.width / 2, size.height / 2);
    auto text = MyLabel::create(EMPTY_TEXT, ConstantsManager::fontTTF, 34);
    text->setColor(TEXT_BROWN);
    text->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
    panel->addChild(text.get());
}

void layerMailBox::initLayer() {
    int k = 0;
    for (const auto& request : requestManager().getRequests()) {
        auto row = messageSprite::create(getResourceKey(), request);
        ++k;
        // The first row sets the pitch for the whole list and must do so before addRow. At scale 1
        // a row 100 high gives a pitch of 110 with the gap. Rows count from 1.
        if (k == 1) {
            _list.pitch = row->getContentSize().height + GAP * sc();
            itemSize = Size(row->getContentSize().width, _list.pitch);
        }
        addRow(row.get(), k, -1);
    }
    setRowCount(k);
}

NodeButton* layerMailBox::acceptAllButton() const { return dynamic_cast<NodeButton*>(getChildByTag(TAG_ACCEPT_ALL)); }

void layerMailBox::refresh() {
    if (requestManager().getRequests().empty()) {
        removeChildByTag(TAG_ACCEPT_ALL);
        if (!showsEmpty()) showEmpty();
        return;
    }
    if (!_list.layer) return;
    // Counts only visible rows and places them without gaps: if the second of four is hidden, the
    // third and fourth move to places 2 and 3. The new row count has to be set before clamp, which
    // corrects the scroll position for the shorter list.
    int shown = 0;
    for (messageSprite* row : rows())
        if (row->isVisible()) _list.place(row, ++shown);
    _list.setRows(shown);
    _list.clamp();
}

void layerMailBox::acceptAll() {
    if (_totalFriend == 0) return;
    std::vector<std::shared_ptr<requestInfo>> applications;
    for (messageSprite* row : rows()) {
        if (!row->isVisible()) continue;
        // A row that returns a request has a friend application to be settled below; a null result
        // needs nothing more here.
        if (auto application = row->acceptFunc(false)) applications.push_back(application);
    }
    RandomFriendsManager& friends = randomFriendsManager();
    const int free = friends.friendAvailable();
    std::vector<std::shared_ptr<requestInfo>> accepted;
    RandomFriendsManager::Ids overflow;
    for (const auto& application : applications) {
        // Applications take the free places in row order. With five of them and three places, the
        // first three are accepted and the other two go to overflow. No free place sends every one
        // there.
        if (static_cast<int>(accepted.size()) < free) {
            accepted.push_back(application);
        } else {
            overflow.push_back(application->getGameId());
            requestManager().ignoreRequest({application->getGameId(), requestInfo::acceptFriend});
        }
    }
    if (!accepted.empty()) {
        // The overflow is refused only once the acceptance has succeeded. Both callbacks copy the
        // list because they may run after this method has returned.
        friends.acceptFriend2(
            accepted, [overflow] { randomFriendsManager().refuseFriend(overflow, nullptr, nullptr); },
            [overflow](int code, const std::string&) {
                // Code 0 is the success path reported once more.
                if (code == 0) return;
                // The overflow requests were marked ignored before the server answered; a failure
                // makes them valid again.
                for (const std::string& id : overflow) requestManager().validRequest({id, requestInfo::acceptFriend});
            });
    } else {
        friends.refuseFriend(overflow, nullptr, nullptr);
    }
    UserData().redomail();
    refresh();
}

void layerMailBox::touchEnded(const Vec2& worldPoint) {
    // Both answers are read before end() closes the drag, since they describe the touch that is
    // just finishing.
    const bool inList = _list.active();
    const bool dragged = _list.dragged();
    _list.end();
    // A drag only scrolls, even if the finger comes up over a button.
    if (dragged) return;
    if (inList) {
        for (messageSprite* row : rows()) {
            // Hidden and already answered rows are passed over, so a request cannot be answered
            // twice by tapping.
            if (!row->isVisible() || row->isAnswered()) continue;
            if (row->acceptButton() && row->acceptButton()->isInButton(worldPoint)) {
                row->acceptFunc(true);
                return;
            }
            if (row->ignoreButton() && row->ignoreButton()->isVisible() && row->ignoreButton()->isInButton(worldPoint)) {
                row->ignoreFunc(true);
                return;
            }
        }
        // A touch that belongs to the list ends here and does not reach the close or accept-all
        // button.
        return;
    }
    if (auto* close = dynamic_cast<NodeButton*>(getChildByTag(TAG_CLOSE)); close && close->isInButton(worldPoint)) {
        closeLayer();
        return;
    }
    if (NodeButton* all = acceptAllButton(); all && all->isInButton(worldPoint)) acceptAll();
}

void layerMailBox::onExit() {
    // The main frame listens for this event and rebuilds its mail badge from the requests that are
    // left.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ConstantsManager::EVENT_REFRESH_MAIL);
    customManager().updateMainFrameIcon();
    FriendsPop::onExit();
}

}  // namespace vex
