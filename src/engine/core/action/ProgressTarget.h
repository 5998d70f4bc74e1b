#pragma once
// What ProgressTo and ProgressFromTo drive: a node showing a percentage.

namespace vex {

class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    virtual void setPercentage(float percentage) = 0;  // 0..100
    virtual float getPercentage() const = 0;
};

}  // namespace vex
