#include "platform/Uuid.h"

#include "platform/Digest.h"

#include <uuid/uuid.h>

#include <cstdio>
#include <vector>

namespace vex {
namespace {

std::string format(const unsigned char b[16]) {
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12],
                  b[13], b[14], b[15]);
    return text;
}

}  // namespace

std::string uuidRandom() {
    uuid_t id;
    uuid_generate_random(id);
    char text[37];
    uuid_unparse_lower(id, text);
    return text;
}

std::string uuidFromHardwareAddress(const std::string& address, int64_t unixMillis, uint16_t clockSeq) {
    unsigned char node[6] = {};
    size_t index = 0;
    size_t start = 0;
    while (start <= address.size()) {
        size_t end = address.find(':', start);
        if (end == std::string::npos) end = address.size();
        std::string part = address.substr(start, end - start);
        if (!part.empty()) {
            int value = 0;
            for (char c : part) {
                int d = hexDigitValue(c);
                if (d < 0) {
                    value = 0;
                    break;
                }
                value = (value * 16 + d) & 0xff;
            }
            node[index % 6] ^= static_cast<unsigned char>(value);
            ++index;
        }
        start = end + 1;
    }
    // 100-ns intervals since 1582-10-15.
    const uint64_t gregorianOffset = 0x01B21DD213814000ull;
    uint64_t t = gregorianOffset + static_cast<uint64_t>(unixMillis < 0 ? 0 : unixMillis) * 10000ull;
    unsigned char b[16];
    uint32_t timeLow = static_cast<uint32_t>(t & 0xffffffffull);
    uint16_t timeMid = static_cast<uint16_t>((t >> 32) & 0xffff);
    uint16_t timeHi = static_cast<uint16_t>(((t >> 48) & 0x0fff) | 0x1000);
    uint16_t seq = static_cast<uint16_t>((clockSeq & 0x3fff) | 0x8000);
    b[0] = timeLow >> 24;
    b[1] = (timeLow >> 16) & 0xff;
    b[2] = (timeLow >> 8) & 0xff;
    b[3] = timeLow & 0xff;
    b[4] = timeMid >> 8;
    b[5] = timeMid & 0xff;
    b[6] = timeHi >> 8;
    b[7] = timeHi & 0xff;
    b[8] = seq >> 8;
    b[9] = seq & 0xff;
    for (int i = 0; i < 6; ++i) b[10 + i] = node[i];
    return format(b);
}

}  // namespace vex
