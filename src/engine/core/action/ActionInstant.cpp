/*
 * Carries out single-step effects on a node or through a function. Each class fills in execute,
 * which ActionInstant::update calls once per start, and clone builds a fresh action with the same
 * settings.
 */
#include "engine/core/action/ActionInstant.h"

#include "engine/core/base/ErrorHandler.h"
#include "engine/core/scene/Node.h"

namespace vex {

RefPtr<Show> Show::create() { return RefPtr<Show>(new Show()); }
RefPtr<Action> Show::clone() const { return create(); }
void Show::execute() {
    if (_target) _target->setVisible(true);
}

RefPtr<Hide> Hide::create() { return RefPtr<Hide>(new Hide()); }
RefPtr<Action> Hide::clone() const { return create(); }
void Hide::execute() {
    if (_target) _target->setVisible(false);
}

RefPtr<CallFunc> CallFunc::create(const std::function<void()>& function) {
    return RefPtr<CallFunc>(new CallFunc(function));
}
RefPtr<Action> CallFunc::clone() const { return create(_function); }
void CallFunc::execute() {
    if (!_function) return;
    // A copy, so the function may drop the action that holds it.
    std::function<void()> function = _function;
    // An exception that got out here would leave the enclosing step half done, for example a
    // sequence that has yet to stop this child and move on.
    try {
        function();
    } catch (...) {
        ErrorHandler::reportCurrentException();
    }
}

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) { return RefPtr<RemoveSelf>(new RemoveSelf(cleanup)); }
RefPtr<Action> RemoveSelf::clone() const { return create(_cleanup); }
void RemoveSelf::execute() {
    if (_target) _target->removeFromParent(_cleanup);
}

}  // namespace vex
