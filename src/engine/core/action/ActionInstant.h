#pragma once
// Instant actions: they happen on their first step.
#include <functional>

#include "engine/core/action/Action.h"

namespace vex {

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    RefPtr<Action> clone() const override;

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    RefPtr<Action> clone() const override;

protected:
    void execute() override;
};

// Calls a function; exceptions go to the error handler.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(const std::function<void()>& function);
    RefPtr<Action> clone() const override;

protected:
    explicit CallFunc(const std::function<void()>& function) : _function(function) {}
    void execute() override;
    std::function<void()> _function;
};

// Removes the target from its parent.
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    RefPtr<Action> clone() const override;

protected:
    explicit RemoveSelf(bool cleanup) : _cleanup(cleanup) {}
    void execute() override;
    bool _cleanup;
};

}  // namespace vex
