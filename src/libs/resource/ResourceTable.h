#pragma once
// The form of the app-wide resource table and of every resource list.
#include <map>
#include <string>

#include "libs/util/ReadonlyTable.h"

namespace vex {

// Resource kinds.
struct ResourceType {
    static constexpr int IMAGE = 0;
    static constexpr int PLIST = 1;
    static constexpr int AUDIO = 2;
    static constexpr int SPINE = 3;
};

struct ImageEntry {
    std::string id;          // file path, or frame name inside a sheet
    bool isInPlist = false;
    std::string plistId;     // the sheet of a frame; "" for a standalone image
};

struct PlistEntry {
    std::string id;       // the sheet file
    std::string imageId;  // a standalone images entry
};

struct AudioEntry {
    std::string id;
    bool isMusic = false;
};

struct SpineEntry {
    std::string id;
};

struct ResourceTable {
    std::string root;
    std::map<std::string, ImageEntry> images;
    std::map<std::string, PlistEntry> plists;
    std::map<std::string, AudioEntry> audios;
    std::map<std::string, SpineEntry> spines;

    void addImage(const std::string& id) { images[id] = ImageEntry{id, false, ""}; }
    void addFrame(const std::string& id, const std::string& plistId) { images[id] = ImageEntry{id, true, plistId}; }
    void addPlist(const std::string& id, const std::string& imageId) { plists[id] = PlistEntry{id, imageId}; }
    void addAudio(const std::string& id, bool isMusic) { audios[id] = AudioEntry{id, isMusic}; }
    void addSpine(const std::string& id) { spines[id] = SpineEntry{id}; }
    size_t size() const { return images.size() + plists.size() + audios.size() + spines.size(); }
};

}  // namespace vex
