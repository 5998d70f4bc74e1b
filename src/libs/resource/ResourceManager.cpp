/*
 * Turns names into shared resource records and keeps each record as long as keys are bound to it.
 * A getter checks the key, finds the table entry, makes the record on first use and binds the key;
 * releasing a key unbinds it everywhere and erases the records left without keys. Loading tasks
 * wait in _appendingAddTasks until update moves them to _asyncTasks and steps them. A released key
 * that a running task still uses waits in _appendingReleaseResKeys, which update also empties. A
 * resource table must be set before names can be resolved to new records.
 */
#include "libs/resource/ResourceManager.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/media/Image.h"
#include "libs/resource/EngineResourceBackend.h"
#include "libs/util/Util.h"

namespace vex {

namespace {
constexpr const char* PLACEHOLDER_ID = "__missing__";
}

const ReadonlyTable& ResourceManager::RES_TYPE() {
    static const ReadonlyTable table = readonlyTable({{"IMAGE", ResourceType::IMAGE},
                                                      {"PLIST", ResourceType::PLIST},
                                                      {"AUDIO", ResourceType::AUDIO},
                                                      {"SPINE", ResourceType::SPINE}});
    return table;
}

ResourceManager::ResourceManager(std::shared_ptr<ResourceBackend> backend) : _backend(std::move(backend)) {
    if (!_backend) _backend = std::make_shared<EngineResourceBackend>();
}

ResourceManager::~ResourceManager() {
    // Records point back at the manager; drop them while it is whole.
    for (auto& task : _asyncTasks) task->cancelTask();
    for (auto& task : _appendingAddTasks) task->cancelTask();
    _resources.clear();
}

// --- configuration and keys ---

void ResourceManager::loadAppResourceConfig(const ResourceTable& table) {
    // A table stays until clearResourceConfig resets it; only then can another be taken.
    if (_resConfig) return;
    _resConfig = table;
}

RefPtr<ResourceKey> ResourceManager::createResourceKey() {
    RefPtr<ResourceKey> key = ResourceKey::create();
    addKey(key.get());
    return key;
}

// The map's reference keeps a key alive until releaseResourceKey, even if its owner lets go. A key
// already registered is left as it is, so adding it again does not make a released one valid.
void ResourceManager::addKey(ResourceKey* key) {
    if (!key || containsKey(key)) return;
    key->setValid(true);
    _resourceKeys.emplace(key, RefPtr<ResourceKey>(key));
}

bool ResourceManager::containsKey(ResourceKey* key) const { return key && _resourceKeys.count(key) != 0; }

// A finished task still counts until update erases it from _asyncTasks.
bool ResourceManager::keyUsedByRunningTask(ResourceKey* key) const {
    for (const auto& task : _asyncTasks)
        if (task->getResourceKey() == key) return true;
    return false;
}

bool ResourceManager::isReleasePending(ResourceKey* key) const { return _appendingReleaseResKeys.count(key) != 0; }

void ResourceManager::forgetKey(ResourceKey* key) { _resourceKeys.erase(key); }

void ResourceManager::releaseResourceKey(ResourceKey* key) {
    if (!key) return;
    // Unbinding and forgetKey drop the manager's references, so this one keeps the key alive to
    // the end of the call.
    RefPtr<ResourceKey> hold(key);
    // Invalid from here on, so a task still running for this key cannot bind it to more records
    // through the getters.
    key->setValid(false);
    unbindKeyFromAllResources(key);
    if (keyUsedByRunningTask(key)) {
        // The key stays registered while the task runs; update calls this method again once the
        // task is gone, and that call reaches forgetKey.
        _appendingReleaseResKeys.emplace(key, hold);
    } else {
        forgetKey(key);
    }
}

// --- lookups ---

std::string ResourceManager::localizeId(const std::string& id, const std::string& suffix) {
    // Takes the last four characters as the extension, dot included: "hero.png" with suffix "en"
    // splits into "hero" and ".png" and gives "hero_en.png". A shorter id comes back unchanged.
    if (suffix.empty() || id.size() < 4) return id;
    return id.substr(0, id.size() - 4) + "_" + suffix + id.substr(id.size() - 4);
}

std::string ResourceManager::getLocalizedResourceId(const std::string& id) const {
    return localizeId(id, getLocalizationPofix());
}

// The localized entry wins and the plain id is the fallback. The result points into _resConfig and
// dangles once the table is reset, which is why the find methods copy the entry before they build
// a record.
const ImageEntry* ResourceManager::getRImageConfig(const std::string& id) const {
    if (!_resConfig) return nullptr;
    auto it = _resConfig->images.end();
    // Without a language suffix the localized id is the id itself.
    const std::string suffix = getLocalizationPofix();
    if (!suffix.empty()) it = _resConfig->images.find(localizeId(id, suffix));
    if (it == _resConfig->images.end()) it = _resConfig->images.find(id);
    return it == _resConfig->images.end() ? nullptr : &it->second;
}

// Sheet, sound and skeletal ids are matched exactly, without a localized variant.
const PlistEntry* ResourceManager::getRPlistConfig(const std::string& id) const {
    if (!_resConfig) return nullptr;
    auto it = _resConfig->plists.find(id);
    return it == _resConfig->plists.end() ? nullptr : &it->second;
}

const AudioEntry* ResourceManager::getRAudioConfig(const std::string& id) const {
    if (!_resConfig) return nullptr;
    auto it = _resConfig->audios.find(id);
    return it == _resConfig->audios.end() ? nullptr : &it->second;
}

const SpineEntry* ResourceManager::getRSpineDataConfig(const std::string& id) const {
    if (!_resConfig) return nullptr;
    auto it = _resConfig->spines.find(id);
    return it == _resConfig->spines.end() ? nullptr : &it->second;
}

// Zero means either no record or a record to which no key is bound.
int ResourceManager::keyCountOf(const std::string& id) const {
    auto it = _resources.find(id);
    return it == _resources.end() ? 0 : it->second->getKeyCount();
}

bool ResourceManager::isKnownImage(const std::string& name) const {
    return getRImageConfig(name) || getRImageConfig(Util::getFileNameFromPath(name));
}

void ResourceManager::logMissing(const std::string& name) {
    // insert reports true only for a name not seen before, so a sprite requested in every frame
    // does not flood the log.
    if (_missingLogged.insert(name).second) Log::warn("ResourceManager: unknown resource " + name);
}

// --- finding records ---

std::shared_ptr<RPlist> ResourceManager::findPlistResource(const std::string& sheetId) {
    // All kinds share the one map, so the cast gives null if the id is held by a record of another
    // kind.
    auto found = _resources.find(sheetId);
    if (found != _resources.end()) return std::dynamic_pointer_cast<RPlist>(found->second);
    const PlistEntry* entry = getRPlistConfig(sheetId);
    if (!entry) return nullptr;
    PlistEntry copy = *entry;
    // imageId has to name a standalone image: for a sheet frame findResource returns a sheet
    // record, and the cast to RImage gives null.
    auto image = std::dynamic_pointer_cast<RImage>(findResource(copy.imageId));
    auto sheet = std::make_shared<RPlist>(*_backend, *this);
    // Stored before initPlist, so a lookup of the same id during the setup finds this record
    // instead of building a second one.
    _resources[copy.id] = sheet;
    sheet->initPlist(copy, image);
    return sheet;
}

std::shared_ptr<RTexture> ResourceManager::findResource(const std::string& name) {
    const ImageEntry* entry = getRImageConfig(name);
    // A name that is not listed as given gets a second try in reduced form. The record is stored
    // under the entry's id, not under the name asked for, so both spellings share it.
    if (!entry) entry = getRImageConfig(Util::getFileNameFromPath(name));
    if (!entry) return nullptr;
    // A frame has no record of its own. Two frames "a.png" and "b.png" of sheet "ui.plist" both
    // lead to the record "ui.plist", and a key bound for one holds the whole sheet.
    if (entry->isInPlist) return findPlistResource(entry->plistId);
    auto found = _resources.find(entry->id);
    if (found != _resources.end()) return std::dynamic_pointer_cast<RTexture>(found->second);
    ImageEntry copy = *entry;
    auto image = std::make_shared<RImage>(*_backend);
    _resources[copy.id] = image;
    image->initImage(copy);
    return image;
}

std::shared_ptr<RAudio> ResourceManager::findAudioResource(const std::string& id) {
    const AudioEntry* entry = getRAudioConfig(id);
    if (!entry) return nullptr;
    auto found = _resources.find(entry->id);
    if (found != _resources.end()) return std::dynamic_pointer_cast<RAudio>(found->second);
    AudioEntry copy = *entry;
    auto audio = std::make_shared<RAudio>(*_backend);
    _resources[copy.id] = audio;
    audio->initAudio(copy);
    return audio;
}

std::shared_ptr<RSpineData> ResourceManager::findSpineDataResource(const std::string& id) {
    const SpineEntry* entry = getRSpineDataConfig(id);
    if (!entry) return nullptr;
    auto found = _resources.find(entry->id);
    if (found != _resources.end()) return std::dynamic_pointer_cast<RSpineData>(found->second);
    SpineEntry copy = *entry;
    auto data = std::make_shared<RSpineData>(*_backend);
    _resources[copy.id] = data;
    data->initSpineData(copy);
    return data;
}

// --- getters ---

Texture2D* ResourceManager::placeholderTexture() {
    // Built on first need and then shared; if the texture cannot be created, the member stays null
    // and the next call tries again.
    if (!_placeholder) {
        // A magenta and white checker, plain to see where art is missing.
        const int size = 16;
        std::vector<uint8_t> rgba(size * size * 4);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Cells are 4 by 4 pixels: at x=5, y=0 the sum is 1+0, odd, so white; at x=5, y=4
                // it is 1+1, even, so magenta.
                bool dark = ((x / 4) + (y / 4)) % 2 == 0;
                uint8_t* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
                p[0] = 255;
                p[1] = dark ? 0 : 255;
                p[2] = 255;
                p[3] = 255;
            }
        }
        Image image;
        image.assign(size, size, std::move(rgba));
        _placeholder = Texture2D::createWithImage(image, true);
        if (_placeholder) _placeholder->setSourcePath(PLACEHOLDER_ID);
    }
    return _placeholder.get();
}

