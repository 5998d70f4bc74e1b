/*
 * Connects the player record's four interfaces to the game's singletons and to the scene's event
 * dispatcher. The object has no state of its own, so a single static instance serves as saver,
 * server, device and events alike.
 */
#include "app/GameManager/GameRecordServices.h"

#include "app/GameManager/ClientManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/DataManager.h"
#include "app/GameManager/ServerManager.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/Director.h"
#include "libs/util/Util.h"

namespace vex {
namespace {

void dispatchGameEvent(const char* name) {
    // Without a dispatcher the notice is dropped, not queued.
    if (EventDispatcher* events = Director::getInstance()->getEventDispatcher()) events->dispatchCustomEvent(name);
}

}  // namespace

void GameRecordServices::saveData() { dataManager().saveData(); }

void GameRecordServices::uploadProfile(const ProfileUpload& profile) {
    ServerManager::Fields fields = {
        {"game", getGamePackageName()},
        {"userid", profile.userid},
        {"name", ServerManager::FormValue(ServerManager::convertCommonStringToUrlString(profile.name), true)},
        {"level", std::to_string(profile.level)},
        {"icon", std::to_string(profile.icon)},
        {"star", std::to_string(profile.star)},
    };
    // The field is left out altogether when the profile has no id, so no empty value is sent in
    // its place.
    if (profile.facebookid) fields["facebookid"] = *profile.facebookid;
    ServerManager::post(constantsManager().serverPre + "saveprofile.php", fields, nullptr, nullptr);
}

double GameRecordServices::getServerTime() const { return serverManager().getServerTime(); }

double GameRecordServices::getTimeDiff() const { return serverManager().getTimeDiff(); }

std::string GameRecordServices::getDeviceId() const { return clientManager().getDeviceId(); }

void GameRecordServices::updateMainFrame() { dispatchGameEvent(ConstantsManager::EVENT_UPDATE_LAYERMAINFRAME); }

void GameRecordServices::showLayer() { dispatchGameEvent(ConstantsManager::EVENT_SHOWLAYER); }

RecordPorts GameRecordServices::ports() {
    // The pointers handed out refer to this static object, so they stay valid after the call and
    // each call returns the same ones. The RecordPorts value itself is a fresh copy that the
    // caller may change.
    static GameRecordServices services;
    RecordPorts ports;
    ports.saver = &services;
    ports.server = &services;
    ports.device = &services;
    ports.events = &services;
    return ports;
}

}  // namespace vex
