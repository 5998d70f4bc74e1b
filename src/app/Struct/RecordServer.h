#pragma once
// What the player record asks of the game server: the profile upload and the
// server-corrected clock. The plain server sends nothing and answers the
// device clock.
#include <optional>
#include <string>

namespace vex {

// The profile as the record uploads it; the server side encodes it.
struct ProfileUpload {
    std::string userid;
    std::string name;
    int level = 1;
    int icon = 1;
    int star = 0;
    // Only when the own record has a social-network id.
    std::optional<std::string> facebookid;
};

class RecordServer {
public:
    virtual ~RecordServer() = default;
    virtual void uploadProfile(const ProfileUpload& profile) { (void)profile; }
    // Seconds of the server clock; the plain server answers the device clock.
    virtual double getServerTime() const;
    // Device clock minus server clock.
    virtual double getTimeDiff() const { return 0; }

    static RecordServer& plain();
};

}  // namespace vex
