#pragma once
// Stand-in for a game popup that a later module builds: a tagged panel with
// its name and a close button. It keeps the arguments it was opened with
// (shown in the scene dump) and lowers the curtain once when it has closed.
#include <nlohmann/json.hpp>
#include <string>

#include "app/layers/layerPop.h"

namespace vex {

class NodeButton;

class PlaceholderPopup : public layerPop {
public:
    // Tag of the close button on every stand-in popup.
    static constexpr int CLOSE_BUTTON_TAG = 3900;

    // tag -1 leaves the popup untagged; curtain false for a popup that
    // raised no curtain.
    static RefPtr<PlaceholderPopup> create(const std::string& screen, int tag,
                                           nlohmann::json args = nlohmann::json::object(), bool curtain = true);

    const std::string& screen() const { return _screen; }
    const nlohmann::json& args() const { return _args; }
    int closeCount() const { return _closeCount; }
    NodeButton* closeButton() const { return _closeButton; }

    // Pops in; the tournament stand-in slides in from the left instead.
    void onEnter() override;
    void CloseFunc() override;
    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "PlaceholderPopup"; }

protected:
    PlaceholderPopup(const std::string& screen, int tag, nlohmann::json args, bool curtain);

private:
    std::string _screen;
    nlohmann::json _args;
    bool _curtain;
    int _closeCount = 0;
    NodeButton* _closeButton = nullptr;
};

}  // namespace vex
