#pragma once
// What CommandManager needs of every request it keeps alive: the sender that
// groups requests for cancellation, and a validity flag that, once cleared,
// makes the reply run no callback.
namespace vex {

// Identity of a requester; compared by address only, never dereferenced.
using Sender = const void*;

class NetRequest {
public:
    virtual ~NetRequest() = default;
    virtual Sender getSender() const = 0;
    virtual bool isValid() const = 0;
    // Final: a request cannot be made valid again.
    virtual void invalidate() = 0;
};

}  // namespace vex