std::shared_ptr<RTexture> ResourceManager::getTextureResource(const std::string& name, ResourceKey* key) {
    if (!isValidKey(key)) return nullptr;
    auto record = findResource(name);
    if (!record) {
        logMissing(name);
        return nullptr;
    }
    // A key counts once per record, so ten sprites made with one key are a single binding that one
    // release undoes.
    record->bindKey(key);
    return record;
}

RefPtr<SpriteFrame> ResourceManager::getSpriteFrame(const std::string& name, ResourceKey* key) {
    // getTextureResource gives null both for an invalid key and for an unknown name. Without this
    // check an invalid key would receive the placeholder instead of nothing.
    if (!isValidKey(key)) return nullptr;
    auto record = getTextureResource(name, key);
    if (!record) {
        Texture2D* texture = placeholderTexture();
        if (!texture) return nullptr;
        auto frame = SpriteFrame::create(texture, Rect(0, 0, texture->getContentSize().width,
                                                      texture->getContentSize().height));
        // Each call makes a new frame over the shared texture, so the name asked for can be read
        // from the frame. No key is bound, as there is no record.
        frame->setName("missing:" + name);
        return frame;
    }
    return record->getSpriteFrame(name);
}

RefPtr<Sprite> ResourceManager::getSprite(const std::string& name, ResourceKey* key) {
    RefPtr<SpriteFrame> frame = getSpriteFrame(name, key);
    if (!frame) return nullptr;
    return Sprite::createWithSpriteFrame(frame.get());
}

