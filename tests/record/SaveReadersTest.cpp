// Save files that other writers, old versions or a hostile hand could leave.
#include "RecordFixture.h"

#include "engine/core/base/Log.h"
#include "platform/Cipher.h"
#include "platform/Digest.h"

namespace vex {

namespace {

// Builds the brackets as plain text, so a depth of 100000 costs only a long string and no JSON
// value of that depth ever has to exist here. For example, nested(2) gives [[1]].
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

// The JSON text of data with the text "HOLE" (a string value) replaced by raw.
std::string withRaw(const nlohmann::json& data, const std::string& raw) {
    // The dump writes the placeholder with its quotes, so the six characters replaced are the
    // whole string value. What takes its place then stands as bare JSON: a list, a number, or a
    // form that a dump would not write.
    std::string text = data.dump();
    const size_t at = text.find("\"HOLE\"");
    // EXPECT_NE does not end the function, and replace() throws std::out_of_range at npos. The
    // data must therefore hold the placeholder, and only its first occurrence is replaced.
    EXPECT_NE(at, std::string::npos);
    return text.replace(at, 6, raw);
}

}  // namespace

class SaveReadersTest : public RecordTest {
protected:
    // A save of this device holding the given JSON text as it stands.
    void writeSaveText(const std::string& json) const { writeFile(savePath(), dataManager().encrypt(json)); }
};

// One deeply nested value anywhere makes the file unreadable: it is moved
// aside, the fresh player plays on and saves normally.
TEST_F(SaveReadersTest, DeeplyNestedValuesMakeTheFileUnreadable) {
    struct Case { const char* where; nlohmann::json user; };
    // Starting from a complete default record leaves a single wrong place in each variant. The 900
    // coins are a marker: if any part of the file were taken over, the player would start with 900
    // coins instead of 0.
    nlohmann::json fresh = UserData().getDataToSave();
    fresh["coin"] = 900;
    nlohmann::json inRequest = fresh;
    // The braces make a list with one message object in it, so the deep value sits under a key of
    // an otherwise normal message.
    inRequest["request"] = nlohmann::json::array({{{"type", 1}, {"number", 1}, {"date", "HOLE"}}});
    nlohmann::json inTool = fresh;
    inTool["tool"]["data"][0] = "HOLE";
    nlohmann::json inLimit = fresh;
    inLimit["limitTool"] = nlohmann::json::array({"HOLE"});
    // The nesting rule covers the whole file, so a value under a key outside the default record
    // also makes it unreadable.
    nlohmann::json inUnknownKey = fresh;
    inUnknownKey["later"] = "HOLE";
    const Case cases[] = {{"request date", inRequest}, {"boost count", inTool}, {"limited boost", inLimit},
                          {"unknown key", inUnknownKey}};
    for (const Case& c : cases) {
        // A file moved aside by the previous case would otherwise still be there, and could be
        // mistaken for this case's.
        std::filesystem::remove(badPath());
        writeSaveText(withRaw({{"dataVersion", 4}, {"user", c.user}}, nested(100000)));
        // Read before launch(), because the launch moves the file away from this path.
        const std::string content = readFile(savePath());
        LogCapture log;
        launch();
        EXPECT_TRUE(log.contains("data wrong")) << c.where;
        EXPECT_EQ(UserData().getCoin(), 0) << c.where;
        // Comparing inside EXPECT_TRUE keeps a failure message short; EXPECT_EQ would print both
        // files.
        EXPECT_TRUE(readFile(badPath()) == content) << c.where;
        UserData().addCoin(2);
        // The count starts at 0, so 2 shows that the new save was built from the fresh player. A
        // record that had kept the marker would give 902.
        EXPECT_EQ(savedJson()["user"]["coin"], 2) << c.where;
    }
}

// Nesting within the bound loads; values of the wrong shape count as absent
// and nothing of them is written back.
TEST_F(SaveReadersTest, NestedValuesWithinTheBoundAreReadAsAbsent) {
    nlohmann::json user = UserData().getDataToSave();
    user["coin"] = 900;
    user["request"] = nlohmann::json::array({{{"type", 1}, {"number", 2}, {"date", "HOLE"}}});
    // The first boost's count is a list 20 levels deep and the second is a plain 5, which shows
    // that one bad element does not cost its neighbour.
    user["tool"]["data"] = nlohmann::json::array({nlohmann::json::parse(nested(20)), 5});
    // The date is the deepest value: the file, the user, the message list and the message are four
    // levels, and its own 50 make 54.
    writeSaveText(withRaw({{"dataVersion", 4}, {"user", user}}, nested(50)));
    launch();
    EXPECT_EQ(UserData().getCoin(), 900);
    EXPECT_EQ(UserData().getToolNum(1), 0);
    EXPECT_EQ(UserData().getToolNum(2), 5);
    const nlohmann::json saved = savedJson()["user"];
    // Only the date is dropped. The message itself stays, with its type and number.
    EXPECT_EQ(saved["request"], nlohmann::json::parse(R"([{"type": 1, "number": 2}])"));
    // Two counts were stored and six are written: the unusable first one and the four that were
    // not given become 0.
    EXPECT_EQ(saved["tool"]["data"], nlohmann::json::parse("[0, 5, 0, 0, 0, 0]"));
}

// The mailbox's local messages: every list shape the reader meets.
TEST_F(SaveReadersTest, LocalRequestShapes) {
    // An empty mailbox is written as {} and not as [], and an object or a bare number in its place
    // ends up the same way. In a list, elements that are not objects are dropped. A message keeps
    // its usable keys: the date "soon" disappears and a missing number becomes 1.
    struct Case { const char* stored; const char* written; };
    const Case cases[] = {
        {"[]", "{}"},
        {"{}", "{}"},
        {R"({"a": 1})", "{}"},
        {"7", "{}"},
        {R"([{"type": 2, "number": 3, "date": 1700000000}, 5, null])", R"([{"type": 2, "number": 3, "date": 1700000000}])"},
        {R"([{"type": 2, "date": "soon"}])", R"([{"type": 2, "number": 1}])"},
    };
    for (const Case& c : cases) {
        nlohmann::json user = UserData().getDataToSave();
        user["request"] = nlohmann::json::parse(c.stored);
        writeSave({{"dataVersion", 1}, {"user", user}});
        launch();
        EXPECT_EQ(savedJson()["user"]["request"], nlohmann::json::parse(c.written)) << c.stored;
    }
}

// A level that is missing or unusable takes the highest open level, so the
// player is not sent back to level 1.
TEST_F(SaveReadersTest, BadCurrentLevelTakesTheHighestOpenLevel) {
    // The null stands for a missing key. The others are a string, values on either side of the
    // range 1 to 200, a fraction, and a list that happens to hold the right number.
    const nlohmann::json cases[] = {nullptr, "12", 0, 201, -3, 12.5, nlohmann::json::array({12})};
    for (const nlohmann::json& level : cases) {
        nlohmann::json user = UserData().getDataToSave();
        // Index 0 is level 1, so this opens levels 1 to 12. Two stars on each give the total of 24
        // checked below, which shows that the level list survives a bad current level.
        for (int i = 0; i < 12; ++i) user["levelInfo"]["data"][i] = {{"lock", false}, {"score", 100}, {"starNum", 2}};
        if (level.is_null())
            user.erase("curLevel");
        else
            user["curLevel"] = level;
        writeSave({{"dataVersion", 1}, {"user", user}});
        launch();
        EXPECT_EQ(UserData().getCurLevel(), 12) << level.dump();
        EXPECT_EQ(savedJson()["user"]["curLevel"], 12) << level.dump();
        EXPECT_EQ(UserData().getTotalStar(), 24) << level.dump();
    }
    // Without a level list the first level stays.
    nlohmann::json user = UserData().getDataToSave();
    // With no list there is no open level to read the answer from, so the unusable "x" falls back
    // to 1 and not to 12.
    user.erase("levelInfo");
    user["curLevel"] = "x";
    writeSave({{"dataVersion", 1}, {"user", user}});
    launch();
    EXPECT_EQ(UserData().getCurLevel(), 1);
}

// Temp files that killed writes left (the save's, the preferences') are
// removed at start; other files stay.
TEST_F(SaveReadersTest, StaleTempFilesOfWritesAreRemovedAtStart) {
    const std::string dir = FileUtils::getInstance().getWritablePath();
    // The names to be removed are a data file's name followed by .tmp, a number, an underscore and
    // another number. What the file holds does not matter, as the empty one below goes too.
    // notes.tmp shares the ending but not this form.
    writeFile(dir + "vex.data.tmp123_1", "half a save");
    writeFile(dir + "vex.data.tmp99999_7", "");
    writeFile(dir + "prefs.json.tmp5_1", "half the preferences");
    writeFile(dir + "notes.tmp", "not a temp file");
    // Puts a real save next to the leftovers. The 4 coins read after the launch show that the
    // clean-up leaves the save itself alone.
    UserData().addCoin(4);
    launch();
    EXPECT_FALSE(std::filesystem::exists(dir + "vex.data.tmp123_1"));
    EXPECT_FALSE(std::filesystem::exists(dir + "vex.data.tmp99999_7"));
    EXPECT_FALSE(std::filesystem::exists(dir + "prefs.json.tmp5_1"));
    EXPECT_TRUE(std::filesystem::exists(dir + "notes.tmp"));
    EXPECT_EQ(UserData().getCoin(), 4);
}

// An empty id counts as no id. The launch makes a new one, and the same value has to appear in
// four places: the record, the Facebook info, the save and the profile sent to the server.
TEST_F(SaveReadersTest, AnEmptyStoredIdGetsANewOne) {
    nlohmann::json user = UserData().getDataToSave();
    user["id"] = "";
    writeSave({{"dataVersion", 1}, {"user", user}});
    // Requests posted before the launch must not count towards the single profile post expected
    // below.
    posts.clear();
    launch();
    EXPECT_FALSE(UserData().getId().empty());
    EXPECT_EQ(UserData().getFacebookInfo().getGameId(), UserData().getId());
    EXPECT_EQ(savedJson()["user"]["id"], UserData().getId());
    // This must be an ASSERT, since the next line reads the last request and back() on an empty
    // list is undefined.
    ASSERT_EQ(postsTo("saveprofile.php"), 1);
    EXPECT_EQ(posts.back().fields.at("userid").text, UserData().getId());

    // The server copy's id-only merge does not adopt an empty id either.
    const std::string id = UserData().getId();
    nlohmann::json copy = {{"dataVersion", 0}, {"user", {{"curLevel", 1}, {"id", ""}}}};
    // Level 3 on the device against level 1 in the copy puts the device ahead, so the copy has
    // nothing to offer but its id.
    UserData().setCurLevel(3);
    // userData holds the copy as a string of JSON and not as a nested object, hence the two dumps.
    dataManager().updateData(nlohmann::json({{"userData", copy.dump()}}).dump());
    EXPECT_EQ(UserData().getId(), id);
}

TEST_F(SaveReadersTest, ADigestInUpperCaseReads) {
    nlohmann::json user = UserData().getDataToSave();
    user["coin"] = 31;
    std::string content = dataManager().encrypt(nlohmann::json({{"dataVersion", 2}, {"user", user}}).dump());
    // The first 32 characters are the digest in hex, where case carries no meaning. The loop must
    // stop there, since changing a byte of the cipher text after it would spoil the content. The
    // cast to unsigned char is needed because toupper() is undefined for negative char values.
    for (size_t i = 0; i < 32; ++i) content[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(content[i])));
    writeFile(savePath(), content);
    launch();
    EXPECT_EQ(UserData().getCoin(), 31);
    EXPECT_FALSE(std::filesystem::exists(badPath()));
}

