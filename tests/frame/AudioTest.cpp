// The audio service: bindings, the 100 ms rule for effects, music
// switching and the player's switches, over the recording backend.
#include "FrameTestEnv.h"
#include "app/GameManager/AudioManager.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/audioSprite.h"
#include "app/Settings.h"
#include "app/define/AudioType.h"
#include "frame/LevelScreenStandIn.h"
#include "engine/core/base/MilliClock.h"

namespace vex {
namespace {

using A = AudioType;

// Fixture with short views of the recording backend. effects() and tracks() list the started files
// in call order, and time moves when a test calls ms(), so the 100 ms rule is tested without
// waiting.
class AudioTest : public FrameTest {
protected:
    // The clock takes seconds. Dividing by 1000.0 keeps the fraction; a whole-number division
    // would turn 50 ms into 0.
    static void ms(int m) { MilliClock::getInstance().advance(m / 1000.0); }
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& c : audio->callsOf("playEffect")) out.push_back(file(c.path));
        return out;
    }
    std::vector<std::string> tracks() const {
        std::vector<std::string> out;
        for (const auto& c : audio->callsOf("playMusic")) out.push_back(file(c.path));
        return out;
    }
    // Keeps what follows the last slash. Without a slash, rfind gives npos, and npos + 1 wraps to
    // 0, so the whole path is returned.
    static std::string file(const std::string& path) { return path.substr(path.rfind('/') + 1); }
};

TEST_F(AudioTest, EveryKeyIsBoundToItsFile) {
    AudioManager& am = audioManager();
    EXPECT_EQ(am.bindingCount(), 55u);
    struct Case {
        int key;
        bool music;
        const char* name;
    };
    // Several keys may share a file: Combo8 is bound to combo_6.mp3. The table also holds one key
    // given as a plain number.
    for (Case c : {Case{A::MainBack, true, "audio/bgm_mainScene_m.mp3"}, Case{A::dungeon, true, "audio/bgm_game_m.mp3"},
                   Case{A::Combo8, false, "audio/combo_6.mp3"}, Case{A::bump, false, "audio/bumpframe.mp3"},
                   Case{A::fourcross, false, "audio/4cross.mp3"}, Case{A::win_star, false, "audio/win_star.mp3"},
                   Case{37, false, "audio/finishtarget.mp3"}}) {
        const AudioManager::Binding* b = am.binding(c.key);
        // Stops the test here on a missing binding, as the next lines read through the pointer.
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->isBackGround, c.music) << c.name;
        EXPECT_EQ(b->name, c.name);
    }
    am.playAudioByKey(16);  // unassigned code
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(AudioTest, OneStartPerFileWithinAHundredMilliseconds) {
    AudioManager& am = audioManager();
    am.playAudioByKey(A::CLICK);
    ms(50);
    am.playAudioByKey(A::CLICK);
    ms(70);
    am.playAudioByKey(A::CLICK);  // 120 ms after the first
    // The request at 50 ms is dropped and must not restart the wait. If it did, the one at 120 ms
    // would come just 70 ms later and be dropped too.
    EXPECT_EQ(effects(), (std::vector<std::string>{"click.mp3", "click.mp3"}));

    audio->clear();
    am.playAudioByKey(A::Combo6);
    ms(50);
    am.playAudioByKey(A::Combo7);  // the same file
    // The wait belongs to the file, not the key: Combo7 is dropped because Combo6 has just started
    // the same file, while Combo5 plays at once.
    am.playAudioByKey(A::Combo5);  // another file
    EXPECT_EQ(effects(), (std::vector<std::string>{"combo_6.mp3", "combo_5.mp3"}));

    // Every 60 ms: plays at 0, 120, 240.
    audio->clear();
    ms(500);
    for (int i = 0; i < 5; ++i) {
        am.playAudioByKey(A::star);
        ms(60);
    }
    // The requests at 60 and 180 ms each come 60 ms after a start and are dropped.
    EXPECT_EQ(effects().size(), 3u);
}

TEST_F(AudioTest, SwitchedOffKindsPlayNothing) {
    AudioManager& am = audioManager();
    am.setSoundEnable(false);
    am.playAudioByKey(A::CLICK);
    EXPECT_TRUE(effects().empty());
    // The manager's switch also writes the player's setting.
    EXPECT_FALSE(settings().isSoundEnabled());

    settings().enableMusic(false);
    am.playAudioByKey(A::MainBack);
    EXPECT_TRUE(audio->calls().empty());
    // A request refused while music is off doesn't become the current track either.
    EXPECT_EQ(am.getCurBgm(), "");
}

TEST_F(AudioTest, MusicSwitching) {
    AudioManager& am = audioManager();
    am.playAudioByKey(A::MainBack);
    am.playAudioByKey(A::MainBack);  // goes on, nothing restarts
    EXPECT_EQ(tracks(), (std::vector<std::string>{"bgm_mainScene_m.mp3"}));
    am.playAudioByKey(A::GameBack);
    // Tracks are compared by file, so changing between two keys of one file starts nothing.
    am.playAudioByKey(A::dungeon);  // same file: the music goes on
    EXPECT_EQ(tracks(), (std::vector<std::string>{"bgm_mainScene_m.mp3", "bgm_game_m.mp3"}));
    EXPECT_EQ(am.getCurBgm(), "audio/bgm_game_m.mp3");
    EXPECT_EQ(audio->callsOf("playMusic")[1].value, 1) << "in a loop";

    am.stopBgm();
    EXPECT_EQ(am.getCurBgm(), "");
    audio->clear();
    am.pauseBgm();  // nothing current
    // With no current track the pause doesn't reach the backend.
    EXPECT_TRUE(audio->callsOf("pauseMusic").empty());
}