RefPtr<Scale9Sprite> ResourceManager::getScale9Sprite(const std::string& name, ResourceKey* key,
                                                      const Rect& capInsets) {
    RefPtr<SpriteFrame> frame = getSpriteFrame(name, key);
    if (!frame) return nullptr;
    RefPtr<Scale9Sprite> sprite = Scale9Sprite::createWithSpriteFrame(frame.get(), capInsets);
    if (sprite) sprite->setCascadeOpacityEnabled(true);
    return sprite;
}

RefPtr<LabelAtlas> ResourceManager::getLabelAtlas(const std::string& name, ResourceKey* key, const std::string& text,
                                                  int itemWidth, int itemHeight, int startChar) {
    // The cast turns a sheet record into null, yet the key has been bound to that sheet by then.
    // An unknown name gives null here too, not a placeholder.
    auto image = std::dynamic_pointer_cast<RImage>(getTextureResource(name, key));
    return image ? image->getLabelAtlas(text, itemWidth, itemHeight, startChar) : nullptr;
}

RefPtr<LabelBMFont> ResourceManager::getLabelBMFont(const std::string& name, ResourceKey* key,
                                                    const std::string& text, TextHAlign alignment, float width) {
    auto image = std::dynamic_pointer_cast<RImage>(getTextureResource(name, key));
    return image ? image->getLabelBMFont(text, alignment, width) : nullptr;
}

