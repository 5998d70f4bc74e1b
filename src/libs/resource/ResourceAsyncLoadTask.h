#pragma once
// Loads one resource list for one key over several frames: each step binds
// up to LOAD_NUM_PER_FRAME entries of each kind, in the order images,
// sheets, sounds, data sets, and runs the handler in the step that empties
// the last queue.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene/Ref.h"
#include "libs/resource/ResourceKey.h"
#include "libs/resource/ResourceTable.h"
#include "libs/util/LinkedList.h"

namespace vex {

class ResourceManager;

class ResourceAsyncLoadTask {
public:
    static constexpr int LOAD_NUM_PER_FRAME = 3;
    using Handler = std::function<void()>;

    explicit ResourceAsyncLoadTask(ResourceManager& manager) : _manager(manager) {}

    void loadResAsync(const ResourceTable& list, Handler handler, ResourceKey* key);
    void update();
    // Empties the queues and marks the task finished; the handler never runs.
    void cancelTask();
    bool hasTaskFinished() const { return _hasFinished; }
    ResourceKey* getResourceKey() const { return _resKey.get(); }

private:
    // Loads up to the quota from one queue; true when the queue is empty after.
    bool step(LinkedList<std::string>& queue, bool& started, int kind);
    void fill(LinkedList<std::string>& queue, int kind);

    ResourceManager& _manager;
    ResourceTable _resConfig;
    Handler _loadFinishedHandler;
    RefPtr<ResourceKey> _resKey;
    bool _hasFinished = true;
    bool _hasLoadImageStarted = false;
    bool _hasLoadPlistStarted = false;
    bool _hasLoadAudioStarted = false;
    bool _hasSpineStartedStarted = false;
    LinkedList<std::string> _imagesToLoad;
    LinkedList<std::string> _plistsToLoad;
    LinkedList<std::string> _audiosToLoad;
    LinkedList<std::string> _spinesToLoad;
};

}  // namespace vex
