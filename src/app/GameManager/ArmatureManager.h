#pragma once
// Board armatures by obsCollection code or armature name: the armature
// files are queued at start-up and loaded one per call, armatures are lent
// from per-name pools and taken back, the most frequent looks are pre-made
// one per frame, and armatures outside the pools are made fresh.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Armature.h"

namespace vex {

class ArmatureManager {
public:
    // Pre-fill caps: the two single-removal effects, everything else.
    static constexpr size_t PRESAVE_EFFECT_CAP = 20;
    static constexpr size_t PRESAVE_CAP = 10;

    ArmatureManager();

    void initNameTable();
    void initArmatureSource();
    void addName(const std::string& fileName);
    // Loads the last queued armature file and answers false; true once the
    // queue is empty.
    bool loadArmatureSource();

    // "" for a code without a row.
    const std::string& getOriginName(int code) const;
    // A pooled armature, rewound to the first frame of its first movement;
    // nothing for a code without a row or an unknown name.
    RefPtr<Armature> getArmature(int code);
    RefPtr<Armature> getArmature(const std::string& name);
    // A fresh armature owned by whatever parent it joins; the beam for
    // specialLineEffect.
    RefPtr<Armature> getArmatureWithNoRecycle(int code);
    // Clears its handlers and actions, resets its look and place and pools it.
    void recycleArmature(Armature* armature, int code = 0);
    // Makes at most one armature for the first pre-fill pool below its cap.
    void preSaveArmature();
    // Drops every pooled armature.
    void empty();

    void setLevel(int level) { _level = level; }
    int getLevel() const { return _level; }
    void onCleanup() {}
    void createKey() {}

    // For tests and diagnostics.
    size_t poolSize(const std::string& name) const;
    // Armatures lent by getArmature and not given back yet.
    size_t lentOut() const { return _lentOut; }
    size_t queuedFileCount() const { return _loadingArray.size(); }
    const std::vector<std::string>& preSavedNames() const { return _preSavedName; }
    const std::map<int, std::string>& nameTable() const { return _nameTable; }

    static std::string imagePath(const std::string& fileName);
    static std::string plistPath(const std::string& fileName);
    static std::string configPath(const std::string& fileName);

    int _level = 0;

private:
    RefPtr<Armature> make(const std::string& name);
    static void rewind(Armature* armature);

    // The pools keep what is given back for the whole run; a lent armature
    // lives with whoever holds it.
    // Room for what a busy board gives back at once, so that taking an
    // armature back takes no block.
    static constexpr size_t POOL_ROOM = 64;
    struct Pool {
        Pool() { spare.reserve(POOL_ROOM); }
        std::vector<RefPtr<Armature>> spare;
    };
    std::map<std::string, Pool> _armatureArray;
    size_t _lentOut = 0;
    std::vector<std::string> _loadingArray;
    std::vector<std::string> _preSavedName;
    // The pools of _preSavedName in its order, looked up once (map nodes stay put).
    std::vector<Pool*> _preSavedPools;
    std::map<int, std::string> _nameTable;
};

// The one instance, made by AppInit (made on first use otherwise).
ArmatureManager& armatureManager();
// The instance when one is made, else null (also once the app has ended).
ArmatureManager* armatureManagerIfMade();
void installArmatureManager();

}  // namespace vex
