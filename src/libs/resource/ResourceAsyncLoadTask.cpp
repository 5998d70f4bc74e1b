/*
 * Spreads the loading of a resource table over repeated update() calls, in the order images,
 * sheets, sounds, skeletal data. Each kind has a queue that is filled when its turn comes, and the
 * finish handler runs once after the last queue is empty.
 */
#include "libs/resource/ResourceAsyncLoadTask.h"

#include "libs/resource/ResourceManager.h"

namespace vex {

void ResourceAsyncLoadTask::loadResAsync(const ResourceTable& list, Handler handler, ResourceKey* key) {
    _resConfig = list;
    _loadFinishedHandler = std::move(handler);
    _resKey = key;
    _hasLoadImageStarted = _hasLoadPlistStarted = _hasLoadAudioStarted = _hasSpineStartedStarted = false;
    _hasFinished = false;
}

void ResourceAsyncLoadTask::fill(LinkedList<std::string>& queue, int kind) {
    switch (kind) {
        case ResourceType::IMAGE:
            for (const auto& entry : _resConfig.images) queue.pushToBack(entry.second.id);
            break;
        case ResourceType::PLIST:
            for (const auto& entry : _resConfig.plists) queue.pushToBack(entry.second.id);
            break;
        case ResourceType::AUDIO:
            for (const auto& entry : _resConfig.audios) queue.pushToBack(entry.second.id);
            break;
        default:
            for (const auto& entry : _resConfig.spines) queue.pushToBack(entry.second.id);
            break;
    }
}

bool ResourceAsyncLoadTask::step(LinkedList<std::string>& queue, bool& started, int kind) {
    if (!started) {
        started = true;
        fill(queue, kind);
    }
    // The limit applies to each kind, so one update() may finish the images and go on to load
    // sheets.
    for (int i = 0; i < LOAD_NUM_PER_FRAME && !queue.isEmpty(); ++i) {
        // Taken out as a copy before loading, so a cancel that empties the queue leaves this id
        // valid.
        std::string id = queue.popFront();
        if (kind == ResourceType::PLIST)
            _manager.loadPlistResource(id, _resKey.get());
        else
            _manager.bindKeyToResource(id, _resKey.get(), kind);
        // A handler or a load may cancel the task meanwhile.
        if (_hasFinished) return false;
    }
    return queue.isEmpty();
}

void ResourceAsyncLoadTask::update() {
    if (_hasFinished) return;
    if (!step(_imagesToLoad, _hasLoadImageStarted, ResourceType::IMAGE)) return;
    if (!step(_plistsToLoad, _hasLoadPlistStarted, ResourceType::PLIST)) return;
    if (!step(_audiosToLoad, _hasLoadAudioStarted, ResourceType::AUDIO)) return;
    if (!step(_spinesToLoad, _hasSpineStartedStarted, ResourceType::SPINE)) return;
    // The finished flag and the handler are settled before the call, so a handler may start this
    // task again without its new state being overwritten.
    _hasFinished = true;
    Handler handler = std::move(_loadFinishedHandler);
    _loadFinishedHandler = nullptr;
    if (handler) handler();
}

// The dropped handler is not run; the finished flag stops a step() already under way.
void ResourceAsyncLoadTask::cancelTask() {
    _imagesToLoad.removeAll();
    _plistsToLoad.removeAll();
    _audiosToLoad.removeAll();
    _spinesToLoad.removeAll();
    _loadFinishedHandler = nullptr;
    _hasFinished = true;
}

}  // namespace vex
