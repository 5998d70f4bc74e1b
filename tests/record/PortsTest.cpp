// The record reaches saving, the server, the clock, the device id and the
// screens only through the ports it is made with.
#include "RecordFixture.h"

#include <fstream>

namespace vex {

namespace {

// Stands in for all five services at once and counts or stores what reaches it, so a test can tell
// which port a call went through.
struct FakePorts : RecordSaver, RecordServer, RecordClock, DeviceIdSource, RecordEvents {
    void saveData() override { ++saves; }
    void uploadProfile(const ProfileUpload& profile) override { uploads.push_back(profile); }
    double getServerTime() const override { return serverTime; }
    double getTimeDiff() const override { return 30; }
    long long nowSeconds() const override { return clock; }
    // Derived from the same value as the seconds, so both readings agree.
    int64_t nowMillis() const override { return clock * 1000; }
    std::string getDeviceId() const override { return "abc"; }
    void updateMainFrame() override { ++mainFrame; }
    void showLayer() override { ++shown; }

    // The ports are plain pointers to this object, which must therefore outlive the record made
    // with them.
    RecordPorts ports() {
        RecordPorts p;
        p.saver = this;
        p.server = this;
        p.clock = this;
        p.device = this;
        p.events = this;
        return p;
    }

    int saves = 0;
    int mainFrame = 0;
    int shown = 0;
    std::vector<ProfileUpload> uploads;
    // Far apart from the local clock, so a time stamp shows which of the two it was taken from.
    double serverTime = 1800000000;
    long long clock = 1600000000;
};

}  // namespace

using PortsTest = RecordTest;

TEST_F(PortsTest, EveryServiceGoesThroughItsPort) {
    posts.clear();
    FakePorts fake;
    StructUserData user(fake.ports());
    // The last UUID group begins with the bytes of the device id: "abc" is 61 62 63 in
    // hexadecimal.
    EXPECT_EQ(user.getId().substr(24, 6), "616263");  // from the port's device id

    user.addCoin(5);
    EXPECT_EQ(fake.saves, 1);
    EXPECT_EQ(fake.mainFrame, 1);
    EXPECT_FALSE(user.decCoin(50));
    EXPECT_EQ(fake.shown, 1);

    user.costEnergy();
    EXPECT_EQ(user.getTimeStamp(), fake.clock);  // the refill period starts on the port's clock

    user.acceptDailyReward();
    EXPECT_EQ(user.getDailyTimeStamp(), fake.serverTime);

    user.setName("Port");
    user.saveProfile();
    ASSERT_EQ(fake.uploads.size(), 1u);
    EXPECT_EQ(fake.uploads[0].name, "Port");
    EXPECT_EQ(fake.uploads[0].userid, user.getId());
    EXPECT_FALSE(fake.uploads[0].facebookid.has_value());

    const int before = fake.saves;
    user.getAdvInfo().initAdventureTime(fake.clock - 10, fake.clock + 600000);
    user.getAdvInfo().addPlayTime(1);
    // One save for both lines: setting the week does not save by itself, adding a chance does.
    EXPECT_EQ(fake.saves, before + 1);
    // Despite its name this is the local clock less the time difference of 30, and not the value
    // of the server port.
    EXPECT_EQ(user.getAdvInfo().getServerTime(), fake.clock - 30);
    user.getChristmasInfo().guideFinish();
    EXPECT_EQ(fake.saves, before + 2);
    // Nothing may have been sent past the fake server.
    EXPECT_TRUE(posts.empty());
}

// A record made without ports saves and sends nothing.
TEST_F(PortsTest, PlainPortsKeepEverythingInMemory) {
    // A file left by the fixture would hide the result, so it is removed before the record is
    // made.
    std::filesystem::remove(savePath());
    posts.clear();
    StructUserData user;
    user.addCoin(5);
    user.saveProfile();
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(user.getCoin(), 5);
}

// The record files include no manager: the ports are the way up.
TEST(RecordIncludes, NoRecordFileIncludesAManager) {
    const std::string src = std::string(VEX_TEST_FIXTURES) + "/../../src/app/";
    const char* files[] = {"Struct/StructUserData.h", "Struct/StructUserData.cpp", "Struct/StoredUserRecord.h",
                           "Struct/StoredUserRecord.cpp", "Struct/StoredValue.h", "Struct/StoredValue.cpp",
                           "Struct/RecordSaver.h", "Struct/RecordServer.h", "Struct/RecordServer.cpp",
                           "Struct/RecordClock.h", "Struct/RecordClock.cpp", "Struct/RecordEvents.h",
                           "Struct/DeviceIdSource.h", "Info/adventureInfo.h", "Info/adventureInfo.cpp",
                           "Info/playerInfo.h", "Info/playerInfo.cpp", "Info/requestInfo.h", "Info/requestInfo.cpp"};
    for (const char* file : files) {
        std::ifstream in(src + file);
        // A file that was moved or renamed must fail here, or its check would pass without reading
        // a line.
        ASSERT_TRUE(in) << file;
        std::string line;
        while (std::getline(in, line)) {
            // Matches at the start of the line only, so a manager named in a comment or in code
            // does not count.
            if (line.rfind("#include", 0) != 0) continue;
            // Two patterns are needed: the folder catches its headers whatever their names, the
            // ending catches managers kept elsewhere.
            EXPECT_EQ(line.find("GameManager/"), std::string::npos) << file << ": " << line;
            EXPECT_EQ(line.find("Manager.h"), std::string::npos) << file << ": " << line;
        }
    }
}

}  // namespace vex
