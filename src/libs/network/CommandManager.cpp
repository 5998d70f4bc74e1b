/*
 * Sends commands and downloads through two replaceable transports and brings each reply back to
 * the command that asked. Requests in flight sit in a shared live set; reply callbacks hold it
 * weakly, so a late reply finds out that its manager is gone and calls nobody. A reply is parsed
 * into a ReplyEnvelope, which decides between success and failure, and a failed download may be
 * started again first. Invalidating a request silences its callbacks but does not stop the
 * transfer.
 */
#include "libs/network/CommandManager.h"

#include <utility>

#include "engine/core/base/Log.h"
#include "engine/files/ConfigFile.h"
#include "libs/network/ReplyEnvelope.h"
#include "platform/FileDownloadManager.h"
#include "platform/HttpManager.h"

namespace vex {

namespace {

std::unique_ptr<CommandManager>& globalManager() {
    static std::unique_ptr<CommandManager> manager;
    return manager;
}

// A prefix setting must be an http or https address; it always ends with "/".
std::string prefixSetting(const char* key, const std::string& fallback) {
    // An empty or unusable setting is replaced by the fallback before back() is called, so the
    // fallback itself must not be empty.
    std::string value = ConfigFile::instance().getString(key, fallback);
    if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
        Log::warn(std::string("[CommandManager] ignoring setting ") + key);
        value = fallback;
    }
    if (value.back() != '/') value.push_back('/');
    return value;
}

// Removes a request from the live set when the reply handling ends, even
// when a callback throws.
template <class Live>
class RemoveOnExit {
public:
    // Holds both pointers itself, so the erase still works when a callback finalizes the manager
    // and the manager lets go of the set.
    RemoveOnExit(std::shared_ptr<Live> live, std::shared_ptr<NetRequest> request)
        : _live(std::move(live)), _request(std::move(request)) {}
    ~RemoveOnExit() { _live->requests.erase(_request); }

private:
    std::shared_ptr<Live> _live;
    std::shared_ptr<NetRequest> _request;
};

}  // namespace

// These failures are reported at once, whatever number of retries is left.
bool CommandManager::isFinalDownloadFailure(int errorCode) {
    return errorCode == FileDownloadManager::ERROR_MD5 || errorCode == FileDownloadManager::ERROR_ARCHIVE ||
           errorCode == FileDownloadManager::ERROR_STALLED;
}

std::string CommandManager::SERVER_URL_PREFIX() {
    return ENABLE_TEST_MODE
               ? prefixSetting("server.test_service_prefix", "http://127.0.0.1:40080/quarlin/service/")
               : prefixSetting("server.service_prefix", "http://127.0.0.1:8642/quarlin/service/");
}

std::string CommandManager::DOWNLOAD_URL() {
    return ENABLE_TEST_MODE ? prefixSetting("server.test_download_prefix", "http://127.0.0.1:40080/quarlin/res/vex/")
                            : prefixSetting("server.download_prefix", "http://127.0.0.1:8642/quarlin/res/vex/");
}

// The prefix ends with "/", so the script name can be appended directly.
std::string CommandManager::DYNAMIC_UPDATE_URL() { return SERVER_URL_PREFIX() + "resource.php"; }

std::string CommandManager::REPORT_ERROR_URL() { return SERVER_URL_PREFIX() + "saverror.php"; }

CommandManager::CommandManager()
    : CommandManager(
          [](const std::string& envelope, ReplyCallback onReply) {
              HttpManager::getInstance().post(envelope, std::move(onReply));
          },
          [](const std::string& envelope, ReplyCallback onReply) {
              FileDownloadManager::getInstance().download(envelope, std::move(onReply));
          }) {}

// Takes any pair of transports; the default constructor passes the HTTP and file download
// managers. The owner pointer is how a reply reaches the manager, and finalized() clears it.
CommandManager::CommandManager(Transport post, Transport download)
    : _post(std::move(post)), _download(std::move(download)), _commands(std::make_shared<LiveSet>()) {
    _commands->owner = this;
}

CommandManager::~CommandManager() {
    if (!hasFinalized()) finalized();
}

// Creates the manager only when there is none. One that has been finalized is still returned and
// sends nothing; createInstance() is what replaces it.
CommandManager* CommandManager::getInstance() {
    if (!globalManager()) globalManager() = std::make_unique<CommandManager>();
    return globalManager().get();
}

CommandManager& CommandManager::createInstance() {
    // The old manager is finalized first, so its pending commands are invalid before the new one
    // exists.
    if (globalManager()) globalManager()->finalized();
    globalManager() = std::make_unique<CommandManager>();
    return *globalManager();
}

