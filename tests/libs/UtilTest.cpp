/*
 * Exercises the small helpers under libs/util: a name-to-number table that refuses writes, a
 * doubly linked list, and the path, number, distance and dump functions of Util. The tests need no
 * engine setup and share no state. Much of the weight is on edge cases, such as emptied lists,
 * foreign nodes, halves in rounding and a screen density of zero or less.
 */
#include "libs/util/LinkedList.h"
#include "libs/util/ReadonlyTable.h"
#include "libs/util/Util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vex {
namespace {

TEST(ReadonlyTableTest, ReadsEntriesAndRefusesWrites) {
    ReadonlyTable table = readonlyTable({{"IMAGE", 0}, {"PLIST", 1}});
    EXPECT_EQ(table.get("PLIST"), 1);
    // An unknown name gives a result that tests false instead of throwing.
    EXPECT_FALSE(table.get("SOUND"));
    // hasValue searches the numbers, not the names; 0 is an ordinary value, here that of IMAGE.
    EXPECT_TRUE(table.hasValue(0));
    EXPECT_FALSE(table.hasValue(7));
    try {
        table.set("PLIST", 5);
        FAIL() << "write did not throw";
    } catch (const std::logic_error& e) {
        // Compares the text character by character, so rewording the message breaks this test.
        EXPECT_STREQ(e.what(), "Attemp to modify read-only table.");
    }
    // A new name is refused as well, and nothing changed.
    EXPECT_THROW(table.set("NEW", 2), std::logic_error);
    EXPECT_EQ(table.get("PLIST"), 1);
    EXPECT_FALSE(table.contains("NEW"));
}

// Follows only the next links, so the back links and the tail need checks of their own.
std::vector<int> walk(const LinkedList<int>& list) {
    std::vector<int> out;
    for (auto node = list.head; node; node = node->next) out.push_back(node->value);
    return out;
}

TEST(LinkedListTest, PushPopAtBothEnds) {
    LinkedList<int> list;
    EXPECT_TRUE(list.isEmpty());
    list.pushToBack(2);
    list.pushToFront(1);
    list.pushToBack(3);
    EXPECT_EQ(walk(list), (std::vector<int>{1, 2, 3}));
    // prev is a weak pointer, so neighbours do not keep each other alive in a cycle; lock it
    // before use.
    EXPECT_EQ(list.tail->prev.lock()->value, 2);
    EXPECT_EQ(list.popFront(), 1);
    EXPECT_EQ(list.popBack(), 3);
    // Taking the last node from the back has to clear the head as well, or the list would not read
    // as empty.
    EXPECT_EQ(list.popBack(), 2);
    EXPECT_TRUE(list.isEmpty());
    try {
        list.popFront();
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "list is empty");
    }
    EXPECT_THROW(list.popBack(), std::out_of_range);
}

TEST(LinkedListTest, RemoveNodeWhileWalking) {
    LinkedList<int> list;
    for (int i = 1; i <= 5; ++i) list.pushToBack(i);
    // Remove the even values while walking, as the popup manager does.
    for (auto node = list.head; node;) {
        // removeNode returns the node after the removed one, so the loop must not advance again:
        // removing 2 continues at 3.
        if (node->value % 2 == 0)
            node = list.removeNode(node);
        else
            node = node->next;
    }
    EXPECT_EQ(walk(list), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(list.tail->value, 5);

    // The head of a one-node list: empty list, nothing after it.
    LinkedList<int> one;
    one.pushToBack(9);
    EXPECT_EQ(one.removeNode(one.head), nullptr);
    EXPECT_TRUE(one.isEmpty());
    // A node of another list, or none, changes nothing.
    EXPECT_EQ(one.removeNode(list.head), nullptr);
    EXPECT_EQ(list.removeNode(nullptr), nullptr);
    EXPECT_EQ(walk(list), (std::vector<int>{1, 3, 5}));
}

TEST(LinkedListTest, MissingValuesAreIgnored) {
    LinkedList<std::shared_ptr<int>> list;
    // A null pointer is not stored at either end, so the list stays empty and the later size is 1.
    list.pushToBack(nullptr);
    list.pushToFront(nullptr);
    EXPECT_TRUE(list.isEmpty());
    list.pushToBack(std::make_shared<int>(4));
    EXPECT_EQ(list.size(), 1);
    list.removeAll();
    EXPECT_TRUE(list.isEmpty());
}

TEST(UtilTest, Helpers) {
    EXPECT_EQ(Util::getFileNameFromPath("images/map/a.png"), "a.png");
    EXPECT_EQ(Util::getFileNameFromPath("a.png"), "a.png");
    EXPECT_EQ(Util::getFileNameFromPath("dir/"), "");
    EXPECT_EQ(getGamePackageName(), "com.lanto.quib.morva");
    EXPECT_EQ(Util::round(2.5), 3);
    // Halves round upwards, towards positive infinity; std::round would give -3 here.
    EXPECT_EQ(Util::round(-2.5), -2);
    // The tolerance lies between the two differences tested, 0.0009 and 0.002.
    EXPECT_TRUE(Util::isFloatEqual(1.0, 1.0009));
    EXPECT_FALSE(Util::isFloatEqual(1.0, 1.002));
    EXPECT_DOUBLE_EQ(Util::distBetweenPoints(0, 0, 3, 4), 5);
    auto swapped = Util::swap(1, 2);
    EXPECT_EQ(swapped.first, 2);
    EXPECT_EQ(swapped.second, 1);
}

TEST(UtilTest, FormatScientific) {
    struct Case {
        long long number;
        const char* text;
    };
    // Inner groups keep their zeros, as in 1,000,005, and the minus sign does not count as a digit
    // when grouping.
    const Case cases[] = {{0, "0"},         {7, "7"},           {999, "999"},         {1000, "1,000"},
                          {1000005, "1,000,005"}, {1234567, "1,234,567"}, {-45000, "-45,000"}};
    for (const auto& c : cases) EXPECT_EQ(Util::formatScientific(c.number, ","), c.text) << c.number;
}

TEST(UtilTest, MovedDistanceUsesTheDensityWithDesktopFallback) {
    // 0.04375 inch at 160 dpi and scale 1 is 7 points.
    EXPECT_TRUE(Util::isMovedDistance(7, 1, 1, 160));
    // The limit itself counts as moved: 7 / 160 = 0.04375 passes, while 6.9 / 160 = 0.043125 falls
    // short.
    EXPECT_FALSE(Util::isMovedDistance(6.9, 1, 1, 160));
    // A density of 0 counts as 160 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(Util::convertDistanceFromPointToInch(16, 1, 1, 0), 0.1);
    EXPECT_TRUE(Util::isMovedDistance(7, 1, 1, 0));
    // A negative density falls back to 160 as well.
    EXPECT_FALSE(Util::isMovedDistance(6.9, 1, 1, -3));
    // Mean of the two view scales.
    EXPECT_DOUBLE_EQ(Util::convertDistanceFromPointToInch(320, 1, 3, 320), 2.0);
}

TEST(UtilTest, DumpListsEveryKey) {
    auto dump = Util::dumpValue(nlohmann::json::parse(R"({"a": 1, "b": {"c": "x"}})"));
    // A nested object gets a line with its key alone, and its members follow two spaces further
    // in. Strings are printed without quotes.
    EXPECT_EQ(dump, "+a [1]\n+b\n  +c [x]\n");
}

}  // namespace
}  // namespace vex
