// Settings, the profile editor and the first-run name entry: the name rules,
// what is saved and sent, and the first-run entry showing once.
#include "map/MapFixture.h"

#include "app/GameManager/DataManager.h"
#include "app/GameManager/ServerManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/audioSprite.h"
#include "app/Settings.h"
#include "app/layers/layerEditGuide.h"
#include "app/layers/layerEditProfile.h"
#include "app/layers/layerSetting.h"
#include "app/layers/layerTip.h"
#include "engine/media/EditBox.h"
#include "libs/screen/Screen.h"

namespace vex::test {
namespace {

// Drives the settings popup, the profile editor and the first-run entry inside the test process,
// and checks the user data, the save file and the fields posted to the server. SetUp puts in a
// poster that records profile saves, so sentNames and sentIcons hold what each save sends. Popups
// are opened through customManager and given time to arrive before they are looked up. closeAll
// clears them between cases, because the cases of one test share the scene and the user data.
class ProfileTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // The reply and failure callbacks are dropped, so no test here can wait for a server
        // answer. The lambda holds this, which is why TearDown puts nullptr back before the
        // fixture is destroyed.
        ServerManager::setPoster([this](const std::string& url, const ServerManager::Fields& fields,
                                        ServerManager::Reply, ServerManager::Failure) {
            if (url.find("saveprofile.php") == std::string::npos) return;
            sentNames.push_back(fields.at("name").text);
            sentIcons.push_back(fields.at("icon").text);
        });
    }
    void TearDown() override {
        ServerManager::setPoster(nullptr);
        MapTest::TearDown();
    }
    // Taps the box, then types as the keyboard would.
    static void type(EditBox* box, const std::string& text) {
        tapAt(box);
        // A failed ASSERT leaves only this helper: the text is then not sent, but the calling test
        // goes on to its own checks.
        ASSERT_TRUE(box->isFocused());
        Director::getInstance()->handleTextInput(text);
    }
    static void closeAll() {
        // Walks a copy of the child list, because removeFromParent changes the list itself. The
        // popups are taken out directly, so the loop below then lowers the curtain until none is
        // left, however many popups raised it.
        for (Node* c : std::vector<Node*>(running()->getChildren()))
            if (dynamic_cast<layerPop*>(c)) c->removeFromParent(true);
        while (customManager().getLayerGray()) customManager().decLayerGray();
    }
    // Gives null when no editor is found after the wait, so callers assert on the result before
    // they use it.
    layerEditProfile* openEditor() {
        customManager().addLayerEditProfile();
        seconds(0.6);
        return top<layerEditProfile>();
    }
    layerEditGuide* openGuide() {
        customManager().addLayerEditGuide();
        seconds(0.6);
        return top<layerEditGuide>();
    }
    std::vector<std::string> sentNames, sentIcons;
};

TEST_F(ProfileTest, TextBoxesKeepTheirLimitAndOnlyTakeTextWhenFocused) {
    // Longer than both limits, so the same text shows the cut at 16 in the editor and at 20 in the
    // first-run entry.
    const std::string twentyFive = "abcdefghijklmnopqrstuvwxy";
    layerEditProfile* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EditBox* box = editor->nameBox();
    EXPECT_EQ(box->getText(), UserData().getName()) << "holds the name at first";
    EXPECT_FALSE(box->isFocused());
    EXPECT_FALSE(Director::getInstance()->handleTextInput("x")) << "no box has the focus before a tap";
    box->setText("");
    type(box, twentyFive);
    EXPECT_EQ(box->getText(), twentyFive.substr(0, 16));
    box->setText("");
    type(box, "名字名字名字名字名字名字名字名字名字");  // 18 characters, 3 bytes each
    // The limit counts characters, not bytes: 16 of these take 48 bytes. A limit of 16 bytes would
    // have cut into the sixth character.
    EXPECT_EQ(EditBox::characterCount(box->getText()), 16);
    Director::getInstance()->handleTextDelete();
    EXPECT_EQ(EditBox::characterCount(box->getText()), 15) << "backspace takes a whole character";
    closeAll();
    frames(1);
    // The box may be gone together with its editor by now, so the director is asked about the
    // focus and not the box.
    EXPECT_EQ(Director::getInstance()->getTextFocus(), nullptr) << "a box leaving gives the focus back";

    layerEditGuide* guide = openGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->nameBox()->getText(), "") << "empty, with its placeholder";
    type(guide->nameBox(), twentyFive);
    EXPECT_EQ(guide->nameBox()->getText(), twentyFive.substr(0, 20));
}

