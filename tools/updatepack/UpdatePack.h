#pragma once
// Builds an update archive from a folder that holds res/ and src/ as the
// game's data tree does: the archive gets the folder's files and its own
// src/flist_download, and the output folder's updates.json lists it for the
// local game server (gameserver --res-dir).
#include <string>

namespace vex {

struct UpdatePackOptions {
    std::string sourceDir;
    std::string outDir;
    long long core = 1;
    long long cppVersion = 1;
    long long resVersion = -1;
    bool needRelaunch = false;
    bool needRestart = false;
    std::string fileName;  // empty: res_<resVersion>.zip
};

class UpdatePack {
public:
    // The archive's file name, or "" with a reason in *why.
    static std::string build(const UpdatePackOptions& options, std::string* why);
    // The flist_download of an archive: the versions, the flags and the data
    // modules to drop ("flist", "main", then each .json under src/ by name).
    static std::string makeVersionRecord(const UpdatePackOptions& options, const std::string& sourceDir);
};

}  // namespace vex
