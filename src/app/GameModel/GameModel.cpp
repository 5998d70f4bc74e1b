/*
 * Owns the single game model, created on demand.
 */
#include "app/GameModel/GameModel.h"

#include <memory>

namespace vex {
namespace {

std::unique_ptr<GameModel>& slot() {
    static std::unique_ptr<GameModel> instance;
    return instance;
}

}  // namespace

GameModel& gameModel() {
    if (!slot()) slot() = std::make_unique<GameModel>();
    return *slot();
}

// The new model starts at level 1, and references to the old one become invalid.
void installGameModel() {
    slot() = std::make_unique<GameModel>();
}

}  // namespace vex
