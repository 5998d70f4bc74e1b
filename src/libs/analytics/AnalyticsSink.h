#pragma once
// The app's native analytics class: static calls by class path, method name,
// type signature and arguments. Only Android has one; elsewhere none is
// installed and events are dropped. Tests install a recording sink.
#include <string>
#include <vector>

namespace vex {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // String arguments as text; setPlayerLevel passes its integer as decimal text.
    virtual void call(const std::string& classPath, const std::string& method, const std::string& signature,
                      const std::vector<std::string>& args) = 0;
};

// Keeps every call; for tests.
class RecordingAnalyticsSink : public AnalyticsSink {
public:
    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        std::vector<std::string> args;
    };
    void call(const std::string& classPath, const std::string& method, const std::string& signature,
              const std::vector<std::string>& args) override {
        calls.push_back({classPath, method, signature, args});
    }
    std::vector<Call> calls;
};

}  // namespace vex
