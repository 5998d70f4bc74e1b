/*
 * Lends out armatures and takes them back into pools of spares, one pool per armature name.
 * Numeric codes are translated to names through a table, so initNameTable() must run before a
 * lookup by code can succeed. Source files are queued by initArmatureSource() and loaded one per
 * call of loadArmatureSource(). Borrowing prefers a spare and rewinds it; recycling strips
 * callbacks, actions and placement before the armature is stored. preSaveArmature() fills chosen
 * pools ahead of demand, one armature per call.
 */
#include "app/GameManager/ArmatureManager.h"

#include <algorithm>
#include <memory>

#include "app/GameModel/LightNing.h"
#include "app/define/ObsCollection.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/base/Log.h"

namespace vex {

namespace {
// Not destroyed at exit: piece views that other services keep give their
// armatures back as they go, in whatever order the exit destroys them.
ArmatureManager*& slot() {
    static ArmatureManager* instance = nullptr;
    return instance;
}
}  // namespace

ArmatureManager& armatureManager() {
    if (!slot()) slot() = new ArmatureManager();
    return *slot();
}

// Unlike armatureManager(), this does not create a manager, so callers must expect null.
ArmatureManager* armatureManagerIfMade() { return slot(); }

void installArmatureManager() {
    // The new manager is in place before the old one is deleted, so anything that asks for the
    // manager during that destruction gets the new one and not a dying object.
    ArmatureManager* old = slot();
    slot() = new ArmatureManager();
    delete old;
}

// The position in this list matters: preSaveArmature() gives the last two names a different cap
// from the rest, so a new name belongs before them.
ArmatureManager::ArmatureManager()
    : _preSavedName{"mao_2", "mao_3", "dog_2", "dog_3", "pig_2", "pig_3", "ya_2",
                    "ya_3",  "niu_2", "niu_3", "tuzi_2", "tuzi_3", "dangexiaochu_01_play",
                    "dangexiaochu_00_play"} {}

void ArmatureManager::initNameTable() {
    // The codes have gaps, such as 11 and 12, and a missing code is looked up as an empty name.
    // Assigning the whole table makes a repeated call harmless, but it ends references that
    // getOriginName() gave out earlier.
    _nameTable = {
        {1, "mao"},
        {2, "dog"},
        {3, "niu"},
        {4, "tuzi"},
        {5, "ya"},
        {6, "zhu"},
        {7, "huoji"},
        {8, "shu"},
        {9, "caodi"},
        {10, "shuimu"},
        {13, "di_chuxian"},
        {14, "rat"},
        {31, "box_lv1"},
        {35, "chuxian_play"},
        {36, "paopao"},
        {37, "shuimu_play"},
        {38, "daojushiyong_play"},
        {39, "guangkajiesuo_play"},
        {40, "yindao_play"},
        {41, "dangexiaochu_01_play"},
        {42, "dangexiaochu_00_play"},
        {43, "shengyubuzhou_jiabushu_play"},
        {44, "xingxing"},
        {45, "shengyubuzhou_play"},
        {46, "gou"},
        {47, "XiaoNiu"},
        {48, "daojuxuanzhong_play"},
        {49, "pets  frenzy"},
        {50, "DAXIANG"},
        {51, "XIAOGOU"},
        {52, "XIAONIAO"},
        {53, "CAOMEI"},
        {54, "sixiaojiaocha_play"},
        {55, "jiesuanbanyanshi"},
        {56, "shengyubuzhou_feixing_play"},
        {57, "sixiaohuhuan_play"},
        {58, "danxiao_csmquan_jin_play"},
        {59, "danxiao_csmquan_chu_play"},
        {60, "yipi_play"},
        {61, "zx_play"},
        {62, "maozhua"},
        {63, "guanka_csmdj_play"},
        {64, "guanka_csmcs_play"},
        {65, "q_play"},
        {68, "tengwan"},
        {69, "wang"},
        {70, "mao_2"},
        {72, "mao_3"},
        {73, "mao_teshudaiji"},
        {74, "zd_play"},
        {77, "gc_play"},
        {80, "xx_play"},
        {84, "chuan"},
        {93, "csd_zhi"},
        {94, "csd_wan"},
        {95, "bing  suilie"},
        {97, "yun"},
        {103, "deer_end"},
        {115, "guanka_csm_play"},
        {116, "shengyubuzhou_zsj_play"},
        {117, "yunduoxiaochu_01_play"},
        {118, "yunduoxiaochu_00_play"},
        {119, "chongzu"},
        {120, "chanzixiaoguo"},
    };
}

// Names are added to the queue without clearing it, so a second call before loading ends queues
// them again.
void ArmatureManager::initArmatureSource() {
    for (const char* name :
         {"rabbit", "ox", "cat", "duck", "dog", "turkey", "pig", "grass", "shu", "rat",
          "caodi", "netSpider", "effect", "fiveMatch", "starAnimation", "leftShine", "grassEli", "xingxing",
          "cross", "PETS_FRENZY", "chooseTool", "shinestar", "chanzi", "tengwan", "csd", "cloud",
          "levelUnlock", "breakice", "catstone", "cloudEli"})
        addName(name);
}

void ArmatureManager::addName(const std::string& fileName) { _loadingArray.push_back(fileName); }

// "cat" gives "images/animals/flaAnimal/cat_output/cat_output.png"; the plist and xml paths differ
// only in the ending.
std::string ArmatureManager::imagePath(const std::string& f) {
    return "images/animals/flaAnimal/" + f + "_output/" + f + "_output.png";
}
std::string ArmatureManager::plistPath(const std::string& f) {
    return "images/animals/flaAnimal/" + f + "_output/" + f + "_output.plist";
}
std::string ArmatureManager::configPath(const std::string& f) {
    return "images/animals/flaAnimal/" + f + "_output/" + f + "_output.xml";
}

// Names are taken from the back, so the last one queued loads first. True comes on the call after
// the last load: 30 queued names give false 30 times and true on the 31st call.
bool ArmatureManager::loadArmatureSource() {
    if (_loadingArray.empty()) return true;
    std::string name = _loadingArray.back();
    _loadingArray.pop_back();
    ArmatureDataManager::getInstance()->addArmatureFileInfo(imagePath(name), plistPath(name), configPath(name));
    return false;
}

const std::string& ArmatureManager::getOriginName(int code) const {
    // The result is a reference, so an unknown code needs an empty string that outlives the call.
    static const std::string none;
    auto it = _nameTable.find(code);
    return it == _nameTable.end() ? none : it->second;
}

RefPtr<Armature> ArmatureManager::make(const std::string& name) { return Armature::create(name); }

// Starting movement 0 and stopping it at once puts the armature back on its first animation
// without leaving it running. Position and rotation are not touched here; recycleArmature() resets
// those.
void ArmatureManager::rewind(Armature* armature) {
    armature->getAnimation()->playWithIndex(0);
    armature->getAnimation()->stop();
    armature->setScale(1.f);
    armature->setVisible(true);
    armature->setOpacity(255);
}

RefPtr<Armature> ArmatureManager::getArmature(int code) {
    const std::string& name = getOriginName(code);
    if (name.empty()) return nullptr;
    return getArmature(name);
}

RefPtr<Armature> ArmatureManager::getArmature(const std::string& name) {
    // The pool is created by this lookup if the name is new, even when no armature can be made for
    // it.
    Pool& pool = _armatureArray[name];
    RefPtr<Armature> armature;
    if (!pool.spare.empty()) {
        // Moving the pointer out before pop_back() hands the pool's reference to the caller, so a
        // lent armature is no longer held by the pool.
        armature = std::move(pool.spare.back());
        pool.spare.pop_back();
    } else {
        armature = make(name);
    }
    // A failed creation returns before the count, so _lentOut covers only armatures really handed
    // out.
    if (!armature) return nullptr;
    rewind(armature.get());
    ++_lentOut;
    return armature;
}

// Makes a new armature each time and neither looks in the pools nor counts it as lent. The line
// effect is handled before the table lookup because it is built by LightNing and not by name.
RefPtr<Armature> ArmatureManager::getArmatureWithNoRecycle(int code) {
    if (code == ObsCollection::specialLineEffect) return LightNing::create();
    const std::string& name = getOriginName(code);
    if (name.empty()) return nullptr;
    return Armature::create(name);
}

void ArmatureManager::recycleArmature(Armature* armature, int code) {
    (void)code;
    if (!armature) return;
    // Holds a reference of its own, because removing the armature from its parent below may
    // release the last other one.
    RefPtr<Armature> keep(armature);
    ArmatureAnimation* animation = armature->getAnimation();
    animation->stop();
    // Empty functions replace the borrower's callbacks, so a later user of this armature does not
    // trigger code that belongs to the previous one.
    animation->setMovementEventCallFunc([](Armature*, MovementEventType, const std::string&) {});
    animation->setFrameEventCallFunc([](Armature*, const std::string&, int) {});
    armature->stopAllActions();
    armature->setScale(1.f);
    armature->setOpacity(255);
    armature->setVisible(true);
    armature->setRotation(0.f);
    armature->setPosition(Vec2::ZERO);
    if (armature->getName().empty()) {
        Log::debug("ArmatureManager: an armature without a name is not pooled");
        return;
    }
    // A spare must have no parent, since the next borrower will attach it elsewhere.
    if (armature->getParent()) armature->removeFromParent(false);
    // The pool is chosen by the armature's own name and not by the code passed in, so a wrong code
    // cannot put it in the wrong pool.
    Pool& pool = _armatureArray[armature->getName()];
    // One given back twice is pooled once.
    if (std::find(pool.spare.begin(), pool.spare.end(), keep) != pool.spare.end()) return;
    pool.spare.push_back(keep);
    // The test stops the count at zero, because armatures from getArmatureWithNoRecycle() can be
    // given back here although they were never counted.
    if (_lentOut > 0) --_lentOut;
}

void ArmatureManager::preSaveArmature() {
    // The pool addresses are looked up once and reused. The sizes differ on the first call and
    // after empty(), and then the list is built again.
    if (_preSavedPools.size() != _preSavedName.size()) {
        _preSavedPools.clear();
        for (const std::string& name : _preSavedName) _preSavedPools.push_back(&_armatureArray[name]);
    }
    for (size_t i = 0; i < _preSavedName.size(); ++i) {
        Pool& pool = *_preSavedPools[i];
        // With 14 names, positions 12 and 13 get PRESAVE_EFFECT_CAP and positions 0 to 11 get
        // PRESAVE_CAP.
        size_t cap = i + 2 >= _preSavedName.size() ? PRESAVE_EFFECT_CAP : PRESAVE_CAP;
        if (pool.spare.size() < cap) {
            RefPtr<Armature> armature = make(_preSavedName[i]);
            if (armature) pool.spare.push_back(armature);
            // Returning after one creation spreads the cost over many calls. The pools fill in
            // list order, each up to its cap before the next one starts.
            return;
        }
    }
}

void ArmatureManager::empty() {
    // These addresses point into _armatureArray, so they have to go together with it; otherwise
    // preSaveArmature() would write to destroyed pools.
    _preSavedPools.clear();
    _armatureArray.clear();
}

size_t ArmatureManager::poolSize(const std::string& name) const {
    // Uses find() and not the index operator, so asking for an unknown name does not create a
    // pool.
    auto it = _armatureArray.find(name);
    return it == _armatureArray.end() ? 0 : it->second.spare.size();
}

}  // namespace vex
