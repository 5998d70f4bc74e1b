/*
 * Lets the player pick an avatar and edit a name, holding both in the popup until onSave writes
 * them to the user data. The constructor takes the current values, builds the avatar grid through
 * initLayer and adds the name box and save button. Taps arrive by two routes: the save button has
 * its own callback, while the closing cross and the avatar cells are hit-tested in touchEnded by a
 * listener that lives from onEnter to onExit. selectOne is the one place that changes the choice
 * after construction, and it moves the corner marks along with it.
 */
#include "app/layers/layerEditProfile.h"

#include <nlohmann/json.hpp>

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/DataManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "app/layers/layerSetting.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/media/EditBox.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
constexpr float PANEL_W = 504.f;
constexpr float PANEL_H = 540.f;
constexpr float GRID_W = 448.f;
constexpr float GRID_H = 188.f;

// Avatar numbers start at 1 and the array at 0, so 10 reads images[9]. A number outside 1 to 10
// falls back to the first picture instead of reading past the array.
const char* avatarImage(int n) {
    static const char* const images[] = {ResourceName::AVATOR_1, ResourceName::AVATOR_2, ResourceName::AVATOR_3,
                                         ResourceName::AVATOR_4, ResourceName::AVATOR_5, ResourceName::AVATOR_6,
                                         ResourceName::AVATOR_7, ResourceName::AVATOR_8, ResourceName::AVATOR_9,
                                         ResourceName::AVATOR_10};
    return images[(n >= 1 && n <= 10 ? n : 1) - 1];
}
}  // namespace

RefPtr<layerEditProfile> layerEditProfile::create() { return RefPtr<layerEditProfile>(new layerEditProfile()); }

// For "  Al b \n" the first kept index is 2 and the last is 5, so 5 - 2 + 1 = 4 characters remain:
// "Al b". Blanks inside the text stay. The early return covers empty and all-blank text; past it,
// the search for the last character cannot fail.
std::string layerEditProfile::trimText(const std::string& text) {
    const char* blanks = " \t\n\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

layerEditProfile::layerEditProfile() {
    setTag(ConstantsManager::layerEditProfile);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(pts(PANEL_W), pts(PANEL_H)));
    _panel = addTitledPanel(this, getResourceKey(), localizedText(LocalizationKeys::editprofile), 38.f, TEXT_COLOUR);

    addCornerCross(_panel, getResourceKey(), TAG_CLOSE);

    _choosed = UserData().getIconName();
    // Must come before initLayer, which ends by selecting this cell. A stored number without a
    // cell would make selectOne return early and leave the corner marks unplaced.
    if (_choosed < 1 || _choosed > AVATARS) _choosed = 1;
    initLayer();

    RefPtr<Node> frame = makePanel(getResourceKey(), ResourceName::NAMEBACK, Rect(), Size(pts(428), pts(54)));
    frame->setPosition(pts(PANEL_W / 2), pts(185));
    _panel->addChild(frame.get(), 2);
    RefPtr<Node> pen = makeSprite(getResourceKey(), ResourceName::PEN);
    pen->setScale(pts(1.f));
    pen->setPosition(frame->getContentSize().width - pts(22), frame->getContentSize().height / 2);
    frame->addChild(pen.get(), 1);
    auto box = EditBox::create(Size(pts(378), pts(54)), MyLabel::SYSTEM_FONT, pts(30));
    box->setTag(TAG_NAME);
    box->setMaxLength(NAME_LIMIT);
    box->setFontColor(TEXT_COLOUR);
    box->setText(UserData().getName());
    box->setPosition(pts(12) + box->getContentSize().width / 2, frame->getContentSize().height / 2);
    frame->addChild(box.get(), 2);
    _box = box.get();

    RefPtr<Node> green = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(pts(40), pts(30), pts(20), pts(20)),
                                   Size(pts(266), pts(92)));
    auto saveText = MyLabel::create("确定", "", 40);
    green->addChild(saveText.get(), 1);
    LayoutUtil::layoutParentCenter(saveText.get());
    auto save = NodeButton::create(green.get());
    save->setTag(TAG_SAVE);
    save->setSwallow(true);
    save->setPosition(pts(PANEL_W / 2), pts(80));
    WeakRef<layerEditProfile> weak(this);
    save->setTouchEndCallBack([weak] {
        if (RefPtr<layerEditProfile> self = weak.lock()) self->onSave();
    });
    _panel->addChild(save.get(), 3);
}

