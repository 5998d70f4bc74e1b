/*
 * Keeps sprite frames by name, and beside that a record per sheet of raw pointers to the frames it
 * added. Both file loaders go through addSheet, which parses the plist, settles on a texture and
 * then fills the two maps. Lookups by name read the first map alone. Removing a sheet compares the
 * two maps, so the raw pointers serve for identity and are not followed.
 */
#include "engine/media/SpriteFrameCache.h"

#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/media/MediaFiles.h"
#include "engine/media/SheetFile.h"
#include "engine/media/TextureCache.h"

namespace vex {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture, std::string* why) {
    return addSheet(plist, texture, "", why);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile,
                                               std::string* why) {
    return addSheet(plist, nullptr, textureFile, why);
}

bool SpriteFrameCache::addSheet(const std::string& plist, Texture2D* texture, const std::string& textureFile,
                                std::string* why) {
    auto fail = [&](const std::string& reason) {
        Log::error(reason);
        if (why) *why = reason;
        return false;
    };
    std::string full = MediaFiles::fullPath(plist);
    if (full.empty()) return fail("sheet not found: " + plist);
    std::string xml;
    if (!MediaFiles::readText(full, xml)) return fail("cannot read sheet " + full);
    SheetFile sheet;
    std::string reason;
    if (!sheet.parse(xml, &reason)) return fail("bad sheet " + plist + ": " + reason);

    // A texture passed in wins over the file names. Without one, the image name comes from
    // textureFile, then the sheet, then the plist.
    RefPtr<Texture2D> tex(texture);
    if (!tex) {
        std::string image = textureFile;
        if (image.empty() && !sheet.textureFileName().empty()) {
            // The sheet's own name for its image stays inside the sheet's folder.
            if (!FileUtils::isSafeRelativePath(sheet.textureFileName()))
                return fail("sheet " + plist + " names an image outside its folder: " + sheet.textureFileName());
            image = MediaFiles::folderOf(plist) + sheet.textureFileName();
        }
        // "ui/hero.plist" becomes "ui/hero.png"; a name without a dot just gains the ending.
        if (image.empty()) {
            image = plist;
            size_t dot = image.rfind('.');
            if (dot != std::string::npos) image.resize(dot);
            image += ".png";
        }
        tex = TextureCache::getInstance().addImage(image, &reason);
        if (!tex) return fail("sheet " + plist + " has no image: " + reason);
    }

    // All failing returns lie above, so a failed load leaves both maps untouched. The entry is
    // made even for a sheet with no frames, which then counts as loaded.
    auto& names = _framesBySheet[plist];
    for (const SheetFrameRecord& r : sheet.frames()) {
        RefPtr<SpriteFrame> frame =
            SpriteFrame::create(tex.get(), Rect(r.x, r.y, r.width, r.height), r.rotated, Vec2(r.offsetX, r.offsetY),
                                Size(r.sourceWidth, r.sourceHeight));
        frame->setName(r.name);
        // The newest frame takes over a name already in use; an older sheet's record keeps its own
        // pointer.
        _frames[r.name] = frame;
        names[r.name] = frame.get();
    }
    return true;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const { return _framesBySheet.count(plist) != 0; }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = _framesBySheet.find(plist);
    if (it == _framesBySheet.end()) return;
    for (auto& [name, frame] : it->second) {
        auto f = _frames.find(name);
        // If sheets A and B both added "run" and B came last, removing A finds B's frame here and
        // leaves it.
        if (f != _frames.end() && f->second.get() == frame) _frames.erase(f);
    }
    _framesBySheet.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // A frame that already has a name keeps it, so its key here can differ from getName().
    if (frame->getName().empty()) frame->setName(name);
    _frames[name] = frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    // The pointer is borrowed: a caller that needs the frame after its removal must hold its own
    // reference.
    return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _framesBySheet.clear();
}

}  // namespace vex