TEST_F(AudioTest, MusicSwitchOffThenOnResumesTheScreensMusic) {
    AudioManager& am = audioManager();
    am.playAudioByKey(A::MainBack);
    am.setMusicEnable(false);
    EXPECT_EQ(audio->callsOf("pauseMusic").size(), 1u);
    // The request is dropped, not remembered for later: it neither changes the current track nor
    // starts when music comes back.
    am.playAudioByKey(A::GameBack);  // off: the current track stays
    EXPECT_EQ(am.getCurBgm(), "audio/bgm_mainScene_m.mp3");
    // Switching on asks for the music of the present screen. No level screen is up, so that is
    // MainBack, whose file is still the current track, and it is resumed from its pause.
    am.setMusicEnable(true);
    EXPECT_EQ(tracks().size(), 1u) << "resumed, not restarted";
    EXPECT_EQ(audio->callsOf("resumeMusic").size(), 1u);
}

TEST_F(AudioTest, MusicKeyFollowsTheLevelScreen) {
    struct Case {
        int level;  // 0: no level screen
        int key;
    };
    // Ordinary level 12 has the game music, while 1003 and 2001 have the dungeon key. Level 0 adds
    // no screen and so gets the main music.
    for (Case c : {Case{0, A::MainBack}, Case{12, A::GameBack}, Case{1003, A::dungeon}, Case{2001, A::dungeon}}) {
        RefPtr<test::LevelScreenStandIn> screen;
        if (c.level) {
            screen = test::LevelScreenStandIn::create(c.level);
            running()->addChild(screen.get());
        }
        EXPECT_EQ(AudioManager::musicKeyForScreen(), c.key) << c.level;
        // Takes the screen out again so that the next row doesn't find it.
        if (screen) screen->removeFromParent();
    }
    // A tournament board: music on again asks for dungeon, which goes on
    // with the running game music.
    auto board = test::LevelScreenStandIn::create(1001);
    running()->addChild(board.get());
    audioManager().playAudioByKey(A::GameBack);
    audioManager().setMusicEnable(false);
    audioManager().setMusicEnable(true);
    EXPECT_EQ(tracks(), (std::vector<std::string>{"bgm_game_m.mp3"}));
}

TEST_F(AudioTest, NativeSwitchTextsOnlyExactTrueIsOn) {
    struct Case {
        const char* text;
        bool on;
    };
    // "false" follows "true" and so shows the switch going off. The later rows start from off and
    // show that a different case, an empty text or "1" doesn't turn it on.
    for (Case c : {Case{"true", true}, Case{"false", false}, Case{"TRUE", false}, Case{"True", false},
                   Case{"", false}, Case{"1", false}}) {
        setSoundEnabled(c.text);
        EXPECT_EQ(settings().isSoundEnabled(), c.on) << c.text;
        setMusicEnabled(c.text);
        EXPECT_EQ(settings().isMusicEnabled(), c.on) << c.text;
    }
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

// Reuses the audio helpers and groups the switch widget's tests under their own name.
class AudioSpriteTest : public AudioTest {};

TEST_F(AudioSpriteTest, SoundSwitchOpenedWhileOffShowsTheRedKnobAtTheRight) {
    // Set before the widget is created, because the test is about the state it opens in.
    settings().enableSound(false);
    auto sw = audioSprite::create(audioSprite::SOUND);
    running()->addChild(sw.get());
    EXPECT_FALSE(sw->getState());
    EXPECT_FALSE(sw->onKnob()->isVisible());
    EXPECT_TRUE(sw->offKnob()->isVisible());
    Rect track = sw->track()->getBoundingBox();
    Rect knob = sw->offKnob()->getBoundingBox();
    // The overhang is 8, which is 16 at a scale of 0.5.
    EXPECT_NEAR(knob.getMaxX(), track.getMaxX() + 8.f, 1e-3) << "overhangs the right edge by 16 x scale";
}

TEST_F(AudioSpriteTest, ReleasingAKnobFlipsTheSwitchAndTheMusic) {
    // Gives the switch a running track; with none current there would be no pause to record.
    audioManager().playAudioByKey(A::MainBack);
    auto sw = audioSprite::create(audioSprite::MUSIC);
    running()->addChild(sw.get());
    ASSERT_TRUE(sw->getState());
    // Taps use world coordinates, so the knob's world box is needed here. The edge check below
    // compares boxes in their parent's space instead.
    Rect knob = sw->onKnob()->getWorldBoundingBox();
    Rect track = sw->track()->getBoundingBox();
    EXPECT_NEAR(sw->onKnob()->getBoundingBox().getMinX(), track.getMinX() - 3.f, 1e-3);
    // Forgets the start of the main music, so the last count of started tracks can be zero.
    audio->clear();
    tap(knob.getMidX(), knob.getMidY());
    frames(12);
    EXPECT_FALSE(sw->getState());
    EXPECT_FALSE(settings().isMusicEnabled());
    EXPECT_EQ(audio->callsOf("pauseMusic").size(), 1u);
    // The off knob sits elsewhere on the track, so the tap point is worked out again before
    // switching back.
    knob = sw->offKnob()->getWorldBoundingBox();
    tap(knob.getMidX(), knob.getMidY());
    frames(12);
    EXPECT_TRUE(sw->getState());
    EXPECT_EQ(tracks().size(), 0u) << "the map music resumes where it paused";
    EXPECT_EQ(audio->callsOf("resumeMusic").size(), 1u);
}

}  // namespace
}  // namespace vex
