/*
 * Launches the record's singletons for each test and provides the helpers to move the clock, read
 * and write the save file and count posts. SetUp puts the poster and the event listeners in place
 * before the first launch, so what that launch sends and fires is already captured. A test can
 * launch again at any point to act out a restart on the same folder. TearDown takes the hooks off
 * again, because they point into the test object.
 */
#pragma once
// A fresh player record in a temp writable folder, with the device clock
// stopped at a fixed time and every server post recorded instead of sent.
#include <gtest/gtest.h>

#include <memory>

#include "support/PlayerTestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameManager/ClientManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/DataManager.h"
#include "app/GameManager/GameRecordServices.h"
#include "app/GameManager/ServerManager.h"
#include "app/GameModel/GameModel.h"
#include "app/Struct/StructUserData.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/EventListener.h"
#include "engine/core/base/Random.h"
#include "engine/files/ConfigFile.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Preferences.h"

namespace vex {

// One captured post. The callbacks are kept with it, so a test can answer the post later by
// calling onReply or onFail itself.
struct PostedForm {
    std::string url;
    ServerManager::Fields fields;
    ServerManager::Reply onReply;
    ServerManager::Failure onFail;
};

class RecordTest : public ::testing::Test {
protected:
    static constexpr long long T0 = 1700000000;  // a Tuesday, mid-November 2023

    void SetUp() override {
        // Comes first because the launch at the end of SetUp already needs the writable folder and
        // the stopped clock.
        _env = std::make_unique<testenv::PlayerTestEnv>("record", static_cast<double>(T0), 7);
        ServerManager::setPoster([this](const std::string& url, const ServerManager::Fields& fields,
                                        ServerManager::Reply onReply, ServerManager::Failure onFail) {
            posts.push_back({url, fields, std::move(onReply), std::move(onFail)});
        });
        // Both handlers capture this, so the listeners are kept in members and removed in
        // TearDown, before the test object is destroyed.
        _listener = Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "update_mainframe_data", [this](EventCustom*) { ++mainFrameEvents; });
        _showLayer = Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "show_layer", [this](EventCustom*) { ++showLayerEvents; });
        launch();
    }

    void TearDown() override {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
        Director::getInstance()->getEventDispatcher()->removeEventListener(_showLayer.get());
        ServerManager::setPoster(nullptr);
        // The environment goes last, once nothing is hooked up to the test any more.
        _env.reset();
    }

    // The start-up order of the record's singletons, without reading the file.
    void makeSingletons(ClientManager::DeviceQuery query = nullptr) {
        // With a null query there is no device id and the save file's salt uses the fallback. The
        // record is installed before the data manager, whose loadData fills it.
        installClientManager(std::move(query));
        installServerManager();
        installGameModel();
        installUserData(GameRecordServices::ports());
        installDataManager();
    }

    // A launch: the singletons, then the save file read.
    void launch(ClientManager::DeviceQuery query = nullptr) {
        // Calling this again replaces the singletons but keeps the folder, the clock, the posts
        // and the event counters. Call UserData() again afterwards instead of using an older
        // reference.
        makeSingletons(std::move(query));
        dataManager().loadData();
    }

    void advance(long long seconds) { DeviceClock::getInstance().advance(static_cast<double>(seconds)); }
    void setClock(long long seconds) { DeviceClock::getInstance().setTime(static_cast<double>(seconds)); }
    long long now() const { return DeviceClock::getInstance().nowSeconds(); }

    std::string savePath() const { return FileUtils::getInstance().getWritablePath() + "vex.data"; }
    std::string badPath() const { return FileUtils::getInstance().getWritablePath() + "vex.data.bad"; }
    std::string readFile(const std::string& path) const {
        std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
        return std::string(bytes.begin(), bytes.end());
    }
    void writeFile(const std::string& path, const std::string& content) const {
        // A failed ASSERT leaves only this helper; the calling test carries on, with the failure
        // recorded.
        ASSERT_TRUE(FileUtils::getInstance().writeStringToFile(content, path));
    }
    // The JSON of the save file on disk.
    nlohmann::json savedJson() const {
        // Decrypts with the keys of the data manager installed now. Text that is not JSON gives a
        // discarded value instead of an exception, and is_object() is false for it.
        std::string json = dataManager().decrypt(readFile(savePath()));
        return nlohmann::json::parse(json, nullptr, false);
    }
    // Writes a save file holding the given JSON text, as this device would.
    void writeSave(const nlohmann::json& data) const { writeFile(savePath(), dataManager().encrypt(data.dump())); }

    // Counts the posts whose address ends in the given name. The size check comes first because
    // the subtraction is unsigned and would wrap around for an address shorter than the name.
    int postsTo(const std::string& endpoint) const {
        int n = 0;
        for (const PostedForm& p : posts)
            if (p.url.size() >= endpoint.size() && p.url.compare(p.url.size() - endpoint.size(), endpoint.size(), endpoint) == 0)
                ++n;
        return n;
    }

    // In the order of sending. A later launch adds to the list, so tests clear it before the
    // launch they want to look at.
    std::vector<PostedForm> posts;
    int mainFrameEvents = 0;
    int showLayerEvents = 0;

private:
    std::unique_ptr<testenv::PlayerTestEnv> _env;
    RefPtr<EventListenerCustom> _listener;
    RefPtr<EventListenerCustom> _showLayer;
};

}  // namespace vex
