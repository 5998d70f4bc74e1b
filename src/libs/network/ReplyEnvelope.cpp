/*
 * Turns a reply text into a ReplyEnvelope that starts out as a failure, so each early return needs
 * to add only a message. Optional fields of the wrong type keep their defaults.
 */
#include "engine/core/base/JsonReader.h"
#include "libs/network/ReplyEnvelope.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace vex {

ReplyEnvelope ReplyEnvelope::parse(const std::string& text) {
    ReplyEnvelope reply;
    const nlohmann::json json = vex::JsonReader::parse(text);
    if (!json.is_object()) {
        reply.errorMessage = "bad reply";
        return reply;
    }
    auto code = json.find("errorCode");
    // The range is checked before the narrowing cast: 3000000000 does not fit an int and reads as
    // a bad reply, as does 1.0, which JSON parsing keeps as a floating-point number.
    const bool wholeNumber = code != json.end() && code->is_number_integer() &&
                             code->get<long long>() >= std::numeric_limits<int>::min() &&
                             code->get<long long>() <= std::numeric_limits<int>::max();
    if (!wholeNumber) {
        reply.errorMessage = "bad reply: no error code";
        return reply;
    }
    reply.errorCode = static_cast<int>(code->get<long long>());
    auto message = json.find("errorMessage");
    if (message != json.end() && message->is_string()) reply.errorMessage = message->get<std::string>();
    auto response = json.find("response");
    if (response != json.end() && response->is_string()) reply.response = response->get<std::string>();
    auto idle = json.find("idleMs");
    // The int bound keeps the value within long even where long has 32 bits.
    if (idle != json.end() && idle->is_number_integer() && idle->get<long long>() > 0 &&
        idle->get<long long>() <= std::numeric_limits<int>::max())
        reply.idleMs = static_cast<long>(idle->get<long long>());
    return reply;
}

}  // namespace vex
