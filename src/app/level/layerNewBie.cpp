/*
 * Builds the newcomer task popup from a fixed table and the states in the user record, and pays
 * rewards when rows are claimed. The constructor merges table and record into the popup's own
 * _tasks, from which the list rows are made; a row calls back into claim() with its id. claim()
 * moves a task from state 1 to 0, credits the user and saves. On exit the states are written back
 * and saved again before the caller's callbacks run, so those callbacks see the final record.
 */
#include "app/level/layerNewBie.h"

#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/DataManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/ScrollBar.h"
#include "app/Struct/StructUserData.h"
#include "app/define/ToolType.h"
#include "app/MyTool/PanelArt.h"
#include "app/MyTool/LevelPopupArt.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/LayerColor.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
using K = LocalizationKeys;
using S = newBieSprite;

// The board boost a reward kind stands for.
int boostOf(int kind) {
    // Kinds other than the three boosts, coins among them, give 0, which claim() takes as no boost
    // to add.
    switch (kind) {
        case S::toolRearrange: return ToolType::rearrange;
        case S::toolSpecial: return ToolType::arrowsetting;
        case S::toolShovel: return ToolType::forceremove;
        default: return 0;
    }
}
}  // namespace

// One shared table without ids or states. The constructor copies it into _tasks before filling
// those in, so the table itself stays unchanged between popups.
const std::array<newBieSprite::Task, layerNewBie::TASKS>& layerNewBie::taskList() {
    static const std::array<S::Task, TASKS> tasks = {{
        {K::task_1, S::coin, 300, S::toolRearrange, 1},
        {K::task_2, S::coin, 500, S::toolSpecial, 1},
        {K::task_3, S::coin, 700, S::toolShovel, 1},
        {K::task_4, S::coin, 300, S::toolRearrange, 1},
        {K::task_5, S::coin, 300, S::toolSpecial, 1},
        {K::task_6, S::coin, 300, S::toolShovel, 1},
    }};
    return tasks;
}

// Six entries of 2, the same state the constructor gives a task that the record does not cover.
// State 2 cannot be claimed, 1 can, and 0 has been claimed.
std::vector<int> layerNewBie::getInitTask() { return std::vector<int>(TASKS, 2); }

RefPtr<layerNewBie> layerNewBie::create(Callback endFunc, Callback clearFunc) {
    return RefPtr<layerNewBie>(new layerNewBie(std::move(endFunc), std::move(clearFunc)));
}

