#pragma once
// Reads a reply envelope of the native managers. A reply that is not a JSON
// object, or whose "errorCode" is missing or not a whole number, reads as a
// failure with code -1 and a short message.
#include <string>

namespace vex {

class ReplyEnvelope {
public:
    static constexpr int BAD_REPLY = -1;

    static ReplyEnvelope parse(const std::string& text);

    bool succeeded() const { return errorCode == 0; }

    int errorCode = BAD_REPLY;
    std::string errorMessage;
    std::string response;
    // Of a download: its time without progress when it ended (0 when absent).
    long idleMs = 0;
};

}  // namespace vex
