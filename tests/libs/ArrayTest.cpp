/*
 * Checks a list whose positions count from 1, whose slots may hold nil, and whose stored form is a
 * pair of count and items. Two helpers build a list by pushing and read it back by position, so
 * many tests can compare plain vectors. Out-of-range, empty and malformed input is tested beside
 * normal use, mostly by checking that the list stays as it was. The later tests cover the loose
 * matching of objects and the actions that the same class keeps apart from its elements.
 */
#include "app/define/Array.h"

#include <gtest/gtest.h>

#include <string>

namespace vex {
namespace {

using json = nlohmann::json;
using StrArray = Array<std::string>;

StrArray makeList(std::initializer_list<std::string> items) {
    StrArray list;
    for (const auto& item : items) list.pushLast(item);
    return list;
}

// Reads through getAtFromFront up to the count, so a nil slot shows up as "<nil>" instead of being
// skipped.
std::vector<std::string> front(const StrArray& list) {
    std::vector<std::string> out;
    for (int i = 1; i <= list.getObjCounts(); ++i) out.push_back(list.getAtFromFront(i).value_or("<nil>"));
    return out;
}

TEST(ArrayTest, NewListIsEmptyAndStoresCountZero) {
    StrArray list;
    EXPECT_EQ(list.getObjCounts(), 0);
    EXPECT_FALSE(list.getFirst());
    EXPECT_FALSE(list.getLast());
    EXPECT_EQ(json(list), json::parse(R"([0, []])"));
}

TEST(ArrayTest, PositionsFromBothEnds) {
    StrArray list = makeList({"a", "b", "c"});
    EXPECT_EQ(front(list), (std::vector<std::string>{"a", "b", "c"}));
    // Positions from behind also start at 1: in a list of three, 1 is the last item and 3 is the
    // first.
    EXPECT_EQ(list.getAtFromBehind(1), "c");
    EXPECT_EQ(list.getAtFromBehind(3), "a");
    EXPECT_EQ(json(list), json::parse(R"([3, ["a", "b", "c"]])"));
    // Outside 1..count reads nothing.
    EXPECT_FALSE(list.getAtFromFront(0));
    EXPECT_FALSE(list.getAtFromFront(4));
    EXPECT_FALSE(list.getAtFromBehind(-1));

    list.setAtFromBehind(1, "z");
    EXPECT_EQ(list.getLast(), "z");
}

TEST(ArrayTest, PushFirstThenPopFirst) {
    StrArray list;
    list.pushFirst("a");
    list.pushFirst("b");
    EXPECT_EQ(front(list), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(list.popFirst(), "b");
    EXPECT_EQ(list.popFirst(), "a");
    EXPECT_EQ(list.getObjCounts(), 0);
}

TEST(ArrayTest, PopFromEmptyGivesNothingAndLogs) {
    LogCapture log;
    StrArray list;
    EXPECT_FALSE(list.popFirst());
    EXPECT_FALSE(list.popLast());
    EXPECT_EQ(list.getObjCounts(), 0);
    EXPECT_TRUE(log.contains("popFirst on an empty list"));
    EXPECT_TRUE(log.contains("popLast on an empty list"));
    // Still usable afterwards.
    list.pushLast("x");
    EXPECT_EQ(list.popLast(), "x");
}

TEST(ArrayTest, RemoveNilClosesGaps) {
    StrArray list = makeList({"a", "b", "c", "d", "e"});
    list.setAtFromFront(2, std::nullopt);
    list.setAtFromFront(4, std::nullopt);
    // Writing nil leaves a gap and keeps the count at 5. Only removeNil shifts the rest down,
    // which moves "c" from position 3 to 2 and "e" from 5 to 3.
    EXPECT_EQ(json(list), json::parse(R"([5, ["a", null, "c", null, "e"]])"));
    list.removeNil();
    EXPECT_EQ(front(list), (std::vector<std::string>{"a", "c", "e"}));
    EXPECT_EQ(list.getObjCounts(), 3);
}

TEST(ArrayTest, WriteOutsideRangeChangesNothing) {
    StrArray list = makeList({"a"});
    list.setAtFromFront(5, "x");
    // Position 0 is out of range from this end too, since the last item is 1.
    list.setAtFromBehind(0, "x");
    EXPECT_EQ(front(list), (std::vector<std::string>{"a"}));
}

TEST(ArrayTest, InitWithInfoCopiesAndClampsTheCount) {
    Array<int> list;
    // Old items are filled in first to show that initWithInfo replaces them. Appending would give
    // a count of 400, and keeping the old ones would leave -199 at position 200 instead of 199.
    for (int i = 0; i < 200; ++i) list.pushLast(-i);
    std::vector<int> stored(200);
    for (int i = 0; i < 200; ++i) stored[static_cast<size_t>(i)] = i;
    list.initWithInfo(stored, 200);
    EXPECT_EQ(list.getObjCounts(), 200);
    EXPECT_EQ(list.getAtFromFront(200), 199);
    EXPECT_EQ(list.getData().first, 200);

    // The list is a copy: changing one side leaves the other.
    list.setAtFromFront(1, 77);
    EXPECT_EQ(stored[0], 0);

    // A count larger than the list is cut to the items present.
    Array<int> longer;
    longer.initWithInfo(std::vector<int>{1, 2, 3}, 10);
    EXPECT_EQ(longer.getObjCounts(), 3);
    EXPECT_EQ(longer.getLast(), 3);

    // A smaller count takes the first n.
    Array<int> shorter;
    shorter.initWithInfo(std::vector<int>{1, 2, 3}, 2);
    EXPECT_EQ(shorter.getObjCounts(), 2);

    // Zero changes nothing.
    list.initWithInfo(std::vector<int>{}, 0);
    EXPECT_EQ(list.getObjCounts(), 200);
}

TEST(ArrayTest, StoredFormRoundTripsAndRejectsBadInput) {
    Array<int> list;
    list.pushLast(5);
    list.pushLast(6);
    Array<int> back = json(list).get<Array<int>>();
    EXPECT_EQ(json(back), json::parse("[2, [5, 6]]"));

    // The count is the one expected after the load. The target starts with nine items, so 9 means
    // that it was left alone.
    struct Case {
        const char* stored;
        bool ok;
        int count;
    };
    const Case cases[] = {
        {R"([2, [5, 6]])", true, 2},
        {R"({"num": 2, "data": [5, 6]})", true, 2},
        {R"([3, [5, null, 6]])", true, 3},
        {R"([4, [5, 6]])", true, 2},      // count cut to the items present
        {R"([0, {}])", true, 9},          // empty stored list keeps what was there
        {R"([1, {}])", true, 0},          // empty object reads as an empty list
        {R"([2, "x"])", false, 9},
        {R"(["2", [1, 2]])", false, 9},
        {R"([-1, [1]])", false, 9},
        {R"([2, [1, "b"]])", false, 9},
        {R"([1])", false, 9},
        {R"(null)", false, 9},
    };
    for (const auto& c : cases) {
        Array<int> target;
        // Nine items beforehand make a partial load visible. For [2, [1, "b"]] the first item is a
        // valid int, yet the count must stay 9, so a bad item later in the data may not leave a
        // half-read list behind.
        for (int i = 0; i < 9; ++i) target.pushLast(i);
        EXPECT_EQ(target.fromJson(json::parse(c.stored)), c.ok) << c.stored;
        EXPECT_EQ(target.getObjCounts(), c.count) << c.stored;
    }
    // fromJson reports bad input by returning false, while the conversion through get has no such
    // result and throws.
    EXPECT_THROW(json::parse(R"([2, "x"])").get<Array<int>>(), std::invalid_argument);
}

// The order of arguments matters: what the first object holds must be in the second, which may
// hold more. The rule also applies to nested objects, so {"b": 1} matches {"b": 1, "c": 2}.
TEST(ArrayTest, ObjectEqualIsSubsetForObjects) {
    json small = json::parse(R"({"x": 1, "y": 2})");
    json big = json::parse(R"({"x": 1, "y": 2, "z": 3})");
    EXPECT_TRUE(ObjectEqual(small, big));
    EXPECT_FALSE(ObjectEqual(big, small));
    EXPECT_TRUE(ObjectEqual(json::parse(R"({"a": {"b": 1}})"), json::parse(R"({"a": {"b": 1, "c": 2}})")));

    Array<json> list;
    list.pushLast(big);
    list.pushLast(json(7));
    // The item sought takes the smaller side, so {x, y} finds the stored {x, y, z}.
    EXPECT_TRUE(list.isObjExist(small));
    EXPECT_FALSE(list.isObjExist(json(8)));
    // Removal uses the same loose match: it takes out the larger object and leaves 7 as the first
    // item.
    list.removeFromFront(small);
    EXPECT_EQ(list.getObjCounts(), 1);
    EXPECT_EQ(list.getFirst(), json(7));
}

TEST(ArrayTest, ActionListIsSeparateFromTheElements) {
    Array<int> list;
    list.pushLast(1);
    list.addObject(10);
    list.addObject(11);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.getObjCounts(), 1);
    // Empty clears the elements only; the two entries made with addObject remain.
    list.Empty();
    EXPECT_EQ(list.getObjCounts(), 0);
    EXPECT_EQ(list.count(), 2);
}

TEST(ArrayTest, ActionsRunInSequenceOrTogether) {
    Array<RefPtr<FiniteTimeAction>> actions;
    actions.addObject(DelayTime::create(0.5f));
    actions.addObject(MoveBy::create(0.25f, Vec2(10, 0)));
    EXPECT_EQ(actions.count(), 2);
    // A sequence adds the durations, 0.5 + 0.25 = 0.75, while a spawn lasts as long as its longest
    // action, 0.5.
    EXPECT_FLOAT_EQ(actions.getActionSequence()->getDuration(), 0.75f);
    EXPECT_FLOAT_EQ(actions.getActionSpawn()->getDuration(), 0.5f);
}

}  // namespace
}  // namespace vex
