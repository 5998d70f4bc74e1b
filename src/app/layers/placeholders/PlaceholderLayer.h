#pragma once
// Stand-in for a screen that a later module builds and that is not a popup
// (the out-of-moves offer, the leaderboard strip, the loading cover, ...):
// a tagged layer that keeps its arguments for the scene dump.
#include <nlohmann/json.hpp>
#include <string>

#include "libs/ui/BaseLayer.h"

namespace vex {

class PlaceholderLayer : public BaseLayer {
public:
    static RefPtr<PlaceholderLayer> create(const std::string& screen, int tag,
                                           nlohmann::json args = nlohmann::json::object());

    const std::string& screen() const { return _screen; }
    const nlohmann::json& args() const { return _args; }

    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "PlaceholderLayer"; }

protected:
    PlaceholderLayer(const std::string& screen, int tag, nlohmann::json args);

private:
    std::string _screen;
    nlohmann::json _args;
};

}  // namespace vex
