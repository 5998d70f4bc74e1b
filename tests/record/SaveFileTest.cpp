/*
 * Checks how the save file is laid out, read, written and merged, and what happens to files that
 * cannot be loaded. Most tests take the record's own JSON from getDataToSave, change a few keys,
 * write it with writeSave and launch again. They then look at the new record, the file on disk,
 * the posts or the log. As each launch installs a new record, the tests fetch UserData() again
 * after it.
 */
#include "RecordFixture.h"

#include "engine/core/base/Log.h"
#include "platform/Cipher.h"
#include "platform/Digest.h"

namespace vex {

using SaveFileTest = RecordTest;

TEST_F(SaveFileTest, FirstLaunchSavesANewPlayer) {
    nlohmann::json saved = savedJson();
    ASSERT_TRUE(saved.is_object());
    // The fixture's launch found no file, so this is the first save of a new player.
    EXPECT_EQ(saved["dataVersion"], 1);
    EXPECT_EQ(saved["user"]["name"], UserData().getName());
    EXPECT_EQ(saved["user"]["heart"], 30);
}

TEST_F(SaveFileTest, FileLayout) {
    const std::string content = readFile(savePath());
    // 32 characters of digest come first, followed by the encrypted part.
    ASSERT_GT(content.size(), 40u);
    // Digest of the salt (fallback device id and suffix, there being no device id) and the text.
    std::string text = dataManager().decrypt(content);
    EXPECT_EQ(content.substr(0, 32), md5Hex("vexarodevicevexarosalt" + text));
    // Peels off the layers in reading order: cut the digest, decrypt with XXTEA, then decode
    // Base64, which leaves the JSON text. The digest above is taken over the salt and this plain
    // text, not over the encrypted bytes.
    EXPECT_EQ(*base64Decode(*xxteaDecrypt(content.substr(32), "vexarocipher")), text);
}

TEST_F(SaveFileTest, RoundTripOfEveryStoredKey) {
    StructUserData& user = UserData();
    user.setName("Mara");
    user.setIconName(7);
    user.setCurLevel(31);
    // Each level gets its own score, 1001 to 1031, and the stars run through 0 to 3, so a shifted
    // or swapped entry would show up.
    for (int level = 1; level <= 31; ++level) {
        LevelEntry entry;
        entry.lock = false;
        entry.score = 1000 + level;
        entry.starNum = level % 4;
        user.getLevelInfo().setAtFromFront(level, entry);
    }
    user.getTool().setAtFromFront(4, 9);
    user.setHeart(17);
    user.setTimeStamp(now() - 100);
    user.setDiamond(44);
    user.setCoin(5555);
    user.setDailyReward(3);
    user.setDailyTimeStamp(static_cast<double>(now() - 10));
    user.setLock(false);
    user.setTaskState({0, 1, 2, 2, 1, 0});
    user.getLimitTool()[3] = {now() + 50, now() + 60};
    user.Rated();
    user.setLastRateTime(12345);
    user.setUnlimit(false);
    user.acceptNewBiePack();
    user.setUnlimitDuration(14400);
    user.editGuideFinish();
    user.setHasMakeUp(true);
    user.getMailArray() = {{"friend-1", 4}, {"friend-2", 7}};
    user.acceptTurkeyPack();
    user.setCoinPackAtStart(true);
    user.setCoinPackAtEnd(true);
    user.getAdvInfo().initAdventureTime(now() - 100, now() + 600000);
    user.getAdvInfo().addOneDayTime();
    nlohmann::json stored = user.getDataToSave();
    // These two are put straight into the JSON, so the test also covers keys that were not set
    // through the record.
    stored["info"] = "social-42";
    stored["request"] = nlohmann::json::array({{{"type", 5}, {"number", 1}, {"date", 99}}});
    writeSave({{"dataVersion", 8}, {"user", stored}});

    launch();
    nlohmann::json again = UserData().getDataToSave();
    // Compares key by key so that a failure names the key.
    for (const char* key : {"name", "id", "iconName", "levelInfo", "curLevel", "tool", "heart", "timeStamp", "diamond",
                            "coin", "dailyReward", "dailyTimeStamp", "isLocked", "taskFinished", "advInfo",
                            "limitTool", "isRated", "lastRateTime", "isUnlimit", "isNewBiePackAccept",
                            "unlimitDuration", "_isEditGuideGet", "hasMakeUp", "mailArray", "isTurkeyPackAccept",
                            "coinPackAtStart", "coinPackAtEnd", "info", "request"}) {
        EXPECT_EQ(again[key], stored[key]) << key;
    }
    // The map's key 3 becomes the third list entry, and tools 1 and 2, which have no times, are
    // written as null.
    EXPECT_EQ(again["limitTool"], nlohmann::json::parse(R"([null, null, [)" + std::to_string(now() + 50) + "," +
                                                         std::to_string(now() + 60) + "]]"));
    // Catches a key that was lost or added and is not in the list above.
    EXPECT_EQ(again.size(), stored.size());
    // Loading also passes the level on to the game model and the star total to the social info.
    EXPECT_EQ(gameModel().getCurLevel(), 31);
    EXPECT_EQ(UserData().getFacebookInfo().getGameStar(), UserData().getTotalStar());
}

TEST_F(SaveFileTest, SaveCounter) {
    nlohmann::json stored = UserData().getDataToSave();
    writeSave({{"dataVersion", 50}, {"user", stored}});
    launch();
    // That save happens before the stored counter is taken over. After the load the counter stands
    // at 50 + 1, and the next save writes 52.
    EXPECT_EQ(savedJson()["dataVersion"], 1);  // the save inside the record's load
    UserData().addCoin(1);
    EXPECT_EQ(savedJson()["dataVersion"], 52);

    struct Case { nlohmann::json version; int next; };
    // An absent, text or negative counter counts as 0, so the load makes it 1 and the save 2. A
    // whole number stored as 7.0 is accepted and leads to 9.
    const Case cases[] = {{nullptr, 2}, {"50", 2}, {-3, 2}, {7.0, 9}};
    for (const Case& c : cases) {
        nlohmann::json data = {{"user", stored}};
        // Null in the table means that the key is left out altogether.
        if (!c.version.is_null()) data["dataVersion"] = c.version;
        writeSave(data);
        launch();
        UserData().addCoin(1);
        EXPECT_EQ(savedJson()["dataVersion"], c.next) << c.version.dump();
    }
}

TEST_F(SaveFileTest, LaunchUploadsTheProfileAndSavesOnce) {
    UserData().setName("Li Na\n");
    writeSave({{"dataVersion", 3}, {"user", UserData().getDataToSave()}});
    // Drops earlier posts so that the count covers the next launch alone.
    posts.clear();
    launch();
    EXPECT_EQ(postsTo("saveprofile.php"), 1);
    EXPECT_EQ(dataManager().dataVersion, 4);
    const PostedForm& post = posts.back();
    // Form encoding: the space becomes a plus sign and the line feed is sent as carriage return
    // and line feed.
    EXPECT_EQ(post.fields.at("name").text, "Li+Na%0D%0A");
    EXPECT_TRUE(post.fields.at("name").encoded);
    EXPECT_EQ(post.fields.at("level").text, "1");
    EXPECT_EQ(post.fields.at("star").text, "0");
    EXPECT_EQ(post.fields.at("icon").text, "1");
    // Without a social id the field is left out of the post, and the key is left out of the file,
    // instead of being sent or stored empty.
    EXPECT_EQ(post.fields.count("facebookid"), 0u);
    EXPECT_FALSE(savedJson()["user"].contains("info"));
}

TEST_F(SaveFileTest, NoUserKeepsTheFreshPlayerAndCounts) {
    writeSave({{"dataVersion", 9}});
    const std::string before = readFile(savePath());
    launch();
    EXPECT_EQ(dataManager().dataVersion, 10);
    // The counter moved from 9 to 10 in memory, but this load wrote nothing.
    EXPECT_EQ(readFile(savePath()), before);
    EXPECT_EQ(UserData().getHeart(), 30);
}

// Files that exist but cannot be loaded are kept aside; the fresh player's
// saves never overwrite them.
TEST_F(SaveFileTest, UnloadableFilesAreKeptAside) {
    nlohmann::json stored = UserData().getDataToSave();
    // A value the fresh player cannot have, so a coin count of 0 later proves that the file was
    // not loaded.
    stored["coin"] = 777;
    const std::string good = dataManager().encrypt(nlohmann::json({{"dataVersion", 5}, {"user", stored}}).dump());

    std::string changedDigit = good;
    // The replacement always differs from the digit it replaces. The encrypted part stays intact,
    // so only the digest comparison can fail.
    changedDigit[5] = changedDigit[5] == '0' ? '1' : '0';
    // This text and the next are encrypted properly with a matching digest, so they get past that
    // check and fail on their content.
    const std::string notObject = dataManager().encrypt("[1,2,3]");
    const std::string notJson = dataManager().encrypt("{\"user\": ");
    struct Case { const char* what; std::string content; const char* line; };
    const Case cases[] = {
        {"changed digest digit", changedDigit, "Data has been modified."},
        {"truncated", good.substr(0, good.size() / 2), "data wrong"},
        {"digest only", good.substr(0, 32), "data wrong"},
        {"not an object", notObject, "data wrong"},
        {"not JSON", notJson, "data wrong"},
        {"plain text", "hello", "data wrong"},
    };
    for (const Case& c : cases) {
        // Removes the copy of the previous case, so the one found below must come from this
        // launch.
        std::filesystem::remove(badPath());
        writeFile(savePath(), c.content);
        LogCapture log;
        launch();
        EXPECT_TRUE(log.contains(c.line)) << c.what << ": " << log.text();
        EXPECT_EQ(UserData().getCoin(), 0) << c.what;
        EXPECT_TRUE(readFile(badPath()) == c.content) << c.what;
        // The new save goes to the normal path and holds 1 coin, while the file set aside keeps
        // its bytes.
        UserData().addCoin(1);
        EXPECT_TRUE(readFile(badPath()) == c.content) << c.what;
        EXPECT_EQ(savedJson()["user"]["coin"], 1) << c.what;
    }
}

TEST_F(SaveFileTest, AFileOfAnotherDeviceReadsAsModified) {
    launch([] { return std::optional<std::string>("device-one"); });
    UserData().addCoin(50);
    const std::string content = readFile(savePath());
    // Drops the stored device id so that the next launch asks its query, which gives another id.
    Preferences::getInstance().deleteValueForKey(ClientManager::VEXARO_ANDROID_DEVICE_ID_KEY);
    std::filesystem::remove(badPath());
    LogCapture log;
    launch([] { return std::optional<std::string>("device-two"); });
    // The salt depends on the device but the cipher key does not. The text can therefore still be
    // decrypted, and it is the digest that gives the file away.
    EXPECT_TRUE(log.contains("Data has been modified."));
    EXPECT_EQ(UserData().getCoin(), 0);
    EXPECT_TRUE(readFile(badPath()) == content);
}

TEST_F(SaveFileTest, EmptyFileMeansANewPlayer) {
    writeFile(savePath(), "");
    launch();
    EXPECT_EQ(savedJson()["dataVersion"], 1);
    // An empty file is treated like no file at all, so there is nothing to set aside.
    EXPECT_FALSE(std::filesystem::exists(badPath()));
}

TEST_F(SaveFileTest, PresenceRule) {
    nlohmann::json stored = UserData().getDataToSave();
    // A stored false is treated like an absent key, so the record keeps its starting value. For
    // hasMakeUp that value is true, which is why it reads as claimed below.
    stored["hasMakeUp"] = false;
    stored["isLocked"] = false;
    stored["isUnlimit"] = false;
    stored["heart"] = 0;  // a number 0 is present
    // Null counts as absent too, as does the erased tool list, which comes back with its six
    // entries.
    stored["coin"] = nullptr;
    stored.erase("tool");
    writeSave({{"dataVersion", 1}, {"user", stored}});
    launch();
    StructUserData& user = UserData();
    EXPECT_TRUE(user.hasMakeUpClaimed());
    EXPECT_FALSE(user.needUnlock());
    EXPECT_FALSE(user.isUnlimit());
    EXPECT_EQ(user.getCoin(), 0);
    EXPECT_EQ(user.getTool().getObjCounts(), 6);

    // Only a missing heart falls back to 30; a stored 0 is kept.
    stored.erase("heart");
    writeSave({{"dataVersion", 1}, {"user", stored}});
    launch();
    EXPECT_EQ(UserData().getHeart(), 30);
}

TEST_F(SaveFileTest, ZeroEnergyIsKept) {
    nlohmann::json stored = UserData().getDataToSave();
    stored["heart"] = 0;
    // Stamped with the present, so no elapsed time comes into the result.
    stored["timeStamp"] = now();
    writeSave({{"dataVersion", 1}, {"user", stored}});
    launch();
    EXPECT_EQ(UserData().getHeart(), 0);
}

// Stored values of the wrong type, or out of range, count as absent.
TEST_F(SaveFileTest, WrongTypedValuesCountAsAbsent) {
    struct Case { const char* key; nlohmann::json value; };
    // Numbers written as text are not converted, and fractions are refused for whole numbers.
    // Level numbers must lie in 1 to 200, so 0 and 201 test both ends.
    const Case cases[] = {
        {"iconName", "3"},    {"iconName", 11},
        {"curLevel", "5"},     {"curLevel", 0},        {"curLevel", 201},    {"curLevel", 2.5},
        {"heart", "10"},       {"heart", -4},          {"timeStamp", "x"},   {"diamond", -1},
        {"coin", {1, 2}},      {"dailyReward", 9},     {"dailyReward", 0},   {"dailyTimeStamp", "y"},
        {"isLocked", 1},       {"isUnlimit", "true"},  {"unlimitDuration", -5}, {"levelInfo", "all"},
        {"levelInfo", {{"num", 3}, {"data", 4}}},      {"tool", {1, 2, 3}},  {"taskFinished", "done"},
        {"limitTool", 5},      {"mailArray", "x"},     {"advInfo", 3},       {"info", 77},
        {"request", "r"},      {"hasMakeUp", "no"},
    };
    for (const Case& c : cases) {
        // Taken anew in each round, so exactly one key is wrong at a time and the expected value
        // is the one the record had before.
        nlohmann::json fresh = UserData().getDataToSave();
        nlohmann::json stored = fresh;
        stored[c.key] = c.value;
        writeSave({{"dataVersion", 1}, {"user", stored}});
        launch();
        nlohmann::json loaded = UserData().getDataToSave();
        EXPECT_EQ(loaded[c.key], fresh[c.key]) << c.key << " = " << c.value.dump();
    }
}

TEST_F(SaveFileTest, NameAndIdKeepTheGeneratedValuesWhenAbsent) {
    nlohmann::json stored = UserData().getDataToSave();
    stored.erase("name");
    stored["id"] = 5;
    writeSave({{"dataVersion", 1}, {"user", stored}});
    // Only the singletons are made here, so the name and id generated for this run can be noted
    // before the file is read.
    makeSingletons();
    const std::string name = UserData().getName();
    const std::string id = UserData().getId();
    dataManager().loadData();
    EXPECT_EQ(UserData().getName(), name);
    EXPECT_EQ(UserData().getId(), id);
    // The social info must carry the same id as the record.
    EXPECT_EQ(UserData().getFacebookInfo().getGameId(), id);
}

TEST_F(SaveFileTest, ListsArePaddedAndCut) {
    nlohmann::json stored = UserData().getDataToSave();
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) levels.push_back({{"lock", false}, {"score", 10}, {"starNum", 3}});
    // Each field is judged by itself: the wrong score and the 9 stars both fall back to 0, while
    // the entry keeps its place in the list.
    levels.push_back({{"lock", "no"}, {"score", "lots"}, {"starNum", 9}});
    stored["levelInfo"] = {{"num", 4}, {"data", levels}};
    stored["curLevel"] = 6;
    // Tool n holds n, so a 6 in tool 6 shows that the list was cut at the end.
    stored["tool"] = {{"num", 9}, {"data", {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    // 7 is not a task state and becomes 2, and the three states that are not listed are also
    // filled with 2.
    stored["taskFinished"] = {0, 7, 1};
    // The second tool keeps its one valid time and loses the text and the negative number. Entries
    // that are null or not a list leave no key in the map.
    stored["limitTool"] = nlohmann::json::parse(R"([null, [1700000100, "x", -3], {}, null])");
    // Only the first mail has both a text userid and a type, so one of the four remains.
    stored["mailArray"] = nlohmann::json::parse(R"([{"userid": "a", "type": 4}, {"userid": 3, "type": 4}, {"type": 2}, 5])");
    writeSave({{"dataVersion", 1}, {"user", stored}});
    launch();
    StructUserData& user = UserData();
    ASSERT_EQ(user.getLevelInfo().getObjCounts(), 200);
    EXPECT_EQ(user.getLevelInfo().getAtFromFront(3)->starNum, 3);
    EXPECT_EQ(user.getLevelInfo().getAtFromFront(4)->starNum, 0);
    EXPECT_EQ(user.getLevelInfo().getAtFromFront(4)->score, 0);
    EXPECT_FALSE(user.getLevelInfo().getAtFromFront(6)->lock);  // levels up to curLevel are open
    EXPECT_TRUE(user.getLevelInfo().getAtFromFront(7)->lock);
    EXPECT_EQ(user.getTotalStar(), 9);
    ASSERT_EQ(user.getTool().getObjCounts(), 6);
    EXPECT_EQ(user.getToolNum(6), 6);
    EXPECT_EQ(user.getTaskState(), std::vector<int>({0, 2, 1, 2, 2, 2}));
    EXPECT_EQ(user.getLimitTool()[2], std::vector<long long>({1700000100}));
    EXPECT_EQ(user.getLimitTool().count(1), 0u);
    ASSERT_EQ(user.getMailArray().size(), 1u);
    EXPECT_EQ(user.getMailArray()[0].userid, "a");

    // Too long a level list is cut to 200.
    nlohmann::json many = nlohmann::json::array();
    for (int i = 0; i < 250; ++i) many.push_back({{"lock", false}, {"score", 1}, {"starNum", 1}});
    stored["levelInfo"] = {{"num", 250}, {"data", many}};
    stored["curLevel"] = 200;
    writeSave({{"dataVersion", 1}, {"user", stored}});
    launch();
    EXPECT_EQ(UserData().getLevelInfo().getObjCounts(), 200);
    EXPECT_EQ(UserData().getTotalStar(), 200);
}

TEST_F(SaveFileTest, GateFlagOnlyWhereAGateStands) {
    struct Case { int curLevel; bool nextOpen; bool kept; };
    for (const Case& c : {Case{15, false, true}, Case{14, false, false}, Case{30, true, false}}) {
        // Starts from a new record so that the level data of the previous case does not end up in
        // this file.
        installUserData(GameRecordServices::ports());
        nlohmann::json stored = UserData().getDataToSave();
        stored["curLevel"] = c.curLevel;
        stored["isLocked"] = true;
        // The JSON list counts from 0, so index 30 is level 31, the one after the current level.
        // With that level open the flag at 30 has no purpose and is dropped; at 14 there is no
        // gate to begin with.
        if (c.nextOpen) stored["levelInfo"]["data"][c.curLevel]["lock"] = false;
        writeSave({{"dataVersion", 1}, {"user", stored}});
        launch();
        EXPECT_EQ(UserData().needUnlock(), c.kept) << c.curLevel;
    }
}

TEST_F(SaveFileTest, SocialIdIsWrittenBackAndSent) {
    nlohmann::json stored = UserData().getDataToSave();
    stored["info"] = "fb-9";
    writeSave({{"dataVersion", 1}, {"user", stored}});
    posts.clear();
    launch();
    ASSERT_EQ(postsTo("saveprofile.php"), 1);
    EXPECT_EQ(posts.back().fields.at("facebookid").text, "fb-9");
    // The key survives the save made during the launch, although nothing but the file supplied it.
    EXPECT_EQ(savedJson()["user"]["info"], "fb-9");
}

TEST_F(SaveFileTest, FailedWriteIsTriedAgainAtTheNextSave) {
    std::filesystem::remove(savePath());
    // A folder at this path makes the write fail. The old file has to be removed first, because
    // create_directory does not replace a file.
    std::filesystem::create_directory(savePath());  // a folder where the file should be
    LogCapture log;
    UserData().addCoin(5);
    EXPECT_TRUE(log.contains("save file could not be written"));
    // A failed write does not undo the change in memory, so the next save that works holds 5 + 1 =
    // 6 coins.
    EXPECT_EQ(UserData().getCoin(), 5);
    std::filesystem::remove(savePath());
    UserData().addCoin(1);
    EXPECT_EQ(savedJson()["user"]["coin"], 6);
}

TEST_F(SaveFileTest, SettingsReplaceTheBuiltInKeys) {
    ConfigFile::instance().set("save.cipher_key", "anotherkeyxx");
    ConfigFile::instance().set("save.salt_suffix", "othersuffix");
    // The launch installs a new data manager, and that one works with the settings made above.
    launch();
    UserData().addCoin(3);
    const std::string content = readFile(savePath());
    const std::string text = dataManager().decrypt(content);
    ASSERT_FALSE(text.empty());
    // Only the suffix of the salt was replaced; the fallback device part in front of it stays.
    EXPECT_EQ(content.substr(0, 32), md5Hex("vexarodeviceothersuffix" + text));
    EXPECT_TRUE(xxteaDecrypt(content.substr(32), "anotherkeyxx").has_value());
    // The settings are shared by the whole process, and later tests expect the built-in keys.
    ConfigFile::instance().clear();
}

}  // namespace vex

namespace vex {

// A save file written outside the game (tests/fixtures/record/make_save.py).
TEST_F(SaveFileTest, ReadsAFileOfASecondWriter) {
    // Copied into the test folder, so the saves of the launch do not touch the fixture. Its digest
    // has to match the fallback device id, as this launch has no other.
    writeFile(savePath(), readFile(std::string(VEX_TEST_FIXTURES) + "/record/vex.data"));
    posts.clear();
    launch();
    StructUserData& user = UserData();
    EXPECT_EQ(user.getName(), "Fixture");
    EXPECT_EQ(user.getId(), "0f0e0d0c-0b0a-4908-8706-050403020100");
    EXPECT_EQ(user.getIconName(), 4);
    EXPECT_EQ(user.getCurLevel(), 18);
    // Five full rounds of 1, 2, 3 give 30, and levels 16 and 17 add 1 and 2.
    EXPECT_EQ(user.getTotalStar(), 33);  // levels 1 to 17 hold 1, 2, 3, 1, ...; level 18 none
    EXPECT_EQ(user.getLevelInfo().getAtFromFront(17)->score, 17000);
    EXPECT_FALSE(user.getLevelInfo().getAtFromFront(18)->lock);
    EXPECT_EQ(user.getToolNum(6), 3);
    EXPECT_EQ(user.getHeart(), 12);
    EXPECT_EQ(user.getCoin(), 2500);
    EXPECT_EQ(user.getDiamond(), 40);
    EXPECT_EQ(user.getTaskState(), std::vector<int>({0, 1, 2, 2, 2, 2}));
    EXPECT_EQ(user.getLimitTool()[2], std::vector<long long>({1700050000}));
    EXPECT_EQ(user.getAdvInfo().getTotalNum(), 90);
    EXPECT_EQ(user.getMailArray().size(), 1u);
    EXPECT_TRUE(user.getCoinPackAtEnd());
    // A load leaves the counter one above the stored number, so the file holds 41.
    EXPECT_EQ(dataManager().dataVersion, 42);
    EXPECT_EQ(postsTo("saveprofile.php"), 1);
}

// The example settings file holds the same keys as the built-in defaults.
TEST_F(SaveFileTest, ExampleSettingsMatchTheDefaults) {
    UserData().addCoin(9);
    const std::string written = readFile(savePath());
    std::string why;
    ASSERT_TRUE(ConfigFile::instance().load(std::string(VEX_TEST_FIXTURES) + "/../../data/settings.example.json", &why))
        << why;
    // Only the data manager is made again, now with the settings loaded. The text written under
    // the defaults must still decrypt, and an empty result would mean that a key or the salt
    // differs.
    installDataManager();
    EXPECT_FALSE(dataManager().decrypt(written).empty());
    ConfigFile::instance().clear();
}

}  // namespace vex

namespace vex {

TEST_F(SaveFileTest, NameThatIsNotUtf8StillSaves) {
    // The byte FF does not occur in UTF-8, and nlohmann::json throws on it by default when
    // dumping. The save writes the replacement character U+FFFD instead, the bytes EF BF BD.
    UserData().setName("bad\xff name");
    UserData().addCoin(2);
    ASSERT_TRUE(savedJson().is_object());
    EXPECT_EQ(savedJson()["user"]["coin"], 2);
    EXPECT_EQ(savedJson()["user"]["name"], "bad\xef\xbf\xbd name");
}

}  // namespace vex

namespace vex {

// The newest bad file is vex.data.bad; older ones move on to .bad.2 up to
// .bad.5 and the oldest beyond is dropped.
TEST_F(SaveFileTest, BadFilesKeepTheNewestFewCopies) {
    for (int run = 1; run <= 7; ++run) {
        writeFile(savePath(), "bad file of run " + std::to_string(run) + ", long enough to hold a digest");
        launch();
    }
    for (int n = 1; n <= DataManager::badCopies; ++n) {
        const std::string name = badPath() + (n == 1 ? "" : "." + std::to_string(n));
        // Copy n comes from run 8 - n: the plain name holds run 7 and .bad.5 holds run 3. Runs 1
        // and 2 have dropped out.
        EXPECT_EQ(readFile(name), "bad file of run " + std::to_string(8 - n) + ", long enough to hold a digest") << n;
    }
    EXPECT_FALSE(std::filesystem::exists(badPath() + ".6"));
    UserData().addCoin(1);
    EXPECT_EQ(savedJson()["user"]["coin"], 1);
}

// Many bad copies from earlier runs never switch saving off.
TEST_F(SaveFileTest, SavingGoesOnHoweverManyBadCopiesExist) {
    // Fills every name from .bad to .bad.99, so no free number is left in that range.
    for (int n = 1; n <= 99; ++n) writeFile(badPath() + (n == 1 ? "" : "." + std::to_string(n)), "older");
    writeFile(savePath(), "bad bad bad bad bad bad bad bad bad bad bad");
    launch();
    EXPECT_EQ(readFile(badPath()), "bad bad bad bad bad bad bad bad bad bad bad");
    UserData().addCoin(1);
    EXPECT_EQ(savedJson()["user"]["coin"], 1);
    // A second launch shows that the save can also be read again, not just written.
    launch();
    EXPECT_EQ(UserData().getCoin(), 1);
}

}  // namespace vex

namespace vex {

// The server copy of a save: a higher level, or the same level with a newer
// counter, replaces the record; a lower level only gives its id.
TEST_F(SaveFileTest, ServerCopyMerge) {
    struct Case { int level; int version; bool replaced; bool idTaken; };
    // The local record is at level 3 with counter 10. Level 5 wins even with counter 0, level 3
    // needs the newer counter 99, and level 2 gives only its id however new it is.
    const Case cases[] = {{5, 0, true, true}, {3, 99, true, true}, {3, 0, false, false}, {2, 99, false, true}};
    for (const Case& c : cases) {
        launch();
        UserData().setCurLevel(3);
        UserData().setCoin(0);
        UserData().setId("local-id");
        // Set after the setters, so a save made by one of them could not shift the 10 that the
        // cases compare with.
        dataManager().dataVersion = 10;
        nlohmann::json stored = UserData().getDataToSave();
        stored["curLevel"] = c.level;
        stored["coin"] = 321;
        stored["id"] = "server-id";
        nlohmann::json copy = {{"dataVersion", c.version}, {"user", stored}};
        // The reply carries the save as JSON text inside a JSON object, hence the two dumps.
        dataManager().updateData(nlohmann::json({{"userData", copy.dump()}}).dump());
        EXPECT_EQ(UserData().getCoin() == 321, c.replaced) << c.level << " " << c.version;
        EXPECT_EQ(UserData().getId() == "server-id", c.idTaken) << c.level << " " << c.version;
    }
    const long long diamonds = UserData().getDiamond();
    // An empty reply adds 20 diamonds. The two replies after it cannot be used, one not being JSON
    // and the other holding a list where an object belongs, and they change nothing.
    dataManager().updateData("");
    EXPECT_EQ(UserData().getDiamond(), diamonds + 20);
    dataManager().updateData("not json");
    dataManager().updateData(R"({"userData": "[1]"})");
    EXPECT_EQ(UserData().getDiamond(), diamonds + 20);
}

}  // namespace vex