TEST_F(ProfileTest, EditorSavesTheNameAsTypedAndSendsItEncoded) {
    // The sent form is URL form encoding: a space becomes +, & becomes %26, and other characters
    // go out as their UTF-8 bytes, three for each of the two Chinese ones. The typed form is also
    // the name expected in the user data, so outer spaces must survive.
    struct Case {
        const char* typed;
        const char* sent;
    } cases[] = {
        {"  Tom  ", "++Tom++"},
        {"Tom & Jo", "Tom+%26+Jo"},
        {"小明", "%E5%B0%8F%E6%98%8E"},
    };
    int refreshed = 0;
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        ConstantsManager::EVENT_FACEBOOK_REFRESH_PICS, [&refreshed](EventCustom*) { ++refreshed; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sentNames.clear();
        sentIcons.clear();
        refreshed = 0;
        customManager().addLayerSetting();
        seconds(0.6);
        layerSetting* settings = top<layerSetting>();
        ASSERT_NE(settings, nullptr);
        settings->onEdit();
        seconds(0.6);
        layerEditProfile* editor = top<layerEditProfile>();
        ASSERT_NE(editor, nullptr);
        EXPECT_GT(editor->getLocalZOrder(), settings->getLocalZOrder()) << "above the settings popup";
        tapAt(editor->cell(7));
        EXPECT_EQ(editor->getSelectIcon(), 7);
        // The y axis points up, so minX with maxY is the top left corner of the chosen cell.
        EXPECT_EQ(editor->cornerMark(0)->getPosition(),
                  Vec2(editor->cell(7)->getBoundingBox().getMinX(), editor->cell(7)->getBoundingBox().getMaxY()));
        // Typing adds to what the box holds, so the stored name has to go first.
        editor->nameBox()->setText("");
        type(editor->nameBox(), c.typed);
        EXPECT_TRUE(editor->onSave());
        // Called again at once, while the first save is still closing the editor. The one-entry
        // lists and the single refresh below show that this press had no effect.
        EXPECT_FALSE(editor->onSave()) << "a second press saves nothing more";
        EXPECT_EQ(UserData().getName(), c.typed);
        EXPECT_EQ(UserData().getIconName(), 7);
        EXPECT_FALSE(UserData().isEditGuidePlay()) << "the first-run entry counts as done";
        EXPECT_EQ(sentNames, std::vector<std::string>{c.sent});
        EXPECT_EQ(sentIcons, std::vector<std::string>{"7"});
        EXPECT_EQ(refreshed, 1) << "the avatars on screen reload";
        EXPECT_EQ(settings->nameLabel()->getString(), c.typed) << "the settings popup shows the new name";
        seconds(0.6);
        EXPECT_EQ(top<layerEditProfile>(), nullptr);
        // Reads the user data back from the save file, so the next check cannot be met by a value
        // that was only in memory.
        dataManager().loadData();
        EXPECT_EQ(UserData().getName(), c.typed) << "in the save file";
        closeAll();
        // Starts the next name from a new user. Otherwise isEditGuidePlay() would already be false
        // and its check would prove nothing.
        UserData().initNewUserData();
    }
}

TEST_F(ProfileTest, BlankNamesAreRefused) {
    const std::string before = UserData().getName();
    // No text at all, spaces alone, and a tab between spaces: each counts as blank.
    for (const char* blank : {"", "   ", " \t "}) {
        SCOPED_TRACE(std::string("'") + blank + "'");
        layerEditProfile* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        editor->nameBox()->setText(blank);
        EXPECT_FALSE(editor->onSave());
        frames(1);
        layerTip* tip = top<layerTip>();
        ASSERT_NE(tip, nullptr) << "the player is told why";
        // The same wait lets a successful save close the editor in the test above, so an editor
        // found after it was never closing.
        seconds(0.6);
        EXPECT_NE(top<layerEditProfile>(), nullptr) << "the editor stays open";
        EXPECT_EQ(UserData().getName(), before);
        EXPECT_TRUE(sentNames.empty());
        closeAll();

        layerEditGuide* guide = openGuide();
        ASSERT_NE(guide, nullptr);
        guide->nameBox()->setText(blank);
        // The guide treats a blank name differently from the editor: it turns to page 2 all the
        // same, but keeps the old name and sends nothing.
        guide->onButton();
        EXPECT_EQ(guide->page(), 2) << "the first-run entry goes on";
        EXPECT_EQ(UserData().getName(), before);
        EXPECT_TRUE(sentNames.empty());
        closeAll();
    }
}

