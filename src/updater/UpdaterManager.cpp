/*
 * Settles which data files are in force at start-up, then carries an update from the server's
 * reply to installed files. Control runs through callbacks: a reply leads to the version
 * comparison, that to a chain of archives handled one at a time, and each end of the chain to
 * updaterFinished(). The persisted step ties launches together, since it tells start() whether
 * unpacked files still wait to be copied. Commands and timers hold a bare pointer to the manager,
 * so finalized() must cancel them before it goes away.
 */
#include "updater/UpdaterManager.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/MyTool/LevelLibrary.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/action/Scheduler.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Director.h"
#include "engine/files/ConfigFile.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Preferences.h"
#include "engine/media/Font.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "libs/LibsGlobals.h"
#include "libs/localization/LocalizationManager.h"
#include "libs/network/Command.h"
#include "libs/network/CommandManager.h"
#include "libs/network/DownloadCommand.h"
#include "libs/ui/SceneManager.h"
#include "libs/ui/UIPopupManager.h"
#include "libs/util/Util.h"
#include "platform/FileDownloadManager.h"
#include "updater/AppLauncher.h"
#include "updater/LaunchScene.h"
#include "updater/LaunchServices.h"
#include "updater/RefusedArchives.h"
#include "updater/UpdateAppLayer.h"
#include "updater/UpdateExitLayer.h"
#include "updater/UpdateInstaller.h"

namespace fs = std::filesystem;

