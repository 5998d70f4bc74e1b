#pragma once
// The hot update. At every launch start() settles the installed update in
// <writable>/.upd/ against the version record the app ships, completes an
// installation that was cut short, and shows the launch scene, whose entry
// asks the server for update information. Newer archives are downloaded one
// after another into .tmp/, unpacked into an emptied .tmp_unzip/, checked and
// copied over .upd/. Updates carry data only.
//
// Failures never stop the launch for good: while an installation is under
// way the check and each download are tried again at most MAX_RETRIES times,
// after pauses of 1, 2 and 4 s of game time; then the game starts with the
// step kept. The downloads of one update share one stall limit (the setting
// "update.stall_timeout_ms", 60 s): once they have gone that long without
// progress, counted across attempts, the update ends at once, step kept.
// An archive refused for its digest or its content is not fetched again: its
// file and digest are kept in .upd/refused.json (see RefusedArchives).
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene/Ref.h"
#include "updater/ServerVersionInfo.h"
#include "updater/VersionFile.h"

namespace vex {

class DownloadCommand;
class LaunchScene;

class UpdaterManager {
public:
    static constexpr const char* UPD_RELATIVEE_ROOT = ".upd/";
    static constexpr const char* TMP_RELATIVEE_ROOT = ".tmp/";
    static constexpr const char* TMP_UNZIP_RELATIVEE_ROOT = ".tmp_unzip/";
    static constexpr const char* RES_ROOT = "res/";
    static constexpr const char* SRC_ROOT = "src/";
    static constexpr const char* FLIST = VersionFile::FILE_NAME;
    static constexpr const char* DOWNLOAD_FLIST = VersionFile::DOWNLOAD_FILE_NAME;
    static constexpr const char* UPDATE_STEP_KEY = "SCRIPT_UPDATER_MANAGER_STEP";
    static constexpr int UPDATE_STEP_FINISHED = 0;
    static constexpr int UPDATE_STEP_DOWNLOAD = 1;
    static constexpr int UPDATE_STEP_COPY_UNZIP_CONTENT = 2;
    static constexpr int MAX_RETRIES = 3;
    static constexpr const char* STALL_TIMEOUT_SETTING = "update.stall_timeout_ms";
    static constexpr long DEFAULT_STALL_TIMEOUT_MS = 60000;

    UpdaterManager();
    ~UpdaterManager();
    UpdaterManager(const UpdaterManager&) = delete;
    UpdaterManager& operator=(const UpdaterManager&) = delete;

    // Start-up and relaunch.
    void start();
    bool copyUnzipContentToSaveRoot();
    void showLaunchScene();
    void restartLauncher();
    void resetScriptLoadedStatus();
    void clearCacheAndResetSearchPath();
    void cleanPackPreload();
    void finalized();

    // Update check.
    void retrieveUpdateInfoFromServer();
    void retrieveUpdateInfoSucceed(const std::string& text);
    void retrieveUpdateInfoFailed(int code, const std::string& message);
    bool isForceUpdate() const;
    std::string getDownloadUpdateAppUrl() const;
    void showUpdateAppLayer();
    bool isNetworkAvailable() const;
    void updaterFinished();
    bool hasUpdaterFinished() const { return _updateInfoRetrieved && _updaterFinished; }

    // Download and install.
    void checkUpdateZipFiles();
    void downloadZip();
    void downloadZipByFileInfo(const ResourceEntry& entry);
    std::string getDownloadUrl(const std::string& file) const;
    int getDownloadProgress() const;

    // The persisted step.
    void setUpdateStep(int step);
    int getUpdateStep() const { return _updateStep; }
    bool isInUpdateDownloadStep() const { return _updateStep == UPDATE_STEP_DOWNLOAD; }
    bool isInUpdateCopyUnzipContentStep() const { return _updateStep == UPDATE_STEP_COPY_UNZIP_CONTENT; }
    bool isInUpdating() const { return _updateStep != UPDATE_STEP_FINISHED; }

    // Paths (full, as text).
    static std::string getExternalSaveDir();
    std::string getSavePath(const std::string& rel) const { return _saveRoot + rel; }
    std::string getFullpathInUpd(const std::string& rel) const { return getSavePath(rel); }
    std::string getSrcFullpathInUpd(const std::string& name) const { return getFullpathInUpd(SRC_ROOT + name); }
    static std::string getFullpathInApp(const std::string& rel);
    static std::string getSrcFullpathInApp(const std::string& name) { return getFullpathInApp(SRC_ROOT + name); }

    LaunchScene* getLaunchScene() const { return _launchScene.get(); }
    const std::optional<ServerVersionInfo>& getServerVersionInfo() const { return _serverVersionInfo; }
    const std::vector<ResourceEntry>& getFilesToDownload() const { return _filesToDownload; }
    const std::set<std::string>& getDownloadedFiles() const { return _downloadedFiles; }
    const std::optional<VersionRecord>& getDownloadFlist() const { return _downloadFlist; }
    bool updateInfoRetrieved() const { return _updateInfoRetrieved; }
    // The last failure message of the check or a download, for diagnostics.
    const std::string& lastFailure() const { return _lastFailure; }

    // Copies of step 2 that failed in this process; after one, start() goes
    // to the launch scene instead of copying (and relaunching) again.
    static int failedCopiesInProcess();
    static void resetProcessCounters();

private:
    void onZipDownloaded(const ResourceEntry& entry);
    void onZipFailed(const ResourceEntry& entry, int code, const std::string& message);
    // Remembers an archive refused for good, so no later launch fetches it.
    void refuseArchive(const ResourceEntry& entry, const std::string& why);
    std::string refusedArchivesPath() const;
    // Runs fn after the pause of the given try (1, 2, 4 s), keyed for cancelling.
    void retryLater(int tries, const char* key, std::function<void()> fn);
    void finishCheck();

    RefPtr<LaunchScene> _launchScene;
    std::string _saveRoot;
    std::string _tmpSaveRoot;
    std::string _tmpUnzipRoot;
    std::string _downloadFlistPath;
    int _downloadProgress = 0;
    int _downloadCount = 0;
    std::vector<ResourceEntry> _filesToDownload;
    std::optional<ServerVersionInfo> _serverVersionInfo;
    int _updateStep = 0;
    std::set<std::string> _downloadedFiles;
    std::string _updFlistPath;
    std::string _appFlistPath;

    bool _updateInfoRetrieved = false;
    bool _updaterFinished = false;
    std::optional<VersionRecord> _flistInUpd;
    std::optional<VersionRecord> _flistInApp;
    std::optional<VersionRecord> _localFlist;
    std::optional<VersionRecord> _downloadFlist;

    int _checkTries = 0;
    int _downloadTries = 0;
    long _stallLimitMs = DEFAULT_STALL_TIMEOUT_MS;
    // Time the downloads have gone without progress, carried across attempts.
    long _idleMs = 0;
    std::shared_ptr<DownloadCommand> _download;
    bool _finalized = false;
    std::string _lastFailure;
};

}  // namespace vex
