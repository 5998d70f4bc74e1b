// The reply envelope of the native managers and the form codec: a reply that
// is not a JSON object reads as the bad-reply failure; form encoding of any
// text decodes back to it, also as one pair of a body.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "libs/network/ReplyEnvelope.h"
#include "platform/FormCodec.h"

using vex::FormCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const vex::ReplyEnvelope envelope = vex::ReplyEnvelope::parse(text);
    FUZZ_CHECK(envelope.succeeded() == (envelope.errorCode == 0), "success is code 0");
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) FUZZ_CHECK(envelope.errorCode == vex::ReplyEnvelope::BAD_REPLY, "a non-object is a bad reply");

    (void)FormCodec::parse(text);  // any body splits without harm
    const size_t half = size / 2;
    const std::string key = text.substr(0, half), value = text.substr(half);
    FUZZ_CHECK(FormCodec::decode(FormCodec::encode(text)) == text, "decode undoes encode");
    const auto pairs = FormCodec::parse(FormCodec::encode(key) + "=" + FormCodec::encode(value));
    if (size > 0) FUZZ_CHECK(pairs.size() == 1 && pairs[0].first == key && pairs[0].second == value, "one pair survives a body");
    return 0;
}
