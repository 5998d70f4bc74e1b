#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "libs/network/Command.h"
#include "libs/network/DownloadCommand.h"
#include "platform/FormCodec.h"

namespace vex {

namespace {

std::shared_ptr<Command> formCommand() {
    auto c = Command::create();
    c->init(nullptr, nullptr, "http://127.0.0.1:1/quarlin/service/x.php");
    c->setIsPostJson(false);
    return c;
}

}  // namespace

TEST(Command, StartsValidWithoutParametersAndPostsTheEmptyBody) {
    auto c = Command::create();
    EXPECT_TRUE(c->isValid());
    EXPECT_EQ(c->getPostString(), "");
    c->setIsPostJson(false);
    EXPECT_EQ(c->getPostString(), "");
    EXPECT_FALSE(c->getHeaders().has_value());
    c->invalidate();
    EXPECT_FALSE(c->isValid());
}

TEST(Command, FormBodyWritesValuesAsTextAndEncodesThem) {
    struct Case { nlohmann::json value; const char* sent; };
    const Case cases[] = {
        {"plain", "plain"},
        {"a&b=c", "a%26b%3Dc"},
        {"1+1 is 2%", "1%2B1+is+2%25"},
        {42, "42"},
        {-7, "-7"},
        {100.0, "100"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.33333333333333"},
        {1234567890123456LL, "1234567890123456"},
        {true, "true"},
        {false, "false"},
        {nlohmann::json::parse(R"(["1","2"])"), "%5B%221%22%2C%222%22%5D"},
    };
    for (const Case& c : cases) {
        auto command = formCommand();
        command->addParam("v", c.value);
        EXPECT_EQ(command->getPostString(), std::string("v=") + c.sent) << c.value.dump();
    }
}

TEST(Command, EveryFormValueReachesTheReaderIntactAndAddsNoField) {
    auto command = formCommand();
    command->addParam("game", "com.lanto.quib.morva");
    command->addParam("name", "Tom & Jerry=1+1 100% ok");
    command->addParam("ids", nlohmann::json::array({"a", "b"}).dump());
    const auto pairs = FormCodec::parse(command->getPostString());
    ASSERT_EQ(pairs.size(), 3u);
    std::map<std::string, std::string> got(pairs.begin(), pairs.end());
    EXPECT_EQ(got["game"], "com.lanto.quib.morva");
    EXPECT_EQ(got["name"], "Tom & Jerry=1+1 100% ok");
    EXPECT_EQ(got["ids"], "[\"a\",\"b\"]");
}

TEST(Command, ParameterSetTwiceKeepsTheSecondAndNullRemovesIt) {
    auto command = formCommand();
    command->addParam("a", "1");
    command->addParam("a", "2");
    command->addParam("b", "x");
    command->addParam("b", nullptr);
    command->addParam("c", nullptr);
    EXPECT_EQ(command->getPostString(), "a=2");
}

TEST(Command, EncodedValueIsSentAsItIsButCannotAddAField) {
    auto command = formCommand();
    command->addEncodedParam("error", "a%2eb%20c");
    EXPECT_EQ(command->getPostString(), "error=a%2eb%20c");
    command->addEncodedParam("error", "x&y=z");
    EXPECT_EQ(command->getPostString(), "error=x%26y%3Dz");
}

TEST(Command, JsonBodyIsTheParameterObject) {
    auto command = Command::create();
    command->addParam("n", 3);
    command->addParam("s", "a&b");
    EXPECT_EQ(nlohmann::json::parse(command->getPostString()), nlohmann::json({{"n", 3}, {"s", "a&b"}}));
    command->setPostArgs(nlohmann::json{{"only", true}});
    EXPECT_EQ(command->getPostString(), "{\"only\":true}");
}

TEST(Command, EnvelopeHoldsUrlBodyAndHeadersOnlyWhenThereAreSome) {
    auto command = formCommand();
    command->addParam("k", "v");
    nlohmann::json env = nlohmann::json::parse(command->getCommandJson());
    EXPECT_EQ(env, nlohmann::json({{"url", "http://127.0.0.1:1/quarlin/service/x.php"}, {"post", "k=v"}}));
    command->addHeader("");
    EXPECT_FALSE(command->getHeaders().has_value());
    command->addHeader("X-Test: 1");
    env = nlohmann::json::parse(command->getCommandJson());
    EXPECT_EQ(env["headers"], nlohmann::json::array({"X-Test: 1"}));
}

TEST(Command, CallbacksRunOnlyWhenGiven) {
    auto command = Command::create();
    command->onSucceed("x");
    command->onFailed(1, "y");
    std::string got;
    command->init([&](const std::string& r) { got = "ok:" + r; },
                  [&](int code, const std::string& m) { got = "fail:" + std::to_string(code) + m; }, "u");
    command->onSucceed("r");
    EXPECT_EQ(got, "ok:r");
    command->onFailed(-1, "m");
    EXPECT_EQ(got, "fail:-1m");
}

TEST(DownloadCommand, EnvelopeCarriesFlagsAsNumbersAndTheUnzipPathOnlyForArchives) {
    auto d = DownloadCommand::create();
    d->init("http://127.0.0.1:1/quarlin/res/vex/a.zip", "abc", "/w/.tmp/a.zip", nullptr, nullptr);
    EXPECT_EQ(d->getRetryCount(), 2);
    nlohmann::json env = nlohmann::json::parse(d->getDownloadJson());
    EXPECT_EQ(env, nlohmann::json({{"url", "http://127.0.0.1:1/quarlin/res/vex/a.zip"},
                                   {"md5", "abc"},
                                   {"path", "/w/.tmp/a.zip"},
                                   {"needMd5Check", 1},
                                   {"isMd5InHead", 0},
                                   {"isZip", 0}}));
    d->setZip("/w/.tmp_unzip/");
    env = nlohmann::json::parse(d->getDownloadJson());
    EXPECT_EQ(env["isZip"], 1);
    EXPECT_EQ(env["unzipPath"], "/w/.tmp_unzip/");
}

}  // namespace vex