void CommandManager::send(const std::shared_ptr<Command>& command) {
    if (hasFinalized()) {
        Log::info("[CommandManager] has been finalized, send nothing");
        return;
    }
    if (!command) return;
    // Entered before posting, so the request is already in the set if the transport replies during
    // the call.
    _commands->requests.insert(command);
    std::weak_ptr<LiveSet> live = _commands;
    _post(command->getCommandJson(),
          [live, command](const std::string& reply) { handleCommandReply(live, command, reply); });
}

void CommandManager::handleCommandReply(const std::weak_ptr<LiveSet>& weakLive,
                                        const std::shared_ptr<Command>& command, const std::string& reply) {
    // The manager was finalized or replaced: every command it had is invalid.
    std::shared_ptr<LiveSet> live = weakLive.lock();
    if (!live || !live->owner) return;
    // Set up before the validity test, so an invalidated command leaves the set as well, without a
    // callback.
    RemoveOnExit<LiveSet> removal(live, command);
    if (!command->isValid()) return;
    const ReplyEnvelope envelope = ReplyEnvelope::parse(reply);
    if (envelope.succeeded()) {
        command->onSucceed(envelope.response);
    } else {
        command->onFailed(envelope.errorCode, envelope.errorMessage);
    }
}

void CommandManager::download(const std::shared_ptr<DownloadCommand>& command) {
    if (hasFinalized()) {
        Log::info("[CommandManager] has been finalized, download nothing");
        return;
    }
    if (!command) return;
    _commands->requests.insert(command);
    std::weak_ptr<LiveSet> weakLive = _commands;
    _download(command->getDownloadJson(), [weakLive, command](const std::string& reply) {
        std::shared_ptr<LiveSet> live = weakLive.lock();
        if (!live || !live->owner) return;
        // Goes through the owner, unlike a command's reply, because a failed download may have to
        // be started again by the manager.
        live->owner->handleDownloadReply(command, reply);
    });
}

void CommandManager::handleDownloadReply(const std::shared_ptr<DownloadCommand>& command, const std::string& reply) {
    std::shared_ptr<LiveSet> live = _commands;
    if (!command->isValid()) {
        live->requests.erase(command);
        return;
    }
    const ReplyEnvelope envelope = ReplyEnvelope::parse(reply);
    if (!envelope.succeeded()) {
        // The raw reply is passed on and parsed again there. Removal is left to that method too,
        // since a retried command has to stay in the set.
        onDownloadCommandFailed(command, reply);
        return;
    }
    RemoveOnExit<LiveSet> removal(live, command);
    command->onSucceed();
}

void CommandManager::onDownloadCommandFailed(const std::shared_ptr<DownloadCommand>& command,
                                             const std::string& reply) {
    if (!command) return;
    std::shared_ptr<LiveSet> live = _commands;
    if (!command->isValid() || !live) {
        if (live) live->requests.erase(command);
        return;
    }
    const ReplyEnvelope envelope = ReplyEnvelope::parse(reply);
    // Stored before the branch, so the value is in place for a retry as well as for onFailed().
    command->setIdleMs(envelope.idleMs);
    if (command->getRetryCount() > 0 && !isFinalDownloadFailure(envelope.errorCode)) {
        // The count is lowered before the new attempt, which is what ends the retries; once it is
        // 0 the failure goes to the command.
        command->minusRetryCount();
        download(command);
        return;
    }
    RemoveOnExit<LiveSet> removal(live, command);
    command->onFailed(envelope.errorCode, envelope.errorMessage);
}

void CommandManager::invalidateCommandBySender(Sender sender) {
    // Requests made without a sender carry null, so a null argument is refused; it would match all
    // of them.
    if (hasFinalized() || sender == nullptr) return;
    for (const auto& request : _commands->requests) {
        // Marks without erasing, which keeps the loop's iterators valid; the entry goes when its
        // reply arrives.
        if (request->getSender() == sender) request->invalidate();
    }
}

void CommandManager::finalized() {
    Log::info("CommandManager finallized");
    if (hasFinalized()) return;
    for (const auto& request : _commands->requests) request->invalidate();
    // A reply being handled may still hold the set, so dropping our pointer is not enough: the
    // cleared owner tells such a holder that the manager is finished. Requests are marked first,
    // while the set can still be reached.
    _commands->owner = nullptr;
    _commands.reset();
}

// Takes the request out of the set but leaves it valid, so its reply still reaches its callbacks,
// while invalidateCommandBySender() no longer finds it.
void CommandManager::removeCommand(const std::shared_ptr<NetRequest>& command) {
    if (hasFinalized()) return;
    _commands->requests.erase(command);
}

}  // namespace vex
