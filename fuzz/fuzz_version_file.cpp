// The version file: an accepted record has three whole versions whose label,
// text and number agree, and names plain module entries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "updater/VersionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<vex::VersionRecord> record = vex::VersionFile::parse(text, &why);
    if (!record) {
        // The reason is tested only on a refusal; what it holds after an acceptance is left open.
        FUZZ_CHECK(!why.empty(), "a refusal says why");
        return 0;
    }
    const vex::VersionRecord& r = *record;
    // With core 1, cpp_version 2 and res_version 3 the label must be "v1.2.3".
    FUZZ_CHECK(r.label() == "v" + std::to_string(r.core) + "." + std::to_string(r.cpp_version) + "." +
                                std::to_string(r.res_version),
               "the label shows the three versions");
    // The same three numbers must give "1_2_3" here, in the same order and without the "v".
    FUZZ_CHECK(r.versionText() == std::to_string(r.core) + "_" + std::to_string(r.cpp_version) + "_" +
                                      std::to_string(r.res_version),
               "the report text joins the three versions");
    // A record without module entries passes, and an entry's value is not looked at.
    for (const auto& [key, value] : r.reset_entries) FUZZ_CHECK(!key.empty(), "module entries are keyed");
    // This call passes no place for the reason, so parsing without one is exercised as well.
    const std::optional<vex::VersionRecord> again = vex::VersionFile::parse(text);
    FUZZ_CHECK(again && again->versionNumber() == r.versionNumber(), "the same text reads the same");
    return 0;
}
