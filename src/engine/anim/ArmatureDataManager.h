#pragma once
// The armature data of the process, by armature name. Files are read whole
// (addArmatureFileInfo) or queued and read one per call from the frame loop
// (queueArmatureFileInfo, loadNextQueuedFile). Each file's sheet is added to
// the sprite-frame cache. A file that does not parse is refused with a logged
// reason and adds nothing.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"

namespace vex {

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    // Forgets every armature and queued file; live armatures keep their data.
    static void destroyInstance();

    // A description file ("cat.json"); a name ending in ".xml" that is not
    // found is looked for as ".json". Its sheet comes from the file.
    bool addArmatureFileInfo(const std::string& configFilePath);
    // With the sheet given: its image and plist.
    bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    // Forgets the armatures that file added.
    void removeArmatureFileInfo(const std::string& configFilePath);

    void queueArmatureFileInfo(const std::string& configFilePath);
    void queueArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                               const std::string& configFilePath);
    // True when the queue is empty; else reads the oldest queued file and
    // answers false.
    bool loadNextQueuedFile();
    size_t getQueuedFileCount() const { return _queue.size(); }

    // Nothing when unknown.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    void addArmatureData(std::shared_ptr<const ArmatureData> data, const std::string& configFilePath = "");
    void removeArmatureData(const std::string& name);
    std::vector<std::string> getArmatureNames() const;

private:
    struct QueuedFile {
        std::string image, plist, config;
    };
    ArmatureDataManager() = default;
    bool load(const QueuedFile& file);

    std::map<std::string, std::shared_ptr<const ArmatureData>> _armatures;
    std::map<std::string, std::vector<std::string>> _namesByFile;
    std::deque<QueuedFile> _queue;
};

}  // namespace vex
