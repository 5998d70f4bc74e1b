/*
 * Returns a reference, so a request without a player needs a static empty string; a local one
 * would dangle.
 */
#include "app/Info/requestInfo.h"

namespace vex {

const std::string& requestInfo::getGameId() const {
    static const std::string none;
    return info ? info->getGameId() : none;
}

}  // namespace vex