// Needs _panel and a valid _choosed. Cells get tags 101 to 110 and marks 50 to 53 under the same
// grid node, so the two ranges must stay apart for lookups by tag to work.
void layerEditProfile::initLayer() {
    RefPtr<Node> grid = Node::create();
    grid->setContentSize(Size(pts(GRID_W), pts(GRID_H)));
    grid->setAnchorPoint(Vec2(0.5f, 0.5f));
    grid->setPosition(pts(PANEL_W / 2), pts(PANEL_H - 200));
    _panel->addChild(grid.get(), 2);
    _grid = grid.get();
    const float pitch = GRID_W / 5;
    for (int n = 1; n <= AVATARS; ++n) {
        RefPtr<Node> frame = makeSprite(getResourceKey(), ResourceName::AVATOR_FRAME_SELF);
        frame->setTag(CELL_TAG + n);
        const Size fs = frame->getContentSize();
        // Takes the smaller of the two ratios so that the frame fits its slot both ways. A 100 by
        // 100 frame gives min(85.12 / 100, 90.24 / 100) = 0.8512. A frame of zero width keeps
        // scale 1 and avoids the division.
        const float fit = fs.width > 0.f ? std::min(pitch * 0.95f / fs.width, GRID_H * 0.48f / fs.height) : 1.f;
        frame->setScale(pts(fit));
        // Two rows of five, filled from the top left. Avatar 7 gives column 1 and row 1, so its
        // centre is at x = 89.6 * 1.5 = 134.4 and y = 188 * 0.25 = 47, before pts.
        const int col = (n - 1) % 5, row = (n - 1) / 5;
        frame->setPosition(pts(pitch * (col + 0.5f)), pts(GRID_H * (row == 0 ? 0.75f : 0.25f)));
        RefPtr<Node> picture = makeSprite(getResourceKey(), avatarImage(n));
        if (picture->getContentSize().width > 0.f && fs.width > 0.f)
            picture->setScale(0.7f * fs.width / picture->getContentSize().width);
        picture->setPosition(fs.width / 2, fs.height / 2);
        // The picture is sized in the frame's own units because it inherits the frame's scale. Its
        // negative order draws it behind the frame, whose border stays on top.
        frame->addChild(picture.get(), -1);
        grid->addChild(frame.get(), 1);
    }
    for (int i = 0; i < 4; ++i) {
        RefPtr<Node> mark = makeSprite(getResourceKey(), ResourceName::SELECTFRAME);
        mark->setTag(TAG_MARK + i);
        // Small marks at the corners of the chosen cell.
        if (mark->getContentSize().width > 0.f) mark->setScale(pts(GRID_W / 5 * 0.3f) / mark->getContentSize().width);
        mark->setRotation(90.f * i);
        grid->addChild(mark.get(), 2);
    }
    selectOne(CELL_TAG + _choosed);
}

Node* layerEditProfile::cell(int avatar) const { return _grid ? _grid->getChildByTag(CELL_TAG + avatar) : nullptr; }
Node* layerEditProfile::cornerMark(int i) const { return _grid ? _grid->getChildByTag(TAG_MARK + i) : nullptr; }

// Expects a cell's tag, not an avatar number: 103 selects avatar 3. A tag with no node changes
// nothing. The bounding box is in the grid's coordinates, which the marks share as its children,
// so the corners need no conversion.
void layerEditProfile::selectOne(int cellTag) {
    Node* chosen = _grid ? _grid->getChildByTag(cellTag) : nullptr;
    if (!chosen) return;
    _choosed = cellTag - CELL_TAG;
    const Rect box = chosen->getBoundingBox();
    // Top left, top right, bottom right, bottom left: turned 0, 90, 180, 270.
    const Vec2 corners[4] = {Vec2(box.getMinX(), box.getMaxY()), Vec2(box.getMaxX(), box.getMaxY()),
                             Vec2(box.getMaxX(), box.getMinY()), Vec2(box.getMinX(), box.getMinY())};
    for (int i = 0; i < 4; ++i)
        if (Node* mark = cornerMark(i)) mark->setPosition(corners[i]);
}

// Also returns false when the popup has saved already or is closing, so a second tap cannot store
// and send the profile again. A blank name returns before _saved is set, which leaves the player
// free to correct it and retry.
bool layerEditProfile::onSave() {
    if (_saved || !isCloseEnabled()) return false;
    const std::string typed = _box ? _box->getText() : "";
    if (trimText(typed).empty()) {
        customManager().showTips(BLANK_NAME_TIP, true);
        return false;
    }
    _saved = true;
    StructUserData& user = UserData();
    // The setters run before saveProfile and before the refresh event further down, so both work
    // with the new avatar and name.
    user.editGuideFinish();
    user.setIconName(_choosed);
    user.setName(typed);
    user.saveProfile();
    // The cast yields null when no settings layer is found, and the call is then skipped.
    if (auto* settings = dynamic_cast<layerSetting*>(customManager().getLayerByTag(ConstantsManager::layerSetting)))
        settings->onLogoutFb();
    closeLayer();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ConstantsManager::EVENT_FACEBOOK_REFRESH_PICS);
    dataManager().saveData();
    return true;
}

void layerEditProfile::onEnter() {
    layerPop::onEnter();
    WeakRef<layerEditProfile> weak(this);
    // The listener is kept in a member so that onExit can drop the very one added here; entering
    // again makes a new one.
    _listener = listenForTaps(this, [weak](const Vec2& p) {
        if (RefPtr<layerEditProfile> self = weak.lock()) self->touchEnded(p);
    });
}

void layerEditProfile::onExit() {
    dropListener(_listener);
    layerPop::onExit();
}

void layerEditProfile::touchEnded(const Vec2& worldPoint) {
    if (auto* close = dynamic_cast<NodeButton*>(_panel->getChildByTag(TAG_CLOSE)); close && close->isInButton(worldPoint)) {
        closeLayer();
        return;
    }
    for (int n = 1; n <= AVATARS; ++n) {
        Node* c = cell(n);
        if (!c) continue;
        // Converting the point into the cell's space undoes its scale, so the test uses the
        // unscaled content size. Fitted cells are at most 85.12 by 90.24 in slots of 89.6 by 94,
        // so they do not overlap and the first hit is the only one.
        const Vec2 p = c->convertToNodeSpace(worldPoint);
        if (Rect(0.f, 0.f, c->getContentSize().width, c->getContentSize().height).containsPoint(p)) {
            selectOne(CELL_TAG + n);
            return;
        }
    }
}

void layerEditProfile::CloseFunc() { customManager().decLayerGray(); }

void layerEditProfile::dumpExtra(nlohmann::json& entry) const {
    layerPop::dumpExtra(entry);
    entry["choosed"] = _choosed;
}

}  // namespace vex
