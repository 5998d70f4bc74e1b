/*
 * Collects the address, parameters, headers and callbacks of one request and turns them into the
 * JSON envelope that the transport receives. Parameters keep their JSON type until getPostString()
 * writes them, either as one JSON object, the default, or as a form body after
 * setIsPostJson(false). getCommandJson() wraps that body, and CommandManager later reports the
 * outcome through onSucceed() or onFailed().
 */
#include "libs/network/Command.h"

#include <cstdio>
#include <utility>

#include "platform/FormCodec.h"

namespace vex {

namespace {

// A value its sender encoded passes unchanged; a stray byte that would end the
// pair ("&", "=", a blank...) is still encoded so it cannot add a field.
std::string guardEncoded(const std::string& text) {
    // For example "a%20b&c" becomes "a%20b%26c": the existing escape is kept and the bare "&" is
    // encoded. Bytes outside ASCII are encoded one at a time.
    std::string out;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '%' || c == '+' || c == '*' || c == '-' || c == '.' || c == '_';
        out += keep ? std::string(1, ch) : FormCodec::encode(std::string_view(&ch, 1));
    }
    return out;
}

}  // namespace

std::shared_ptr<Command> Command::create() { return std::make_shared<Command>(); }

void Command::init(SucceedHandler onSucceed, FailedHandler onFailed, std::string url, Sender sender) {
    _succeedHandler = std::move(onSucceed);
    _failedHandler = std::move(onFailed);
    _url = std::move(url);
    _sender = sender;
}

void Command::addParam(const std::string& key, const nlohmann::json& value) {
    // The set exists from here on even if the value is null, so a JSON body is then "{}" and not
    // the empty text of a command that never had parameters.
    if (!_postArgs) _postArgs.emplace();
    if (value.is_null() || value.is_discarded()) {
        _postArgs->erase(key);
        return;
    }
    (*_postArgs)[key] = Param{value, false};
}

void Command::addEncodedParam(const std::string& key, const std::string& encodedValue) {
    if (!_postArgs) _postArgs.emplace();
    (*_postArgs)[key] = Param{encodedValue, true};
}

void Command::setPostArgs(const nlohmann::json& args) {
    // Earlier parameters are dropped before the type is checked, so an argument that is not an
    // object leaves an empty set.
    _postArgs.emplace();
    if (!args.is_object()) return;
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (!it.value().is_null()) (*_postArgs)[it.key()] = Param{it.value(), false};
    }
}

void Command::setIsPostJson(bool isJson) { _isPostJson = isJson; }

void Command::addHeader(const std::string& header) {
    if (header.empty()) return;
    if (!_headers) _headers.emplace();
    _headers->push_back(header);
}

void Command::onSucceed(const std::string& response) const {
    if (_succeedHandler) _succeedHandler(response);
}

void Command::onFailed(int errorCode, const std::string& errorMessage) const {
    if (_failedHandler) _failedHandler(errorCode, errorMessage);
}

std::string Command::valueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    // Unsigned comes first because is_number_integer() is true for unsigned values too, and one
    // above the signed range would not survive the conversion to long long.
    if (value.is_number_unsigned()) return std::to_string(value.get<unsigned long long>());
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number_float()) {
        char buffer[40];
        // 2.0 becomes "2" and 0.1 + 0.2 becomes "0.3".
        std::snprintf(buffer, sizeof buffer, "%.14g", value.get<double>());
        return buffer;
    }
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Command::getPostString() const {
    if (!_postArgs) return "";
    if (_isPostJson) {
        nlohmann::json body = nlohmann::json::object();
        for (const auto& [key, param] : *_postArgs) body[key] = param.value;
        // With the replace handler, invalid UTF-8 becomes a replacement character; the default
        // handler would throw.
        return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    std::string body;
    // The map is sorted, so pairs go out in key order and not in the order they were added.
    for (const auto& [key, param] : *_postArgs) {
        if (!body.empty()) body.push_back('&');
        body += FormCodec::encode(key);
        body.push_back('=');
        const std::string text = valueText(param.value);
        body += param.encoded ? guardEncoded(text) : FormCodec::encode(text);
    }
    return body;
}

std::string Command::getCommandJson() const {
    // The body goes in as a text, so a JSON body is escaped inside the envelope and not nested as
    // an object.
    nlohmann::json envelope = {{"url", _url}, {"post", getPostString()}};
    if (_headers) envelope["headers"] = *_headers;
    return envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vex
