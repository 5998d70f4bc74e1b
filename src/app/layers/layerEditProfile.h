#pragma once
// The profile editor: one avatar out of ten and the player's name. Saving
// stores both, sends the profile to the game server and refreshes the
// avatars on screen; a name that is blank after trimming is refused with a
// short tip and the editor stays open.
#include <string>

#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class EditBox;
class NodeButton;

class layerEditProfile : public layerPop {
public:
    static constexpr int NAME_LIMIT = 16;
    static constexpr int AVATARS = 10;
    static constexpr int CELL_TAG = 100;  // cell of avatar n: 100 + n
    static constexpr int TAG_CLOSE = 1;
    static constexpr int TAG_SAVE = 2;
    static constexpr int TAG_NAME = 3;
    static constexpr int TAG_MARK = 50;  // corner marks 50 to 53
    static constexpr const char* BLANK_NAME_TIP = "名字不能为空";

    static RefPtr<layerEditProfile> create();

    // Without spaces, tabs, line feeds and carriage returns at both ends.
    static std::string trimText(const std::string& text);

    void initLayer();
    void selectOne(int cellTag);
    int getSelectIcon() const { return _choosed; }
    // The save button; false when the name was refused.
    bool onSave();

    EditBox* nameBox() const { return _box; }
    Node* cell(int avatar) const;
    Node* cornerMark(int i) const;

    void onEnter() override;
    void onExit() override;
    void CloseFunc() override;
    const char* typeName() const override { return "layerEditProfile"; }
    void dumpExtra(nlohmann::json& entry) const override;

protected:
    layerEditProfile();

private:
    void touchEnded(const Vec2& worldPoint);

    int _choosed = 1;
    bool _saved = false;
    Node* _panel = nullptr;
    Node* _grid = nullptr;
    EditBox* _box = nullptr;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