TEST_F(ProfileTest, FirstRunEntryKeepsANameThenPointsAtTheSettingsButton) {
    const int icon = UserData().getIconName();
    layerEditGuide* guide = openGuide();
    ASSERT_NE(guide, nullptr);
    type(guide->nameBox(), "  Ann ");
    guide->onButton();
    EXPECT_EQ(UserData().getName(), "  Ann ");
    EXPECT_EQ(sentNames, std::vector<std::string>{"++Ann+"});
    EXPECT_EQ(UserData().getIconName(), icon) << "no avatar is set";
    ASSERT_EQ(guide->page(), 2);
    Node* pointer = guide->getChildByTag(layerEditGuide::TAG_POINTER);
    ASSERT_NE(pointer, nullptr);
    const float s = static_cast<float>(Screen::getScaleRatio());
    // With y pointing up, the top left corner is the local point (0, height). The expected place
    // is given in design units, 5 and 135, and scaled to the screen by s.
    const Vec2 topLeft = pointer->convertToWorldSpace(Vec2(0.f, pointer->getContentSize().height));
    EXPECT_NEAR(topLeft.x, 5.f * s, 0.5f);
    EXPECT_NEAR(topLeft.y, 135.f * s, 0.5f);
    ASSERT_NE(guide->getChildByTag(layerEditGuide::TAG_HAND), nullptr);
    // The same button has two jobs: on page 1 it keeps the name and turns the page, on page 2 it
    // closes the guide. The hand must go at once, while the guide itself gets 0.6 seconds to
    // leave.
    guide->onButton();
    EXPECT_EQ(guide->getChildByTag(layerEditGuide::TAG_HAND), nullptr);
    seconds(0.6);
    EXPECT_EQ(top<layerEditGuide>(), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
    dataManager().loadData();
    EXPECT_EQ(UserData().getName(), "  Ann ");
}

TEST_F(ProfileTest, FirstRunEntryOpensOnceOnTheWayToLevelSix) {
    struct Case {
        const char* what;
        bool profileSavedFirst;
        bool opens;
    } cases[] = {{"a new player", false, true}, {"the profile saved before level 6", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserData().initNewUserData();
        if (c.profileSavedFirst) {
            layerEditProfile* editor = openEditor();
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(editor->onSave());
            seconds(0.6);
        }
        // Both visits arrive in the same way, so what differs in the second is what the first left
        // in the user data. A new player gets the entry once and then not again; a player who
        // saved a profile first gets it on neither visit.
        for (int visit = 0; visit < 2; ++visit) {
            progress(6);
            MapChangeModel& nav = mapChangeModel();
            // Locating at 5 with the move enabled makes the map travel on to level 6, and the
            // start dialog is asked for as well. The entry has to take that dialog's place when it
            // opens.
            nav.setLocateLevel(5);
            nav.setMoveToNextEnabled(true);
            nav.setNeedShowStart(true);
            layerMainFrame* frame = openFrame(1);
            frame->map->locate();
            seconds(1.4);
            const bool opened = top<layerEditGuide>() != nullptr;
            EXPECT_EQ(opened, c.opens && visit == 0) << "visit " << visit;
            // This already holds while the entry is still open on page 1: showing it is enough to
            // clear the flag, so leaving by the back key without a name does not bring it back.
            EXPECT_FALSE(UserData().isEditGuidePlay());
            if (opened) {
                EXPECT_EQ(startDialog(), nullptr) << "no start dialog with it";
                backKey();  // left on page 1
                seconds(0.6);
                EXPECT_EQ(top<layerEditGuide>(), nullptr);
            }
            closeAll();
            frame->removeFromParent(true);
            frames(1);
        }
    }
}

TEST_F(ProfileTest, SettingsSwitchesFlipOnceAndStoreAtOnce) {
    customManager().addLayerSetting();
    seconds(0.8);
    layerSetting* settings = top<layerSetting>();
    ASSERT_NE(settings, nullptr);
    // The member pointer lets one loop read either setting from the settings object, so the stored
    // value is checked beside the switch's own state.
    struct Case {
        audioSprite* sw;
        bool (Settings::*read)() const;
    } cases[] = {{settings->soundSwitch(), &Settings::isSoundEnabled}, {settings->musicSwitch(), &Settings::isMusicEnabled}};
    for (const Case& c : cases) {
        // The flips below are counted from on, so a switch that starts off would turn every
        // expectation around.
        ASSERT_TRUE(c.sw->getState());
        // On the knob: the knob's own button flips it, the popup does not flip it back.
        tapAt(c.sw->onKnob());
        seconds(0.3);
        EXPECT_FALSE(c.sw->getState());
        EXPECT_FALSE((vex::settings().*c.read)());
        // At the other end of the track: flipped back, once.
        const Vec2 left = c.sw->convertToWorldSpace(Vec2(c.sw->getContentSize().width * 0.15f, c.sw->getContentSize().height / 2));
        tap(left.x, left.y);
        seconds(0.3);
        // The switch was off before this tap. One flip gives on, while a second flip by the popup
        // would leave it off again.
        EXPECT_TRUE(c.sw->getState());
        EXPECT_TRUE((vex::settings().*c.read)());
    }
    tapAt(settings->button(layerSetting::TAG_CLOSE));
    seconds(0.6);
    EXPECT_EQ(top<layerSetting>(), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

}  // namespace
}  // namespace vex::test
