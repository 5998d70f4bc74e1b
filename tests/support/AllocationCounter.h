#pragma once
// Counts heap blocks taken through the global operator new, which
// AllocationCounter.cpp replaces: add that file to a program's sources to
// count its allocations. Only threads that switched counting on are counted.
namespace vex::test {

class AllocationCounter {
public:
    // Counting on or off for the calling thread.
    static void countThisThread(bool on);
    // Blocks counted so far, on every counting thread.
    static long long count();
};

// Counts the calling thread's allocations while it lives.
class CountedScope {
public:
    CountedScope() : _start(AllocationCounter::count()) { AllocationCounter::countThisThread(true); }
    ~CountedScope() { AllocationCounter::countThisThread(false); }
    long long blocks() const { return AllocationCounter::count() - _start; }

private:
    long long _start;
};

}  // namespace vex::test
