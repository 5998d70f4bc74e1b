#pragma once
// Hands commands to the native HTTP manager and download commands to the
// native download manager, keeps each alive until its one reply, turns the
// reply into exactly one callback, retries failed downloads (not those that a
// repeat cannot mend: a refused digest or archive, or a stall), and cancels the
// pending requests of one sender, or all of them when finalized.
//
// Replies run on the game's thread when the frame loop calls
// PlatformLoop::pump(). A reply that comes after its command was invalidated,
// or after the manager was finalized or replaced, runs no callback.
#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "libs/network/Command.h"
#include "libs/network/DownloadCommand.h"
#include "libs/network/NetRequest.h"

namespace vex {

class CommandManager {
public:
    static constexpr bool ENABLE_TEST_MODE = false;
    static constexpr const char* URL_KEY = "url";
    static constexpr const char* POST_KEY = "post";

    // Prefixes from the settings "server.service_prefix" and
    // "server.download_prefix" (test mode: "server.test_service_prefix",
    // "server.test_download_prefix"); each ends with "/".
    static std::string SERVER_URL_PREFIX();
    static std::string DOWNLOAD_URL();
    static std::string DYNAMIC_UPDATE_URL();
    static std::string REPORT_ERROR_URL();

    using ReplyCallback = std::function<void(const std::string& replyEnvelope)>;
    using Transport = std::function<void(const std::string& envelope, ReplyCallback onReply)>;

    // Uses the native HttpManager and FileDownloadManager.
    CommandManager();
    // Other transports, for tests.
    CommandManager(Transport post, Transport download);
    ~CommandManager();
    CommandManager(const CommandManager&) = delete;
    CommandManager& operator=(const CommandManager&) = delete;

    // The global manager; made on first use.
    static CommandManager* getInstance();
    // Finalizes the global manager, if any, and makes a new one (library start-up).
    static CommandManager& createInstance();

    void send(const std::shared_ptr<Command>& command);
    void download(const std::shared_ptr<DownloadCommand>& command);
    void invalidateCommandBySender(Sender sender);
    void finalized();
    bool hasFinalized() const { return _commands == nullptr; }
    void removeCommand(const std::shared_ptr<NetRequest>& command);
    void onDownloadCommandFailed(const std::shared_ptr<DownloadCommand>& command, const std::string& reply);
    // A digest that differs, a refused archive or a stalled transfer: not repeated.
    static bool isFinalDownloadFailure(int errorCode);

    // Live commands and download commands.
    std::size_t liveCount() const { return _commands ? _commands->requests.size() : 0; }

private:
    // Shared with the reply callbacks, which hold it weakly; `owner` is
    // cleared when the manager is finalized, so a late reply finds no manager.
    struct LiveSet {
        std::set<std::shared_ptr<NetRequest>> requests;
        CommandManager* owner = nullptr;
    };

    static void handleCommandReply(const std::weak_ptr<LiveSet>& live, const std::shared_ptr<Command>& command,
                                   const std::string& reply);
    void handleDownloadReply(const std::shared_ptr<DownloadCommand>& command, const std::string& reply);

    Transport _post;
    Transport _download;
    std::shared_ptr<LiveSet> _commands;
};

}  // namespace vex
