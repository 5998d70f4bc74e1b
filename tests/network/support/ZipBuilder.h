/*
 * Builds a zip archive entry by entry through minizip, taking names and modes as given so that
 * tests can produce archives an unpacker must refuse. The archive is complete once close() or the
 * destructor has run, so the builder must be finished before the file is read.
 */
#pragma once
// Writes small zip archives for tests, including hostile ones (entries with
// "..", absolute names, links, devices).
#include <zip.h>

#include <string>

namespace vex::test {

class ZipBuilder {
public:
    explicit ZipBuilder(const std::string& path) : _zip(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {}
    ~ZipBuilder() { close(); }
    ZipBuilder(const ZipBuilder&) = delete;
    ZipBuilder& operator=(const ZipBuilder&) = delete;

    bool ok() const { return _zip != nullptr; }

    // `unixMode` 0 writes a plain entry without Unix attributes.
    ZipBuilder& add(const std::string& name, const std::string& data, unsigned long unixMode = 0) {
        if (!_zip) return *this;
        zip_fileinfo info{};
        int madeBy = 20;
        if (unixMode != 0) {
            // Unix modes sit in the upper 16 bits of the external attributes, and host number 3 in
            // the high byte of madeBy marks them as Unix.
            info.external_fa = unixMode << 16;
            madeBy = (3 << 8) | 20;
        }
        // Empty data, as for folder entries, is stored instead of deflated.
        const int level = data.empty() ? 0 : 6;
        if (zipOpenNewFileInZip4_64(_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    level ? Z_DEFLATED : 0, level, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                    Z_DEFAULT_STRATEGY, nullptr, 0, madeBy, 0, 0) == ZIP_OK) {
            zipWriteInFileInZip(_zip, data.data(), static_cast<unsigned>(data.size()));
            zipCloseFileInZip(_zip);
        }
        return *this;
    }

    void close() {
        if (_zip) zipClose(_zip, nullptr);
        // Clearing the handle makes a second close, such as the destructor's, do nothing.
        _zip = nullptr;
    }

private:
    zipFile _zip;
};

}  // namespace vex::test