namespace vex {

namespace {

constexpr const char* kCheckRetryKey = "UpdaterManager.checkRetry";
constexpr const char* kDownloadRetryKey = "UpdaterManager.downloadRetry";
constexpr std::size_t kMaxQuotedReply = 256;

// Lives as long as the process, not the manager, so the count survives a relaunch that creates a
// new manager.
int& failedCopies() {
    static int count = 0;
    return count;
}

std::string packageName() {
    // The package name the game's requests carry.
    return getGamePackageName();
}

// Errors are dropped on purpose: a folder that does not exist counts as removed, and callers go on
// either way.
void removeFolder(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
}

}  // namespace

int UpdaterManager::failedCopiesInProcess() { return failedCopies(); }

void UpdaterManager::resetProcessCounters() { failedCopies() = 0; }

std::string UpdaterManager::getExternalSaveDir() { return FileUtils::getInstance().getWritablePath(); }

// An empty result stands for both an unknown data folder and a file that is not there.
std::string UpdaterManager::getFullpathInApp(const std::string& rel) {
    // The shipped tree holds res/ and src/ under the data folder.
    std::string data = AppLauncher::dataDir();
    if (data.empty()) return "";
    if (data.back() != '/') data += '/';
    std::error_code ec;
    return fs::is_regular_file(data + rel, ec) ? data + rel : std::string();
}

UpdaterManager::UpdaterManager() {
    const std::string writable = getExternalSaveDir();
    _saveRoot = writable + UPD_RELATIVEE_ROOT;
    _tmpSaveRoot = writable + TMP_RELATIVEE_ROOT;
    _tmpUnzipRoot = writable + TMP_UNZIP_RELATIVEE_ROOT;
    _downloadFlistPath = getSrcFullpathInUpd(DOWNLOAD_FLIST);
    const int step = Preferences::getInstance().getIntegerForKey(UPDATE_STEP_KEY, UPDATE_STEP_FINISHED);
    // A stored value outside 0 to 2 is taken as an unfinished download: 7 becomes 1, while a
    // missing value reads as 0, finished.
    _updateStep = step >= UPDATE_STEP_FINISHED && step <= UPDATE_STEP_COPY_UNZIP_CONTENT ? step : UPDATE_STEP_DOWNLOAD;
    _updFlistPath = getSrcFullpathInUpd(FLIST);
    _appFlistPath = getSrcFullpathInApp(FLIST);
    const long long stall = ConfigFile::instance().getInt(STALL_TIMEOUT_SETTING, DEFAULT_STALL_TIMEOUT_MS);
    // Accepts 1 ms up to 24 hours (86400000 ms); zero, negative and larger settings fall back to
    // the default.
    _stallLimitMs = stall > 0 && stall <= 24LL * 3600 * 1000 ? static_cast<long>(stall) : DEFAULT_STALL_TIMEOUT_MS;
}

UpdaterManager::~UpdaterManager() { finalized(); }

// May be called early and again by the destructor; the flag makes the second call do nothing.
// Passing this as sender and timer target is what lets both lines below find everything still
// pending.
void UpdaterManager::finalized() {
    if (_finalized) return;
    _finalized = true;
    if (CommandManager* commands = CommandManager::getInstance()) commands->invalidateCommandBySender(this);
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// Changes memory and preferences together, so that the step a later launch reads matches the one
// this run acted on.
void UpdaterManager::setUpdateStep(int step) {
    _updateStep = step;
    Preferences::getInstance().setIntegerForKey(UPDATE_STEP_KEY, step);
}

// ---- start-up and relaunch ----

void UpdaterManager::start() {
    _updateInfoRetrieved = false;
    _updaterFinished = false;
    FileUtils& files = FileUtils::getInstance();
    std::string why;

    // The constructor may have found no shipped file, so the lookup is repeated once here before
    // the path is used.
    if (_appFlistPath.empty()) _appFlistPath = getSrcFullpathInApp(FLIST);
    if (!FileUtils::isFileAt(_updFlistPath)) {
        // First launch.
        removeFolder(_saveRoot);
        if (!UpdateInstaller::copyFile(_appFlistPath, _updFlistPath, &why))
            Log::warn("[UpdaterManager] cannot install the version file: " + why);
        // Lookups made before the copy may be cached; they are dropped so that the launch scene
        // finds the file just installed.
        files.purgeCachedEntries();
        showLaunchScene();
        return;
    }
    _flistInUpd = VersionFile::readFullPath(_updFlistPath);
    _flistInApp = VersionFile::readFullPath(_appFlistPath);
    if (!_flistInApp) {
        // A build without a readable version file: no update can be judged.
        Log::warn("[UpdaterManager] the shipped version file is unreadable");
        showLaunchScene();
        return;
    }
    // Each number is compared on its own, and one greater number is enough: shipped 1.2.5 beats
    // installed 1.2.4. Equal numbers do not count, which is what ends the cycle: after the copy
    // below both records match, so the relaunch does not come back into this branch.
    const bool appNewer = !_flistInUpd || _flistInApp->core > _flistInUpd->core ||
                          _flistInApp->cpp_version > _flistInUpd->cpp_version ||
                          _flistInApp->res_version > _flistInUpd->res_version;
    if (appNewer) {
        removeFolder(_saveRoot);
        if (!UpdateInstaller::copyFile(_appFlistPath, _updFlistPath, &why)) {
            // Without the copy the next start-up would wipe again: go on with the shipped files.
            Log::warn("[UpdaterManager] cannot install the version file: " + why);
            setUpdateStep(UPDATE_STEP_FINISHED);
            files.purgeCachedEntries();
            showLaunchScene();
            return;
        }
        // The wiped folder no longer matches any half-done update, so a pending copy must not be
        // resumed after the relaunch.
        setUpdateStep(UPDATE_STEP_FINISHED);
        restartLauncher();
        return;
    }
    if (_updateStep == UPDATE_STEP_COPY_UNZIP_CONTENT) {
        // The counter is tested first, so a copy that failed in this process is not repeated by a
        // further start(). On success the step is already back to finished before the relaunch, so
        // the next start() passes this block by.
        if (failedCopies() == 0 && copyUnzipContentToSaveRoot()) {
            restartLauncher();
            return;
        }
        // The copy failed: no relaunch; the step stays for a later launch.
    }
    showLaunchScene();
}

// Checks the unpacked files, copies them over the installed ones and only then replaces the
// installed version file. That order matters: if the process ends midway, the old version record
// and step 2 are still in place, and the next launch copies again from the unpacked folder.
bool UpdaterManager::copyUnzipContentToSaveRoot() {
    std::string why;
    bool good = _flistInApp || (_flistInApp = VersionFile::readFullPath(_appFlistPath));
    if (!good) why = "the shipped version file is unreadable";
    const std::optional<VersionRecord> installed = VersionFile::readFullPath(_updFlistPath);
    // The && chain stops at the first failure, so nothing is copied unless the check passed, and
    // why keeps the reason of the step that failed. The downloaded version file is read from the
    // save folder, hence after copyOver().
    good = good &&
           UpdateInstaller::checkUnpacked(_tmpUnzipRoot, *_flistInApp, installed ? &*installed : nullptr, &why) &&
           UpdateInstaller::copyOver(_tmpUnzipRoot, _saveRoot, &why) &&
           UpdateInstaller::copyFile(_downloadFlistPath, _updFlistPath, &why);
    // Needed after a failure too, because some files may have been replaced before the copy
    // stopped.
    FileUtils::getInstance().purgeCachedEntries();
    if (!good) {
        ++failedCopies();
        Log::warn("[UpdaterManager] the update could not be installed: " + why);
        return false;
    }
    // Reached only on success; after a failure the unpacked files stay, as they are the source for
    // the next try.
    removeFolder(_tmpUnzipRoot);
    setUpdateStep(UPDATE_STEP_FINISHED);
    return true;
}

void UpdaterManager::showLaunchScene() {
    if (auto& scenes = libs().SceneManager) scenes->cleanCurScene();
    _launchScene = LaunchScene::create();
    // The very first scene has to be started with runWithScene(); after a relaunch a scene may
    // already be running and is replaced instead.
    Director* director = Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(_launchScene.get());
    else
        director->runWithScene(_launchScene.get());
}

// Cached modules and resources are dropped before the relaunch, so that the new start reads the
// installed files. Callers return straight after this call.
void UpdaterManager::restartLauncher() {
    resetScriptLoadedStatus();
    clearCacheAndResetSearchPath();
    AppLauncher::relaunch();
}

// The version record itself lists which modules to drop. _localFlist is a copy, so unloading the
// shared version cache inside the loop does not disturb the entries being walked.
void UpdaterManager::resetScriptLoadedStatus() {
    if (!_localFlist) _localFlist = VersionFile::loadByName();
    if (!_localFlist) return;
    for (const auto& [key, module] : _localFlist->reset_entries) {
        if (module == VersionFile::MODULE) {
            VersionFile::unload();
        } else if (module == "LocalizationConfig") {
            libs().LocalizationManager = std::make_shared<LocalizationManager>();
        } else if (module.rfind("levelConfig_", 0) == 0) {
            LevelLibrary::unload(module);
        } else if (module == "levelConfig") {
            LevelLibrary::unloadAll();
        }
    }
}

void UpdaterManager::clearCacheAndResetSearchPath() {
    TextureCache::getInstance().removeUnusedTextures();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    Font::clearCache();
    FileUtils::getInstance().purgeCachedEntries();
    ArmatureDataManager::destroyInstance();
    SkeletonDataCache::destroyInstance();
    AppLauncher::resetSearchPaths();
    cleanPackPreload();
}

// Data modules are read from files on the search path; nothing is preloaded
// from an archive, so nothing shadows an installed file.
void UpdaterManager::cleanPackPreload() {}

// ---- update check ----

bool UpdaterManager::isNetworkAvailable() const { return LaunchServices::isNetworkAvailable(); }

// Also the target of the check's retries, so it begins by testing that the manager is still in
// use.
void UpdaterManager::retrieveUpdateInfoFromServer() {
    if (_finalized) return;
    if (!isNetworkAvailable()) {
        retrieveUpdateInfoFailed(-1, "");
        return;
    }
    // Forces a fresh read, so the versions sent are those of the files installed now and not of a
    // record cached earlier.
    VersionFile::unload();
    _localFlist = VersionFile::loadByName();
    if (!_localFlist) {
        retrieveUpdateInfoFailed(-1, "no version file");
        return;
    }
    auto command = Command::create();
    // The callbacks capture this; the same pointer is given as sender so that finalized() can
    // invalidate the command.
    command->init([this](const std::string& text) { retrieveUpdateInfoSucceed(text); },
                  [this](int code, const std::string& message) { retrieveUpdateInfoFailed(code, message); },
                  CommandManager::DYNAMIC_UPDATE_URL(), this);
    command->addParam("game", packageName());
    command->addParam("coreversion", std::to_string(_localFlist->core));
    command->addParam("cppversion", std::to_string(_localFlist->cpp_version));
    command->addParam("resversion", std::to_string(_localFlist->res_version));
    command->setIsPostJson(false);
    CommandManager::getInstance()->send(command);
}

void UpdaterManager::retrieveUpdateInfoSucceed(const std::string& text) {
    if (text.empty()) {
        retrieveUpdateInfoFailed(-1, "wrong response");
        return;
    }
    std::string why;
    std::optional<ServerVersionInfo> info = ServerVersionInfo::parse(text, &why);
    if (!info) {
        // Keeps at most 256 bytes of the reply, so a long error page does not fill the log and the
        // failure text.
        const std::string quoted = text.size() > kMaxQuotedReply ? text.substr(0, kMaxQuotedReply) + "..." : text;
        retrieveUpdateInfoFailed(-1, "invalid json: " + quoted);
        return;
    }
    _updateInfoRetrieved = true;
    _checkTries = 0;
    _serverVersionInfo = std::move(info);
    _localFlist = VersionFile::loadByName();
    if (!_localFlist) {
        updaterFinished();
        return;
    }
    if (_localFlist->core < _serverVersionInfo->coreversion) {
        showUpdateAppLayer();
        return;
    }
    // The installed core is ahead of the server's, so its archives are not considered at all.
    if (_serverVersionInfo->coreversion < _localFlist->core) {
        _updaterFinished = true;
        return;
    }
    if (_localFlist->cpp_version < _serverVersionInfo->cppversion) {
        showUpdateAppLayer();
        return;
    }
    checkUpdateZipFiles();
}

// With no update under way the first failure ends the check. Otherwise _checkTries runs through 0,
// 1 and 2, which makes up to four requests in all before the launch goes on.
void UpdaterManager::retrieveUpdateInfoFailed(int code, const std::string& message) {
    if (_finalized) return;
    _lastFailure = message;
    Log::info("[UpdaterManager] update check failed: " + std::to_string(code) + " " + message);
    if (_updateStep != UPDATE_STEP_FINISHED && isNetworkAvailable() && _checkTries < MAX_RETRIES) {
        retryLater(_checkTries++, kCheckRetryKey, [this] { retrieveUpdateInfoFromServer(); });
        return;
    }
    finishCheck();
}

// Sets both flags because hasUpdaterFinished() needs both, even though no reply was obtained.
void UpdaterManager::finishCheck() {
    _updateInfoRetrieved = true;
    _updaterFinished = true;
}

void UpdaterManager::retryLater(int tries, const char* key, std::function<void()> fn) {
    // Doubles with each try: 1 << 0 is 1 s, 1 << 1 is 2 s, 1 << 2 is 4 s.
    const float pause = static_cast<float>(1 << tries);
    Director::getInstance()->getScheduler()->schedule([fn](float) { fn(); }, this, 0, 0, pause, false, key);
}

// True only for an older core. An older cpp version brings up the same popup but is not reported
// as forced here.
bool UpdaterManager::isForceUpdate() const {
    return _serverVersionInfo && _localFlist && _localFlist->core < _serverVersionInfo->coreversion;
}

std::string UpdaterManager::getDownloadUpdateAppUrl() const {
    return _serverVersionInfo ? _serverVersionInfo->updateurl : std::string();
}

// Leaves _updaterFinished unset, so the updater does not report itself finished while the popup is
// asking for a new app.
void UpdaterManager::showUpdateAppLayer() {
    if (auto& popups = libs().UIPopupManager) {
        RefPtr<UpdateAppLayer> layer = UpdateAppLayer::create();
        popups->showPopupLayer(layer.get(), false, UIPopupManager::PopupType_System);
    }
}

// Every end of the download chain comes here, after success and failure alike. The exit popup
// appears only if this instance installed something and the last archive's record asks for a
// restart; the finished flag then stays unset.
void UpdaterManager::updaterFinished() {
    if (!_downloadedFiles.empty() && _downloadFlist && _downloadFlist->needRestart > 0) {
        if (auto& popups = libs().UIPopupManager) {
            RefPtr<UpdateExitLayer> layer = UpdateExitLayer::create();
            popups->showPopupLayer(layer.get(), false, UIPopupManager::PopupType_System);
        }
        return;
    }
    _updaterFinished = true;
}

// ---- download and install ----

void UpdaterManager::checkUpdateZipFiles() {
    if (!_serverVersionInfo || !_localFlist || _serverVersionInfo->resversion <= _localFlist->res_version) {
        updaterFinished();
        return;
    }
    if (!_serverVersionInfo->hasResources) {
        updaterFinished();
        return;
    }
    // The list and both counters are set together, since downloadZip() indexes the list by
    // _downloadProgress up to _downloadCount.
    _filesToDownload = _serverVersionInfo->resources;
    _downloadCount = static_cast<int>(_filesToDownload.size());
    _downloadProgress = 0;
    if (_downloadCount > 0)
        downloadZip();
    else
        updaterFinished();
}

// The counter moves on before the download begins, so it is always one past the archive in hand.
// With three archives it reads 1 during the first and 3 during the last, which is how
// onZipDownloaded() knows that none is left.
void UpdaterManager::downloadZip() {
    // Files this instance already installed are passed over, so the chain goes on.
    while (_downloadProgress < _downloadCount) {
        const ResourceEntry entry = _filesToDownload[static_cast<size_t>(_downloadProgress++)];
        if (_downloadedFiles.count(entry.file)) continue;
        // Reset here and not in downloadZipByFileInfo(), which retries also call; resetting there
        // would let them go on without end.
        _downloadTries = 0;
        downloadZipByFileInfo(entry);
        return;
    }
    updaterFinished();
}

std::string UpdaterManager::getDownloadUrl(const std::string& file) const {
    return CommandManager::DOWNLOAD_URL() + ServerVersionInfo::encodeFileName(file);
}

// The list lies inside the save folder, so when start() wipes that folder the refusals are
// forgotten with it.
std::string UpdaterManager::refusedArchivesPath() const { return _saveRoot + RefusedArchives::FILE_NAME; }

void UpdaterManager::refuseArchive(const ResourceEntry& entry, const std::string& why) {
    Log::warn("[UpdaterManager] refused archive " + entry.file + ": " + why);
    _lastFailure = why;
    // Stored by name and digest together, the same pair that is looked up before a download.
    RefusedArchives(refusedArchivesPath()).add(entry.file, entry.md5);
}

void UpdaterManager::downloadZipByFileInfo(const ResourceEntry& entry) {
    if (_finalized || _downloadedFiles.count(entry.file)) return;
    if (RefusedArchives(refusedArchivesPath()).contains(entry.file, entry.md5)) {
        // Refused at an earlier try: fetching it again would bring the same bytes.
        Log::info("[UpdaterManager] archive " + entry.file + " was refused before; not fetched");
        _lastFailure = "refused before";
        updaterFinished();
        return;
    }
    if (!isNetworkAvailable()) {
        onZipFailed(entry, -1, "");
        return;
    }
    // Stored before the transfer starts: if the process ends during it, the next launch still
    // knows that an update is under way and retries a failed check.
    setUpdateStep(UPDATE_STEP_DOWNLOAD);
    // The archive is unpacked alone, into an empty folder.
    removeFolder(_tmpUnzipRoot);
    auto command = DownloadCommand::create();
    command->init(getDownloadUrl(entry.file), entry.md5, _tmpSaveRoot + entry.file,
                  [this, entry] { onZipDownloaded(entry); },
                  [this, entry](int code, const std::string& message) { onZipFailed(entry, code, message); }, this);
    command->setZip(_tmpUnzipRoot);
    command->setStallLimitMs(_stallLimitMs);
    // Hands over the idle time of earlier attempts, so that a retry does not start the stall limit
    // afresh.
    command->setIdleMs(_idleMs);
    _download = command;
    CommandManager::getInstance()->download(command);
}

// Runs once the archive has been fetched and unpacked; from here it is checked, copied and, if all
// goes well, followed by the next one.
void UpdaterManager::onZipDownloaded(const ResourceEntry& entry) {
    _download.reset();
    _idleMs = 0;
    std::string why;
    if (!_flistInApp) _flistInApp = VersionFile::readFullPath(_appFlistPath);
    const std::optional<VersionRecord> installed = VersionFile::readFullPath(_updFlistPath);
    // Only a failed check counts as a refusal. When the shipped record cannot be read the archive
    // was never judged, so it is dropped without being put on the refused list.
    const bool refused =
        _flistInApp &&
        !UpdateInstaller::checkUnpacked(_tmpUnzipRoot, *_flistInApp, installed ? &*installed : nullptr, &why);
    if (!_flistInApp || refused) {
        // A refused archive changes nothing; the step stays for a later launch.
        if (refused)
            refuseArchive(entry, why);
        else
            Log::warn("[UpdaterManager] the shipped version file is unreadable");
        removeFolder(_tmpUnzipRoot);
        std::error_code ec;
        fs::remove(_tmpSaveRoot + entry.file, ec);
        updaterFinished();
        return;
    }
    // Has to precede the copy: if the process ends while copying, start() finds step 2 and
    // finishes the job from the unpacked folder.
    setUpdateStep(UPDATE_STEP_COPY_UNZIP_CONTENT);
    if (!copyUnzipContentToSaveRoot()) {
        // Nothing was installed: no relaunch; the next launch copies again.
        _lastFailure = "copy failed";
        updaterFinished();
        return;
    }
    // Read only now, because the copy has just brought this archive's own version file into the
    // save folder.
    _downloadFlist = VersionFile::readFullPath(_downloadFlistPath);
    _downloadedFiles.insert(entry.file);
    // A relaunch takes effect at once, ahead of the remaining archives and of any restart request.
    if (_downloadFlist && _downloadFlist->needRelaunch > 0) {
        restartLauncher();
        return;
    }
    if (_downloadProgress >= _downloadCount)
        updaterFinished();
    else
        downloadZip();
}

void UpdaterManager::onZipFailed(const ResourceEntry& entry, int code, const std::string& message) {
    if (_finalized) return;
    _lastFailure = message;
    Log::info("[UpdaterManager] download of " + entry.file + " failed: " + std::to_string(code) + " " + message);
    // The idle time must be taken from the command before the pointer is released on the next
    // line.
    if (_download) _idleMs = _download->getIdleMs();
    _download.reset();
    // A wrong digest or a bad archive would not improve by trying again, so these two codes skip
    // the retries.
    if (code == FileDownloadManager::ERROR_MD5 || code == FileDownloadManager::ERROR_ARCHIVE) {
        refuseArchive(entry, message);
        updaterFinished();
        return;
    }
    // Either the command itself reports a stall, or the idle time summed over attempts has reached
    // the limit; 40 s in one try and 20 s in the next are enough for a limit of 60 s.
    if (code == FileDownloadManager::ERROR_STALLED || _idleMs >= _stallLimitMs) {
        // No progress for the whole stall limit: the game starts, the step stays.
        Log::warn("[UpdaterManager] the update made no progress for " + std::to_string(_idleMs) + " ms");
        updaterFinished();
        return;
    }
    // Allows three retries after the first attempt, counted for each archive separately.
    if (_updateStep == UPDATE_STEP_DOWNLOAD && isNetworkAvailable() && _downloadTries < MAX_RETRIES) {
        retryLater(_downloadTries++, kDownloadRetryKey, [this, entry] { downloadZipByFileInfo(entry); });
        return;
    }
    updaterFinished();
}

// The reply is worth 20 points and the archives share the other 80, each counted when its download
// starts. For the first of three this is 20 + 1 * 80 / 3 = 46; multiplying before dividing keeps
// the integer rounding to the last step.
int UpdaterManager::getDownloadProgress() const {
    int figure = _updateInfoRetrieved ? 20 : 0;
    if (_updaterFinished) return 100;
    if (_updateStep != UPDATE_STEP_FINISHED && _downloadCount > 0) figure += _downloadProgress * 80 / _downloadCount;
    return figure;
}

}  // namespace vex