// In the object form each key is a boost's code. Codes 1 and 3 are kept; a null, a string in place
// of the list, the codes 0 and 17, and a key that is no number are left out.
TEST_F(SaveReadersTest, LimitedBoostsStoredAsAnObjectByCode) {
    nlohmann::json user = UserData().getDataToSave();
    user["limitTool"] = nlohmann::json::parse(
        R"({"1": [1700000100], "3": [1700000200, 1700000300], "6": null, "7": "x", "0": [5], "x": [6], "17": [7]})");
    writeSave({{"dataVersion", 1}, {"user", user}});
    launch();
    const auto& limits = UserData().getLimitTool();
    EXPECT_EQ(limits.size(), 2u);
    EXPECT_EQ(limits.at(1), std::vector<long long>({1700000100}));
    EXPECT_EQ(limits.at(3), std::vector<long long>({1700000200, 1700000300}));
    // The save is written in list form, where code n stands at index n - 1. Code 2 has no entries,
    // so a null holds its place and keeps code 3 at index 2.
    EXPECT_EQ(savedJson()["user"]["limitTool"],
              nlohmann::json::parse("[[1700000100], null, [1700000200, 1700000300]]"));
}

// Whole numbers written with a fraction of zero read as whole numbers.
TEST_F(SaveReadersTest, WholeNumbersWrittenWithAFraction) {
    nlohmann::json user = UserData().getDataToSave();
    std::string text = user.dump();
    // Placeholders are used because a dump picks its own number format, so forms such as 1e1 or
    // 5.0e2 can only be put in as text afterwards.
    user["curLevel"] = "CUR";
    user["coin"] = "COIN";
    user["taskFinished"] = "TASKS";
    user["tool"]["data"] = "TOOLS";
    user["levelInfo"]["data"][0] = "LEVEL1";
    user["limitTool"] = "LIMITS";
    text = nlohmann::json({{"dataVersion", 1}, {"user", user}}).dump();
    const std::pair<const char*, const char*> raw[] = {
        {"\"CUR\"", "3.0"}, {"\"COIN\"", "250.0"}, {"\"TASKS\"", "[0.0, 1.0, 2.0]"},
        {"\"TOOLS\"", "[2.0, 1e1]"}, {"\"LEVEL1\"", R"({"lock": false, "score": 5.0e2, "starNum": 3.0})"},
        {"\"LIMITS\"", "[[1700000100.0]]"},
    };
    // Each search text includes the quotes, so the number replaces the whole string. With the
    // quotes left in place, the reader would meet strings instead of numbers.
    for (const auto& [hole, value] : raw) text.replace(text.find(hole), std::string(hole).size(), value);
    writeSaveText(text);
    launch();
    StructUserData& loaded = UserData();
    EXPECT_EQ(loaded.getCurLevel(), 3);
    EXPECT_EQ(loaded.getCoin(), 250);
    // Three states were stored and six come back; those not given read as 2.
    EXPECT_EQ(loaded.getTaskState(), std::vector<int>({0, 1, 2, 2, 2, 2}));
    EXPECT_EQ(loaded.getToolNum(1), 2);
    EXPECT_EQ(loaded.getToolNum(2), 10);
    EXPECT_EQ(loaded.getBestScoreByLevel(1), 500);
    // Levels are counted from 1 here, so this is the entry stored at index 0.
    EXPECT_EQ(loaded.getLevelInfo().getAtFromFront(1)->starNum, 3);
    EXPECT_EQ(loaded.getLimitTool().at(1), std::vector<long long>({1700000100}));
}