RefPtr<SkeletonAnimation> ResourceManager::getSkeletonAnimation(const std::string& name, ResourceKey* key) {
    RSpineData* data = getSpineDataResource(name, key);
    return data ? data->getSkeletonAnimation() : nullptr;
}

RAudio* ResourceManager::getAudioResouce(const std::string& name, ResourceKey* key) {
    if (!isValidKey(key)) return nullptr;
    auto record = findAudioResource(name);
    if (!record) {
        logMissing(name);
        return nullptr;
    }
    record->bindKey(key);
    return record.get();
}

// The raw pointer is borrowed from _resources and ends with the record, when its last key is
// unbound or its id is released.
RSpineData* ResourceManager::getSpineDataResource(const std::string& name, ResourceKey* key) {
    if (!isValidKey(key)) return nullptr;
    auto record = findSpineDataResource(name);
    if (!record) {
        logMissing(name);
        return nullptr;
    }
    record->bindKey(key);
    return record.get();
}

// --- loading ---

void ResourceManager::loadImage(const std::string& name, ResourceKey* key) { getTextureResource(name, key); }

// Kinds other than AUDIO and SPINE take the texture path, where id is looked up among the table's
// images.
void ResourceManager::bindKeyToResource(const std::string& id, ResourceKey* key, int kind) {
    if (!isValidKey(key)) return;
    if (kind == ResourceType::AUDIO)
        getAudioResouce(id, key);
    else if (kind == ResourceType::SPINE)
        getSpineDataResource(id, key);
    else
        getTextureResource(id, key);
}

void ResourceManager::loadPlistResource(const std::string& sheetId, ResourceKey* key) {
    if (!isValidKey(key)) return;
    if (_resources.count(sheetId)) Log::info("plist " + sheetId + " has already been loaded.");
    auto sheet = findPlistResource(sheetId);
    if (!sheet) {
        logMissing(sheetId);
        return;
    }
    // Bound also when loaded before, so another key's release cannot take
    // away frames this key's owner shows.
    sheet->bindKey(key);
}

void ResourceManager::loadSpineDataResource(const std::string& id, ResourceKey* key) {
    getSpineDataResource(id, key);
}

void ResourceManager::loadResourceAsync(const ResourceTable& list, std::function<void()> handler,
                                        ResourceKey* key) {
    auto task = std::make_shared<ResourceAsyncLoadTask>(*this);
    task->loadResAsync(list, std::move(handler), key);
    // Only queued here; the next update gives the task its first step. A handler that starts
    // another load during update therefore sees it begin one frame later.
    _appendingAddTasks.push_back(task);
}

// --- unbinding and clearing ---

void ResourceManager::unbindKeyFromResource(const std::string& id, ResourceKey* key) {
    auto it = _resources.find(id);
    if (it == _resources.end()) return;
    // A reference of its own keeps the record alive while unbindKey runs, even if its map entry
    // goes meanwhile.
    auto record = it->second;
    record->unbindKey(key);
    if (record->getKeyCount() == 0) {
        // Searched afresh because unbinding a sheet calls back into the manager and may change the
        // map, leaving the first iterator stale. The comparison spares a newer record stored under
        // the same id.
        auto again = _resources.find(id);
        if (again != _resources.end() && again->second == record) _resources.erase(again);
    }
}

void ResourceManager::unbindKeyFromAllResources(ResourceKey* key) {
    if (!key) return;
    // Sheets unbind their image through the manager, so walk a copy.
    std::vector<std::pair<std::string, std::shared_ptr<ResourceBindableByKey>>> records(_resources.begin(),
                                                                                         _resources.end());
    for (auto& [id, record] : records) {
        if (!record->hasKey(key)) continue;
        record->unbindKey(key);
    }
    // Erasing waits until all unbinding is done, so no callback changes the map during this walk.
    // Records that never had a key go as well.
    for (auto it = _resources.begin(); it != _resources.end();) {
        if (it->second->getKeyCount() == 0)
            it = _resources.erase(it);
        else
            ++it;
    }
}

