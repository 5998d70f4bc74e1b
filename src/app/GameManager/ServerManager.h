#pragma once
// The server's clock: asks "p.php" for it and keeps the offset between the
// device clock and the server clock. The same reply carries the
// unlimited-energy offer window, the friend cap and the tournament week.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vex {

class ServerManager : public std::enable_shared_from_this<ServerManager> {
public:
    using Done = std::function<void()>;
    // A form value; an encoded one is sent as it stands.
    struct FormValue {
        FormValue() = default;
        FormValue(const std::string& value, bool isEncoded = false) : text(value), encoded(isEncoded) {}
        FormValue(const char* value) : text(value) {}
        std::string text;
        bool encoded = false;
    };
    using Fields = std::map<std::string, FormValue>;
    using Reply = std::function<void(const std::string& response)>;
    using Failure = std::function<void(int code, const std::string& message)>;
    // Sends one form post with one success and one failure callback.
    using Poster = std::function<void(const std::string& url, const Fields& fields, Reply onReply, Failure onFail)>;

    ServerManager();

    static std::string getTimeURL();
    static std::string getAdventureTimeURL();
    static std::string getThanksGivingURL();

    // Replaces how form posts are sent (tests); an empty poster restores the command manager.
    static void setPoster(Poster poster);
    // Sends a form post as a Command through the command manager, or through the poster set.
    static void post(const std::string& url, const Fields& fields, Reply onReply, Failure onFail);

    // A reply that arrives after this manager was replaced does nothing.
    void askForTime(Done onSuccess = nullptr, Done onFailure = nullptr);
    // Device clock minus the offset.
    double getServerTime() const;
    double getTimeDiff() const { return _timeDiff; }
    // raw: the last server time; else the device clock, or -1 while it is behind the server time.
    long long getTime(bool raw = false) const;
    bool needShowUnlimit() const { return _interval > 0 && _isOpen; }
    long long getInterval() const { return _interval; }
    int getFriendSize() const { return _friendSize - _tmpFriendSize; }
    void incTmpFriendSize() { ++_tmpFriendSize; }
    void decTmpFriendSize() { --_tmpFriendSize; }

    static std::string convertCommonStringToUrlString(const std::string& text);

    void getAdventureTime(Done onDone, Done onFailure = nullptr);
    bool isInDiscount() const { return false; }
    bool checkDiscountEnable() const { return false; }
    void askForThanksGiving() {}
    void checkDiscount() {}
    void getExtraPoster() {}
    void askForRate() {}

    // Applies a reply of the time request sent at device time t0; false when
    // the reply is not usable (not an object, or no "currenttime" from 0 to 1e12 seconds).
    bool handleTimeReply(const std::string& response, long long t0);

private:
    long long _serverTime = -1;
    double _timeDiff = 0;
    bool _isOpen = false;
    long long _interval = 10000000;
    int _friendSize = 100;
    int _tmpFriendSize = 0;
};

// The one instance (made on first use when start-up has not made it).
ServerManager& serverManager();
void installServerManager();

}  // namespace vex