// A number no double can hold makes its key absent, not the file unreadable.
TEST_F(SaveReadersTest, ANumberOutOfRangeMakesOnlyItsKeyAbsent) {
    // The adjacent literals join into one integer, a 1 followed by more than 308 zeros. It is
    // above the largest double, about 1.8e308, without using an exponent, so both ways of writing
    // too large a number are covered.
    const char* numbers[] = {"1e400", "-1e999", "1" "000000000000000000000000000000000000000000000000000000000000"
                                                    "000000000000000000000000000000000000000000000000000000000000"
                                                    "000000000000000000000000000000000000000000000000000000000000"
                                                    "000000000000000000000000000000000000000000000000000000000000"
                                                    "000000000000000000000000000000000000000000000000000000000000"
                                                    "000000000000000000000000000000000000000000000000000000000000"};
    for (const char* number : numbers) {
        nlohmann::json user = UserData().getDataToSave();
        user["coin"] = "HOLE";
        user["diamond"] = 7;
        // The same characters inside a string are ordinary text. The name must come back
        // unchanged, so whatever deals with oversized numbers has to leave strings alone.
        user["name"] = "says 1e400";
        writeSaveText(withRaw({{"dataVersion", 1}, {"user", user}}, number));
        LogCapture log;
        launch();
        EXPECT_FALSE(log.contains("data wrong")) << number;
        EXPECT_EQ(UserData().getCoin(), 0) << number;
        EXPECT_EQ(UserData().getDiamond(), 7) << number;
        EXPECT_EQ(UserData().getName(), "says 1e400") << number;
        EXPECT_FALSE(std::filesystem::exists(badPath())) << number;
    }
}

// Content that fails the cipher or base64 reads as modified, as a changed digest does.
TEST_F(SaveReadersTest, CipherOrBase64FailuresReadAsModified) {
    const std::string text = nlohmann::json({{"dataVersion", 1}, {"user", UserData().getDataToSave()}}).dump();
    // A well-formed digest of 32 hex characters stands in front of both contents, so what differs
    // from a normal save is the part after it.
    const std::string digest = md5Hex("vexarodevicevexarosalt" + text);
    struct Case { const char* what; std::string content; };
    // Each case fails at its own step. The three letters cannot be decrypted, while the second
    // content decrypts properly to text whose asterisks are outside the base64 alphabet.
    const Case cases[] = {
        {"not a cipher text", digest + "abc"},
        {"not base64", digest + xxteaEncrypt("***not base64***", "vexarocipher")},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(badPath());
        writeFile(savePath(), c.content);
        LogCapture log;
        launch();
        EXPECT_TRUE(log.contains("Data has been modified.")) << c.what << ": " << log.text();
        EXPECT_TRUE(readFile(badPath()) == c.content) << c.what;
    }
}

}  // namespace vex
