/*
 * Turns armature files into shared ArmatureData that is looked up by armature name. Immediate and
 * queued requests both end in load, which reads and parses one file, sees to its sheets in the
 * sprite-frame cache and then registers the armatures. A second map remembers which names came
 * from which file, so that a whole file can be dropped again.
 */
#include "engine/anim/ArmatureDataManager.h"

#include <algorithm>

#include "engine/anim/AnimJson.h"
#include "engine/core/base/Log.h"
#include "engine/media/SpriteFrameCache.h"

namespace vex {
namespace {
// Both getInstance and destroyInstance reach the one holder through here, so a getInstance after a
// destroy makes a new, empty manager.
std::unique_ptr<ArmatureDataManager>& instanceRef() {
    static std::unique_ptr<ArmatureDataManager> instance;
    return instance;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    auto& instance = instanceRef();
    if (!instance) instance.reset(new ArmatureDataManager());
    return instance.get();
}

void ArmatureDataManager::destroyInstance() { instanceRef().reset(); }

bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath) {
    return load(QueuedFile{"", "", configFilePath});
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFilePath) {
    return load(QueuedFile{imagePath, plistPath, configFilePath});
}

void ArmatureDataManager::queueArmatureFileInfo(const std::string& configFilePath) {
    _queue.push_back(QueuedFile{"", "", configFilePath});
}

void ArmatureDataManager::queueArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                                const std::string& configFilePath) {
    _queue.push_back(QueuedFile{imagePath, plistPath, configFilePath});
}

bool ArmatureDataManager::loadNextQueuedFile() {
    if (_queue.empty()) return true;
    // Taken off the queue before the load, so a refused file is not tried again. The answer tells
    // only whether the queue was already empty: two queued files need three calls to get true.
    QueuedFile next = _queue.front();
    _queue.pop_front();
    load(next);
    return false;
}

bool ArmatureDataManager::load(const QueuedFile& file) {
    std::string path = file.config;
    // The name as given wins. "cat.xml" becomes "cat.json" only when the first is missing and the
    // second exists.
    if (!AnimJson::fileExists(path) && endsWith(path, ".xml")) {
        std::string json = path.substr(0, path.size() - 4) + ".json";
        if (AnimJson::fileExists(json)) path = json;
    }
    std::string text, why;
    std::vector<std::shared_ptr<ArmatureData>> all;
    if (AnimJson::readFile(path, text, &why)) all = ArmatureData::parseFile(text, path, &why);
    if (all.empty()) {
        if (why.empty()) why = "no armature in the file";
        Log::warn("armature file " + file.config + " refused: " + why);
        return false;
    }
    // Sheets: the one given, else each armature's own (once per file).
    std::vector<std::string> sheets;
    if (!file.plist.empty()) sheets.push_back(file.plist);
    else
        for (const auto& data : all)
            if (!data->sheetPath().empty() && std::find(sheets.begin(), sheets.end(), data->sheetPath()) == sheets.end())
                sheets.push_back(data->sheetPath());
    for (const std::string& sheet : sheets) {
        SpriteFrameCache& cache = SpriteFrameCache::getInstance();
        // A loaded sheet is left as it is, so several files can share one.
        if (cache.isSheetLoaded(sheet)) continue;
        std::string sheetWhy;
        bool ok = file.image.empty() ? cache.addSpriteFramesWithFile(sheet, static_cast<Texture2D*>(nullptr), &sheetWhy)
                                     : cache.addSpriteFramesWithFile(sheet, file.image, &sheetWhy);
        // A sheet that fails is only logged: the armatures are still added and the answer is still
        // true.
        if (!ok) Log::warn("armature file " + file.config + ": sheet " + sheet + " not loaded: " + sheetWhy);
    }
    // Filed under the name the caller gave, not the ".json" path that may have been read, so
    // removal works with the same name.
    for (auto& data : all) addArmatureData(std::move(data), file.config);
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath) {
    auto it = _namesByFile.find(configFilePath);
    if (it == _namesByFile.end()) return;
    // Erasing a name that removeArmatureData already took out does nothing. The sheets stay in the
    // cache.
    for (const std::string& name : it->second) _armatures.erase(name);
    _namesByFile.erase(it);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = _armatures.find(name);
    return it == _armatures.end() ? nullptr : it->second;
}

void ArmatureDataManager::addArmatureData(std::shared_ptr<const ArmatureData> data, const std::string& configFilePath) {
    if (!data) return;
    // Copied first, because data is empty after the move and the name is needed again below. An
    // armature of the same name is replaced.
    std::string name = data->name();
    _armatures[name] = std::move(data);
    if (!configFilePath.empty()) {
        auto& names = _namesByFile[configFilePath];
        // Loading a file again must not list its names twice.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
}

void ArmatureDataManager::removeArmatureData(const std::string& name) { _armatures.erase(name); }

std::vector<std::string> ArmatureDataManager::getArmatureNames() const {
    std::vector<std::string> names;
    for (const auto& [name, data] : _armatures) names.push_back(name);
    return names;
}

}  // namespace vex
