#pragma once
// The player record's saver for the bot: each save keeps the record's stored
// form in memory instead of writing the save file, so a play costs what the
// game costs and not what the disk costs.
#include <nlohmann/json.hpp>

#include "app/Struct/RecordSaver.h"

namespace vex {

class MemorySaver : public RecordSaver {
public:
    void saveData() override;

    // The record as last saved (null before the first save).
    const nlohmann::json& saved() const { return _saved; }
    int saves() const { return _saves; }

    // Puts a fresh player record in place that saves through `saver`; the
    // record's other ports stay the game's.
    static void install(MemorySaver& saver);

private:
    nlohmann::json _saved;
    int _saves = 0;
};

}  // namespace vex
