/*
 * Keeps the player record's saves in memory; install passes on only the saver's address, so the
 * saver must outlive the record's use of it.
 */
#include "MemorySaver.h"

#include "app/GameManager/GameRecordServices.h"
#include "app/GameManager/RequestManager.h"
#include "app/Struct/StructUserData.h"

namespace vex {

void MemorySaver::saveData() {
    _saved = UserData().getDataToSave();
    ++_saves;
}

void MemorySaver::install(MemorySaver& saver) {
    RecordPorts ports = GameRecordServices::ports();
    ports.saver = &saver;
    installUserData(ports);
    UserData().setLocalRequestStore(&requestManager());
}

}  // namespace vex