// Forced release: it drops every key, whoever holds it. The keys stay valid and can load the id
// again.
void ResourceManager::releaseResourceById(const std::string& id) {
    auto it = _resources.find(id);
    if (it == _resources.end()) return;
    auto record = it->second;
    record->unbindAllKeys();
    auto again = _resources.find(id);
    if (again != _resources.end() && again->second == record) _resources.erase(again);
}

void ResourceManager::unbindKeyfromResourceConfig(const ResourceTable& table, ResourceKey* key) {
    // A frame entry normally finds no record under its own id and is passed over; its sheet is
    // handled by the plists loop.
    for (const auto& entry : table.images) unbindKeyFromResource(entry.first, key);
    for (const auto& entry : table.plists) unbindKeyFromResource(entry.first, key);
    for (const auto& entry : table.audios) unbindKeyFromResource(entry.first, key);
}

void ResourceManager::clearResourceConfig() {
    if (!_resConfig) return;
    ResourceTable table = *_resConfig;
    // Sheets go before images, since a sheet lets go of its image through the manager and the
    // image record should still be there.
    for (const auto& entry : table.plists) releaseResourceById(entry.first);
    for (const auto& entry : table.images) releaseResourceById(entry.first);
    for (const auto& entry : table.audios) releaseResourceById(entry.first);
    cancelAllAsyncLoadTasks();
    _resConfig.reset();
}

void ResourceManager::cancelAllAsyncLoadTasks() {
    for (auto& task : _appendingAddTasks) task->cancelTask();
    for (auto& task : _asyncTasks) task->cancelTask();
    // Queued tasks are dropped at once. Running ones stay in _asyncTasks, marked finished, until
    // the next update erases them, and a key waiting on one is held until then.
    _appendingAddTasks.clear();
}

// Adds the listed images to the current table, or to a new one, always as standalone entries: a
// frame entry loses its sheet, and an entry with the same id is overwritten. A table created here
// also makes loadAppResourceConfig ignore its argument.
void ResourceManager::loadSingleImagesResourceConfig(const ResourceTable& table) {
    if (!_resConfig) _resConfig = ResourceTable();
    for (const auto& entry : table.images) _resConfig->addImage(entry.first);
}

void ResourceManager::finalized() {
    Log::info("ResourceManager finallized");
    clearResourceConfig();
    // Needed besides the call above, because clearResourceConfig returns early when there is no
    // table and then cancels nothing.
    cancelAllAsyncLoadTasks();
    // Reaches the records that the table pass left, such as skeletal data. The walk uses a copy
    // because unbinding can change _resources.
    auto records = _resources;
    for (auto& [id, record] : records) record->unbindAllKeys();
    _resources.clear();
}

void ResourceManager::update() {
    // Queued tasks join before the stepping below, so they get their first step in this same call.
    for (auto& task : _appendingAddTasks) _asyncTasks.push_back(task);
    _appendingAddTasks.clear();

    // Steps run over a copy, as finished tasks are erased from _asyncTasks inside the loop and a
    // handler may call back into the manager.
    auto running = _asyncTasks;
    for (auto& task : running) {
        // A task is erased one call after it finishes: one that ends in update 5 leaves in update
        // 6, and a key waiting on it is released in update 6 as well.
        if (task->hasTaskFinished()) {
            _asyncTasks.erase(std::remove(_asyncTasks.begin(), _asyncTasks.end(), task), _asyncTasks.end());
        } else {
            task->update();
        }
    }

    // Collected first because the loop below erases from the map. The references in ready keep
    // each key alive after its entry is gone.
    std::vector<RefPtr<ResourceKey>> ready;
    for (auto& [raw, key] : _appendingReleaseResKeys)
        if (!keyUsedByRunningTask(raw)) ready.push_back(key);
    for (auto& key : ready) {
        _appendingReleaseResKeys.erase(key.get());
        releaseResourceKey(key.get());
    }
}

}  // namespace vex
