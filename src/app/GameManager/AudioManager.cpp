/*
 * Maps each sound key to a file path and a music-or-effect flag, then hands the request to the
 * shared audioUtil() player. The table is the only state held here: the switches live in
 * settings() and the current track in the player. initAudioSource has to run before the first
 * request, since a key without a binding is merely logged. Switching music on picks a key for the
 * screen shown and sends it through playAudioByKey like any other request.
 */
#include "app/GameManager/AudioManager.h"

#include "app/GameManager/AudioUtil.h"
#include "app/GameManager/CustomManager.h"
#include "app/AppGlobals.h"
#include "app/Settings.h"
#include "app/define/AudioType.h"
#include "app/layers/MainFrameHost.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Node.h"

namespace vex {

// Binding a key again replaces its earlier entry, so the last call wins. Pass the bare file name:
// "click" becomes "audio/click.mp3".
void AudioManager::loadAudio(const std::string& fileName, bool isMusic, int key) {
    _audioArray[key] = Binding{isMusic, "audio/" + fileName + ".mp3"};
}

void AudioManager::initAudioSource() {
    using A = AudioType;
    loadAudio("bgm_mainScene_m", true, A::MainBack);
    loadAudio("bgm_game_m", true, A::GameBack);
    // Shares its file with GameBack. playAudioByKey compares paths, not keys, so going from one to
    // the other resumes the track instead of restarting it.
    loadAudio("bgm_game_m", true, A::dungeon);
    loadAudio("click", false, A::CLICK);
    loadAudio("combo_1", false, A::Combo1);
    loadAudio("combo_2", false, A::Combo2);
    loadAudio("combo_3", false, A::Combo3);
    loadAudio("combo_4", false, A::Combo4);
    loadAudio("combo_5", false, A::Combo5);
    loadAudio("combo_6", false, A::Combo6);
    // From the sixth combo on the file stays the same, and as the player's repeat limit counts per
    // path, Combo6 to Combo8 share one 100 ms window.
    loadAudio("combo_6", false, A::Combo7);
    loadAudio("combo_6", false, A::Combo8);
    loadAudio("bumpframe", false, A::bump);
    loadAudio("remove_1", false, A::fourMatch);
    loadAudio("remove_niao", false, A::fiveMatch);
    loadAudio("remove_cross", false, A::crossMatch);
    loadAudio("pets_frenzy", false, A::bonus);
    loadAudio("boom_1", false, A::boom_4xiao);
    loadAudio("boom_2", false, A::boom_niao);
    loadAudio("game_fail", false, A::fail);
    loadAudio("finishtarget", false, A::finishTarget);
    loadAudio("4cross", false, A::fourcross);
    loadAudio("chrismasdeer", false, A::chrismasDeer);
    loadAudio("cateli", false, A::catstoneEli);
    loadAudio("catpump", false, A::catstonePump);
    // Keys that play the file of their own name.
    const int ownName[] = {A::bell,       A::birdline,  A::bonustime,    A::boom_cross,   A::carrot,
                           A::chanzi,     A::cirrus,    A::claim,        A::cloudEli,     A::countdown,
                           A::deerjump,   A::doublebirds, A::doublecross, A::falldown,    A::fantastic,
                           A::fishscore,  A::flower,    A::great,        A::ice,          A::move,
                           A::mud,        A::nice,      A::reset,        A::star,         A::unlock,
                           A::waterConnect, A::waterDrop, A::waterPower, A::win_star,     A::wonderful};
    for (int code : ownName) loadAudio(std::string(AudioType::nameOf(code)), false, code);
}

// Looks up with find, because operator[] would add an empty binding for an unknown key and raise
// bindingCount.
const AudioManager::Binding* AudioManager::binding(int key) const {
    auto it = _audioArray.find(key);
    return it == _audioArray.end() ? nullptr : &it->second;
}

void AudioManager::playAudioByKey(int key) {
    const Binding* b = binding(key);
    if (!b) {
        Log::debug("error key music " + std::to_string(key));
        return;
    }
    AudioUtil& util = audioUtil();
    if (b->isBackGround) {
        if (!isMusicEnabled()) return;
        // After stopBgm the current path is empty, so the track starts afresh; after pauseBgm it
        // still matches and is resumed.
        if (b->name != util.getCurBgm())
            util.playBgm(b->name);
        else
            util.resumeBgm();
        return;
    }
    if (isSoundEnabled()) util.playSound(b->name);
}

void AudioManager::stopBgm() { audioUtil().stopBgm(); }
void AudioManager::pauseBgm() { audioUtil().pauseBgm(); }
void AudioManager::resumeBgm() { audioUtil().resumeBgm(); }
const std::string& AudioManager::getCurBgm() const { return audioUtil().getCurBgm(); }

bool AudioManager::isMusicEnabled() const { return settings().isMusicEnabled(); }
bool AudioManager::isSoundEnabled() const { return settings().isSoundEnabled(); }

void AudioManager::setSoundEnable(bool on) { settings().enableSound(on); }

int AudioManager::musicKeyForScreen() {
    Node* screen = customManager().getLayerBackground();
    if (!screen) return AudioType::MainBack;
    // A background that is not a LevelScreenHost gives null here and ends at dungeon, as does a
    // level whose mode is not 0.
    auto* level = dynamic_cast<LevelScreenHost*>(screen);
    if (level && level->getModeByLevel() == 0) return AudioType::GameBack;
    return AudioType::dungeon;
}

void AudioManager::setMusicEnable(bool on) {
    // Store the switch first: playAudioByKey and playBgm both read it back, and would still find
    // music off.
    settings().enableMusic(on);
    if (!on) {
        pauseBgm();
        return;
    }
    playAudioByKey(musicKeyForScreen());
}

}  // namespace vex
