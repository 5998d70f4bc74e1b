/*
 * Two timed actions that differ in where they begin: ProgressTo reads the percentage its target
 * has at the start, ProgressFromTo is given it.
 */
#pragma once
// Percentage actions for nodes that implement ProgressTarget; on other
// nodes they do nothing.
#include "engine/core/action/Action.h"

namespace vex {

class ProgressTarget;

class ProgressTo : public ActionInterval {
public:
    static RefPtr<ProgressTo> create(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    ProgressTo(float duration, float percentage) : ActionInterval(duration), _to(percentage) {}
    float _to;
    // Overwritten at every start, so a repeated run begins at the current percentage.
    float _from = 0.f;
    ProgressTarget* _progress = nullptr;
};

class ProgressFromTo : public ActionInterval {
public:
    static RefPtr<ProgressFromTo> create(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), _from(from), _to(to) {}
    float _from, _to;
    // The target itself seen through its other base, not owned; used only while _target is set.
    ProgressTarget* _progress = nullptr;
};

}  // namespace vex
