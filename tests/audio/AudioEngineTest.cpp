/*
 * Drives the one shared AudioEngine in three conditions: with a recorder installed as its backend,
 * with nothing opened, and with SDL on a driver chosen through the environment. Calls go to the
 * engine, and the checks read back its state, the recorder's list or the captured log. Because the
 * engine outlives each test, the fixture ends it afterwards, and the silent test counts on
 * starting that way. For SDL the driver variable has to be set before open() runs.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/scene/Director.h"
#include "engine/core/base/Log.h"
#include "support/ScratchDir.h"

namespace vex {
namespace {

// Sets SDL_AUDIODRIVER for one scope.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        // getenv hands back a pointer into the environment, which the setenv below may invalidate,
        // so the old value is copied into a string first.
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Kept apart from the text because a variable set to an empty string and one not set at
        // all must be restored differently.
        _had = old != nullptr;
        if (old) _old = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        if (_had) setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    bool _had = false;
    std::string _old;
};

// A short silent 16-bit mono WAV file.
std::string writeWav(const std::string& name) {
    std::string path = testfiles::scratchPath(name);
    // 2205 samples at 22050 per second last 0.1 s and take 4410 bytes at two bytes each.
    const uint32_t samples = 2205, rate = 22050, dataBytes = samples * 2;
    // The stream closes when the function returns, so the file is complete by the time the caller
    // has its path.
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the integer's bytes in host order, which is what RIFF expects on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus 4410 of
    // data gives 4446.
    out.write("RIFF", 4); u32(36 + dataBytes); out.write("WAVE", 4);
    // In order: a 16-byte format chunk, PCM, one channel, the sample rate, 44100 bytes per second,
    // 2 bytes per frame and 16 bits per sample.
    out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.write("data", 4); u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
    return path;
}

class AudioEngineTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves the test body early, so no backend is carried into the next
    // test.
    void TearDown() override { AudioEngine::end(); }
};

TEST_F(AudioEngineTest, RecorderSeesEveryCallWithItsGameTime) {
    double now = 0;
    // The clock lambda holds a reference to now, so assigning to now sets the time stamped on the
    // calls that follow.
    auto recorder = std::make_unique<RecordingAudioBackend>([&now] { return now; });
    // Taken before the move, since the engine owns the recorder afterwards; the pointer is good
    // only while the engine keeps that backend.
    RecordingAudioBackend* rec = recorder.get();
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackend(std::move(recorder));
    // The expected paths below carry this prefix, which shows that the backend receives resolved
    // paths and not the names passed in.
    audio->setPathResolver([](const std::string& p) { return "/data/" + p; });

    audio->playBackgroundMusic("audio/bgm_game_m.mp3", true);
    now = 0.5;
    unsigned first = audio->playEffect("audio/click.mp3");
    now = 0.75;
    unsigned second = audio->playEffect("audio/click.mp3", true);
    audio->stopEffect(second);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    now = 1.0;
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();

    EXPECT_GT(first, 0u);
    EXPECT_NE(first, second);
    struct Want { double time; const char* call; const char* path; double value; };
    // The value column depends on the call: the loop flag as 0 or 1 for plays, the effect's id for
    // stopEffect, otherwise 0. The two isBackgroundMusicPlaying queries have no row, so they must
    // leave no record.
    const Want want[] = {
        {0.0, "playMusic", "/data/audio/bgm_game_m.mp3", 1},
        {0.5, "playEffect", "/data/audio/click.mp3", 0},
        {0.75, "playEffect", "/data/audio/click.mp3", 1},
        {0.75, "stopEffect", "", double(second)},
        {0.75, "pauseMusic", "", 0},
        {1.0, "resumeMusic", "", 0},
        {1.0, "stopMusic", "", 0},
    };
    // A fatal check, because the loop would index past the end of a shorter list.
    ASSERT_EQ(rec->calls().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const AudioCall& c = rec->calls()[i];
        EXPECT_DOUBLE_EQ(c.time, want[i].time) << i;
        EXPECT_EQ(c.call, want[i].call) << i;
        EXPECT_EQ(c.path, want[i].path) << i;
        EXPECT_DOUBLE_EQ(c.value, want[i].value) << i;
    }
    EXPECT_EQ(rec->callsOf("playEffect").size(), 2u);
}

TEST_F(AudioEngineTest, RecorderTakesTheGameTimeByDefault) {
    // Game time must start from zero for the 0.5 expected below.
    Director::getInstance()->reset();
    auto recorder = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* rec = recorder.get();
    AudioEngine::getInstance()->setBackend(std::move(recorder));
    // 30 frames of 1/60 s add up to 0.5 s. The float step is not exact, hence the tolerance in the
    // check.
    for (int i = 0; i < 30; ++i) Director::getInstance()->drawFrame(1.0f / 60);
    AudioEngine::getInstance()->playEffect("audio/click.mp3");
    ASSERT_EQ(rec->calls().size(), 1u);
    EXPECT_NEAR(rec->calls()[0].time, 0.5, 1e-6);
    Director::getInstance()->reset();
}

// Installs no backend and never calls open(), so the engine itself has to keep track of what would
// be playing.
TEST_F(AudioEngineTest, SilentStateFollowsTheCalls) {
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_STREQ(audio->backendName(), "silent");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();  // nothing current: stays stopped
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("a.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Volumes are clamped to the range 0 to 1: 3.0 reads back as 1 and -1.0 as 0.
    audio->setBackgroundMusicVolume(3.0f);
    audio->setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    // Silent effects still get a non-zero id, since 0 is the result for a failed play.
    EXPECT_GT(audio->playEffect("b.mp3"), 0u);
}

TEST_F(AudioEngineTest, NoDeviceFallsBackToSilent) {
    LogCapture log;
    {
        // The scope covers just the open() call; the previous driver setting is back before the
        // remaining checks run.
        AudioDriverScope noDevice("vex_no_such_driver");
        EXPECT_FALSE(AudioEngine::getInstance()->open());
    }
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_STREQ(audio->backendName(), "silent");
    EXPECT_TRUE(log.contains("playing silently"));
    // After the failed open, callers see the same results as with a device: music counts as
    // playing and effects get ids.
    audio->playBackgroundMusic("audio/bgm_mainScene_m.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_GT(audio->playEffect("audio/click.mp3"), 0u);
}

TEST_F(AudioEngineTest, DummyDevicePlaysEffectsAndRefusesMissingFiles) {
    // Declared before open() because SDL reads the variable when its audio starts; the dummy
    // driver needs no sound hardware.
    AudioDriverScope dummy("dummy");
    LogCapture log;
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio->open()) << log.text();
    EXPECT_STREQ(audio->backendName(), "sdl");

    std::string wav = writeWav("vex_audio_test.wav");
    audio->preloadEffect(wav);
    unsigned a = audio->playEffect(wav);
    unsigned b = audio->playEffect(wav, true);
    EXPECT_GT(a, 0u);
    // Ids grow from one play to the next, so two plays of the same file can be stopped separately.
    EXPECT_GT(b, a);
    audio->stopEffect(b);
    audio->stopEffect(12345);  // unknown id: nothing
    audio->unloadEffect(wav);  // while playing: halted first
    EXPECT_GT(audio->playEffect(wav), 0u);  // loads again on demand

    // The same missing file is played twice on purpose: each play must return 0, but the log may
    // name the file once. The missing music below ends in .ogg, so it does not disturb the search
    // for "missing.wav".
    EXPECT_EQ(audio->playEffect("/nonexistent/missing.wav"), 0u);
    EXPECT_EQ(audio->playEffect("/nonexistent/missing.wav"), 0u);
    audio->playBackgroundMusic("/nonexistent/missing.ogg", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    size_t first = log.text().find("missing.wav");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.text().find("missing.wav", first + 1), std::string::npos) << "reported once";

    audio->playBackgroundMusic(wav, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, PreloadingAnotherTrackLeavesTheMusicPlaying) {
    AudioDriverScope dummy("dummy");
    LogCapture log;
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio->open()) << log.text();
    // Two separate files, so that preloading one while the other plays really concerns a different
    // track.
    std::string first = writeWav("vex_audio_music_a.wav"), second = writeWav("vex_audio_music_b.wav");

    audio->playBackgroundMusic(first, true);
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    audio->preloadBackgroundMusic(second);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a preload stopped the playing track";
    // Preloading the track that is itself paused must neither replace it nor lose its paused
    // state, or the resume would have nothing to continue.
    audio->pauseBackgroundMusic();
    audio->preloadBackgroundMusic(first);
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "the paused track resumes after a preload";

    // Both stay loaded: switching between them plays each.
    audio->playBackgroundMusic(second, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(first, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Passing true also releases the track, so the play that follows has to load the file again.
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(first, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a released track loads again";
}

}  // namespace
}  // namespace vex