layerNewBie::layerNewBie(Callback endFunc, Callback clearFunc)
    : _endFunc(std::move(endFunc)), _clearFunc(std::move(clearFunc)), _tasks(taskList()) {
    const std::vector<int>& states = UserData().getTaskState();
    for (int i = 0; i < TASKS; ++i) {
        _tasks[static_cast<size_t>(i)].id = i + 1;
        // A record shorter than the table is padded with 2. With four stored states, tasks 5 and 6
        // start as 2 instead of reading past the end of the vector.
        _tasks[static_cast<size_t>(i)].state = i < static_cast<int>(states.size()) ? states[static_cast<size_t>(i)] : 2;
    }

    ResourceKey* key = getResourceKey();
    const Size size(pts(500.f), pts(720.f));
    setContentSize(size);
    RefPtr<Node> glow = makeSprite(key, ResourceName::ENERGYLIGHT);
    glow->setScale(pts(1.f));
    glow->setPosition(size.width / 2, size.height - pts(40.f));
    addChild(glow.get(), -1);
    RefPtr<Node> panel = artPanel(key, ResourceName::STARTSCALE9BACK, Rect(60.f, 60.f, 60.f, 100.f), size);
    panel->setPosition(size.width / 2, size.height / 2);
    addChild(panel.get());
    RefPtr<Node> girl = makeSprite(key, ResourceName::GUIDEGIRL);
    girl->setScale(pts(0.5f));
    girl->setPosition(pts(40.f), size.height - pts(30.f));
    addChild(girl.get(), 2);
    auto title = MyLabel::create(localizedText(K::newbie_task), "", 38);
    title->setColor(Color3B(110, 62, 28));
    title->setPosition(size.width / 2, size.height - pts(60.f));
    addChild(title.get(), 2);
    RefPtr<Node> decoration = makeSprite(key, ResourceName::DECORATE);
    decoration->setScale(pts(1.f));
    decoration->setPosition(size.width / 2, size.height - pts(105.f));
    addChild(decoration.get(), 2);

    // The list over a cream backing.
    const Size window(pts(428.f), pts(490.f));
    // The backing and the list share the same size and position, so the rows scroll exactly over
    // the cream area. Six rows of 120 units need 720, more than the 490 of the window, hence the
    // clipping list.
    auto cream = LayerColor::create(Color4B(250, 240, 215, 255), window.width, window.height);
    cream->setPosition((size.width - window.width) / 2, pts(60.f));
    addChild(cream.get(), 1);
    auto list = ScrollBar::create(key, ScrollBar::DU);
    list->setTag(LIST_TAG);
    list->setClipModel(LayerColor::create(Color4B(0, 0, 0, 255), window.width, window.height).get());
    list->setItemSize(Size(pts(428.f), pts(120.f)));
    list->setSeperateLine("");
    list->setPosition((size.width - window.width) / 2, pts(60.f));
    addChild(list.get(), 2);
    // The rows and the close button belong to the popup's own tree. A strong reference in their
    // callbacks would form a cycle and keep the popup alive after it is removed.
    WeakRef<layerNewBie> weak(this);
    for (const S::Task& task : _tasks) {
        auto row = newBieSprite::create(key, task, [weak](int id) {
            if (RefPtr<layerNewBie> self = weak.lock()) self->claim(id);
        });
        list->addItemSprite(row.get());
    }

    auto shut = NodeButton::create(makeSprite(key, ResourceName::STARTCLOSE).get(), true);
    shut->setScale(static_cast<double>(Screen::getScaleRatio()));
    shut->setTag(CLOSE_TAG);
    shut->setPosition(size.width - pts(30.f), size.height - pts(30.f));
    shut->setTouchEndCallBack([weak] {
        if (RefPtr<layerNewBie> self = weak.lock()) self->closeLayer();
    });
    addChild(shut.get(), 3);
    _close = shut.get();
}

std::vector<int> layerNewBie::getTaskState() const {
    std::vector<int> states;
    for (const S::Task& t : _tasks) states.push_back(t.state);
    return states;
}

void layerNewBie::claim(int id) {
    // Ids count from 1, as set in the constructor, while the array counts from 0: id 3 is
    // _tasks[2].
    if (id < 1 || id > TASKS) return;
    S::Task& task = _tasks[static_cast<size_t>(id - 1)];
    // Setting the state to 0 before paying makes a second call for the same task stop at this
    // check, so a reward is credited once.
    if (task.state != 1) return;
    task.state = 0;
    StructUserData& user = UserData();
    // The claimed state goes into the record before the reward, so the
    // save that stores the reward stores the claim too.
    user.setTaskState(getTaskState());
    user.addCoin(task.bonusCount);
    if (const int boost = boostOf(task.type)) user.addTool(boost, task.toolCount);
    dataManager().saveData();
}

void layerNewBie::onEnter() { layerPop::onEnter(); }

void layerNewBie::onExit() {
    StructUserData& user = UserData();
    // The record must be updated before the save and before isGuideTaskFinished() is asked below,
    // so that a last claim made in this popup counts.
    user.setTaskState(getTaskState());
    layerPop::onExit();
    dataManager().saveData();
    // Either callback may be empty. The clear callback runs on each exit, the end callback after
    // it and just when the tasks are finished.
    if (_clearFunc) _clearFunc();
    if (user.isGuideTaskFinished() && _endFunc) _endFunc();
}

void layerNewBie::CloseFunc() { customManager().decLayerGray(); }

void layerNewBie::dumpExtra(nlohmann::json& entry) const {
    layerPop::dumpExtra(entry);
    entry["tasks"] = getTaskState();
}

}  // namespace vex
