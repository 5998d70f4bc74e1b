/*
 * Carries a screen name and its JSON arguments unchanged from create() to the scene dump, where
 * they follow the base layer's fields; a tag of -1 leaves the layer untagged.
 */
#include "app/layers/placeholders/PlaceholderLayer.h"

namespace vex {

RefPtr<PlaceholderLayer> PlaceholderLayer::create(const std::string& screen, int tag, nlohmann::json args) {
    return RefPtr<PlaceholderLayer>(new PlaceholderLayer(screen, tag, std::move(args)));
}

PlaceholderLayer::PlaceholderLayer(const std::string& screen, int tag, nlohmann::json args)
    : _screen(screen), _args(std::move(args)) {
    if (tag != -1) setTag(tag);
    setContentSize(Size(240.f, 160.f));
}

void PlaceholderLayer::dumpExtra(nlohmann::json& entry) const {
    BaseLayer::dumpExtra(entry);
    entry["placeholder"] = _screen;
    entry["args"] = _args;
}

}  // namespace vex
