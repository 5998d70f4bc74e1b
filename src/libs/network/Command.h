#pragma once
// One POST to a server endpoint with one success and one failure callback.
// Made with create(), filled with init() and addParam(), handed to
// CommandManager::send().
//
// The form body encodes every key and value (application/x-www-form-urlencoded),
// so "&", "=", "+", "%" and blanks in a value reach the server intact. A value
// its sender has already percent-encoded goes in with addEncodedParam() and is
// sent as it is.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "libs/network/NetRequest.h"

namespace vex {

class Command : public NetRequest {
public:
    using SucceedHandler = std::function<void(const std::string& response)>;
    using FailedHandler = std::function<void(int errorCode, const std::string& errorMessage)>;

    static std::shared_ptr<Command> create();

    void init(SucceedHandler onSucceed, FailedHandler onFailed, std::string url, Sender sender = nullptr);

    // Texts, numbers, booleans; arrays and objects go as their JSON text.
    // A null value removes the key.
    void addParam(const std::string& key, const nlohmann::json& value);
    // A value already encoded by its sender; it is not encoded again.
    void addEncodedParam(const std::string& key, const std::string& encodedValue);
    // Replaces every parameter by the members of a JSON object.
    void setPostArgs(const nlohmann::json& args);
    void setIsPostJson(bool isJson);
    // An empty text is ignored.
    void addHeader(const std::string& header);
    const std::optional<std::vector<std::string>>& getHeaders() const { return _headers; }

    const std::string& getUrl() const { return _url; }
    Sender getSender() const override { return _sender; }
    bool isValid() const override { return _valid; }
    void invalidate() override { _valid = false; }

    void onSucceed(const std::string& response) const;
    void onFailed(int errorCode, const std::string& errorMessage) const;

    std::string getPostString() const;
    std::string getCommandJson() const;

    // How a value becomes text: texts unchanged, whole numbers without a
    // point, other numbers with up to 14 significant digits, true/false.
    static std::string valueText(const nlohmann::json& value);

private:
    struct Param {
        nlohmann::json value;
        bool encoded = false;
    };

    SucceedHandler _succeedHandler;
    FailedHandler _failedHandler;
    std::string _url;
    Sender _sender = nullptr;
    std::optional<std::map<std::string, Param>> _postArgs;
    bool _isPostJson = true;
    std::optional<std::vector<std::string>> _headers;
    bool _valid = true;
};

}  // namespace vex
