/*
 * Builds the table of sound files once and hands the same one to every caller. The first call to
 * get() runs the lambda, which turns each row of a local list into a path and a music flag; later
 * calls return the stored table. The reference stays valid until static objects are destroyed at
 * exit.
 */
#include "app/config/AudioResourceConfig.h"

namespace vex {

const ResourceTable& AudioResourceConfig::get() {
    static const ResourceTable table = [] {
        ResourceTable t;
        t.root = "audio";
        // A new sound needs just a row here, since the loop below covers the whole array. The
        // names are used verbatim, letter case included, and the flag is true for the two bgm_
        // tracks alone.
        const struct {
            const char* name;
            bool isMusic;
        } sounds[] = {
            {"4cross", false},
            {"bgm_game_m", true},
            {"bgm_mainScene_m", true},
            {"birdline", false},
            {"bonustime", false},
            {"boom_1", false},
            {"boom_2", false},
            {"boom_cross", false},
            {"bumpframe", false},
            {"carrot", false},
            {"cateli", false},
            {"catpump", false},
            {"chanzi", false},
            {"cirrus", false},
            {"claim", false},
            {"click", false},
            {"cloudEli", false},
            {"combo_1", false},
            {"combo_2", false},
            {"combo_3", false},
            {"combo_4", false},
            {"combo_5", false},
            {"combo_6", false},
            {"countdown", false},
            {"crazy", false},
            {"doublebirds", false},
            {"doublecross", false},
            {"falldown", false},
            {"fantastic", false},
            {"finishtarget", false},
            {"fishscore", false},
            {"flower", false},
            {"game_fail", false},
            {"grass", false},
            {"great", false},
            {"ice", false},
            {"move", false},
            {"mud", false},
            {"nice", false},
            {"pets_frenzy", false},
            {"rat", false},
            {"remove_1", false},
            {"remove_cross", false},
            {"remove_niao", false},
            {"reset", false},
            {"star", false},
            {"unlock", false},
            {"waterConnect", false},
            {"waterDrop", false},
            {"waterPower", false},
            {"win_star", false},
            {"wonderful", false},
        };
        // The row "boom_1" becomes "audio/boom_1.mp3". The std::string comes first because two
        // plain C strings cannot be joined with +.
        for (const auto& sound : sounds) t.addAudio(std::string("audio/") + sound.name + ".mp3", sound.isMusic);
        return t;
    }();
    return table;
}

}  // namespace vex
