/*
 * Checks the table that hands out handle-like ids for shared objects. Add returns an id, Find
 * looks it up, and Remove takes the object out and returns it, or null when the id is unknown. The
 * last test covers an object that uses the table again from its own destructor.
 */
#include "platform/base/IdTable.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Thing {
    int value = 0;
};

using Table = CIdTable<void*, Thing>;

TEST(IdTable, IdsStartWhereAskedStepAndAreNeverReused) {
    Table table(0x100, 4);
    void* first = table.Add(std::make_shared<Thing>());
    void* second = table.Add(std::make_shared<Thing>());
    EXPECT_EQ(first, reinterpret_cast<void*>(0x100));
    EXPECT_EQ(second, reinterpret_cast<void*>(0x104));
    ASSERT_NE(table.Remove(first), nullptr);
    void* third = table.Add(std::make_shared<Thing>());
    // The first id was freed just before, so this shows that a removed id is not given out again.
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST(IdTable, RemovedAndMadeUpHandlesFindNothing) {
    Table table(4, 4);
    auto thing = std::make_shared<Thing>();
    thing->value = 7;
    void* handle = table.Add(thing);
    ASSERT_EQ(table.Find(handle), thing);
    EXPECT_EQ(table.Remove(handle), thing);
    // The removed handle, null, a handle with all bits set, and 6, which falls between the steps 4
    // and 8.
    const void* refused[] = {handle, nullptr, reinterpret_cast<void*>(-1), reinterpret_cast<void*>(6)};
    for (const void* h : refused) {
        EXPECT_EQ(table.Find(h), nullptr) << h;
        EXPECT_EQ(table.Remove(h), nullptr) << h;
    }
}

// An object whose destructor looks into its own table (a thread's object closing what it holds).
struct Watcher {
    // Must be set before the object dies: calling an empty std::function throws, and an exception
    // leaving a destructor ends the program.
    std::function<void()> onDestroy;
    ~Watcher() { onDestroy(); }
};

TEST(IdTable, ARemovedObjectDiesOutsideTheTable) {
    CIdTable<void*, Watcher> table(4, 4);
    auto watcher = std::make_shared<Watcher>();
    bool foundDuringDestruction = true;
    void* other = table.Add(std::make_shared<Watcher>(Watcher{[] {}}));
    watcher->onDestroy = [&] { foundDuringDestruction = table.Find(other) != nullptr; };
    // Moved in, so the test keeps no reference of its own. The result of Remove is dropped at
    // once, and the destructor runs then and looks up other, which is still in the table.
    void* handle = table.Add(std::move(watcher));
    table.Remove(handle);
    EXPECT_TRUE(foundDuringDestruction);
}

}  // namespace
