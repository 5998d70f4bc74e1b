/*
 * Fills the visible area under the level background tag and answers for a level number alone: its
 * mode, and a dump entry.
 */
#include "app/layers/placeholders/PlaceholderLevelScreen.h"

#include <nlohmann/json.hpp>

#include "app/GameManager/ConstantsManager.h"
#include "engine/core/scene/Director.h"

namespace vex {

RefPtr<PlaceholderLevelScreen> PlaceholderLevelScreen::create(int level) {
    return RefPtr<PlaceholderLevelScreen>(new PlaceholderLevelScreen(level));
}

PlaceholderLevelScreen::PlaceholderLevelScreen(int levelNumber) : level(levelNumber) {
    setTag(ConstantsManager::layerBackground);
    setContentSize(Director::getInstance()->getVisibleSize());
}

// Upper bounds are exclusive: 999 gives 0, 1000 gives 1, 2999 gives 2, and 3000 gives -1.
int PlaceholderLevelScreen::getModeByLevel() const {
    if (level < 1000) return 0;
    if (level < 2000) return 1;
    if (level < 3000) return 2;
    return -1;
}

void PlaceholderLevelScreen::dumpExtra(nlohmann::json& entry) const {
    BaseLayer::dumpExtra(entry);
    entry["level"] = level;
}

}  // namespace vex
