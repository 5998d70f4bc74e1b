// The save file's whole load path from its bytes: digest, cipher, base64,
// JSON and the record's fields. The first byte picks the form of the rest:
// even, the file's raw bytes; odd, a JSON text the target seals with the
// game's own key, so the record's reader is reached.
// - A file that is refused is kept aside byte for byte.
// - A file that is taken loads, saves and loads again to the same record.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "app/GameManager/DataManager.h"
#include "app/Struct/StructUserData.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/files/ConfigFile.h"
#include "engine/files/FileUtils.h"

namespace {

using namespace vex;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh record read from the folder's save file, as the start-up does it.
nlohmann::json loadRecord() {
    installUserData();
    installDataManager();
    dataManager().loadData();
    return UserData().getDataToSave();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setLevel(LogLevel::Off);
    ConfigFile::instance().clear();
    DeviceClock::getInstance().setFollowsRealClock(false);
    DeviceClock::getInstance().setTime(1700000000.0);
    Random::getInstance().seed(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string folder = fuzzsupport::emptyScratch().string() + "/";
    FileUtils::getInstance().setWritablePath(folder);
    const std::string path = folder + DataManager::fileName;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool sealed = (data[0] & 1) != 0;
    installDataManager();
    const std::string bytes = sealed ? dataManager().encrypt(rest) : rest;
    writeAll(path, bytes);

    const nlohmann::json first = loadRecord();
    const std::string bad = folder + DataManager::badFileName;
    if (std::filesystem::exists(bad)) {
        FUZZ_CHECK(readAll(bad) == bytes, "a refused save file is kept aside as it was");
        return 0;
    }
    if (bytes.empty()) return 0;  // an empty file starts a new player
    FUZZ_CHECK(dataManager().saveData(), "a loaded record can be saved");
    const nlohmann::json second = loadRecord();
    FUZZ_CHECK(!std::filesystem::exists(bad), "a file the game wrote is taken");
    FUZZ_CHECK(first == second, "a loaded record saves and loads to itself");
    return 0;
}
