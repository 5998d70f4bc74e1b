/*
 * Hands the decoding to FormCodec and moves its pairs into a map, where emplace ignores a key
 * already present.
 */
#include "FormBody.h"

#include "platform/FormCodec.h"

namespace vex {

std::string FormBody::decode(std::string_view text) { return FormCodec::decode(text); }

std::map<std::string, std::string> FormBody::parse(std::string_view body) {
    std::map<std::string, std::string> out;
    for (auto& [key, value] : FormCodec::parse(body)) out.emplace(std::move(key), std::move(value));
    return out;
}

}  // namespace vex
