/*
 * Exercises CMfgList as a doubly linked list of pointers read by index. GetAt returns a node,
 * whose value is the stored pointer; the list frees its nodes, while the objects stay with the
 * caller.
 */
#include <CMfgList.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(CMfgList, GetAtOutsideTheListGivesNull)
{
    CMfgList<int*> list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(0), nullptr);
    int a = 1, b = 2;
    list.AddTail(&a);
    list.AddTail(&b);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    // Indices count from 0, so the count itself is already one past the end.
    EXPECT_EQ(list.GetAt(list.GetCount()), nullptr);
    EXPECT_EQ(list.GetAt(0)->value, &a);
    EXPECT_EQ(list.GetAt(1)->value, &b);
}

TEST(CMfgList, AddTailKeepsOrderInAnyReadingOrder)
{
    std::vector<int> values(40);
    CMfgList<int*> list;
    for (int& v : values)
        list.AddTail(&v);
    ASSERT_EQ(list.GetCount(), 40);
    // Jumps between the ends, steps to neighbours both ways and repeats an index, so that no
    // answer may depend on the read before it.
    const int order[] = {0, 39, 1, 38, 20, 21, 19, 5, 33, 0, 39, 12, 12, 27};
    for (int i : order)
        EXPECT_EQ(list.GetAt(i)->value, &values[i]) << i;
    // Nodes are linked both ways.
    EXPECT_EQ(list.GetAt(0)->prev, nullptr);
    EXPECT_EQ(list.GetAt(39)->next, nullptr);
    EXPECT_EQ(list.GetAt(10)->next, list.GetAt(11));
    EXPECT_EQ(list.GetAt(11)->prev, list.GetAt(10));
}

TEST(CMfgList, RemoveAllFreesNodesButNotObjects)
{
    auto object = std::make_unique<int>(7);
    CMfgList<int*> list;
    // Clearing an empty list is allowed.
    list.RemoveAll();
    list.AddTail(object.get());
    // Null can be stored: it gets a node of its own, unlike an index outside the list.
    list.AddTail(nullptr);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(*object, 7); // still alive: the sanitizer would report a freed object
    // Filled again, the list links its first node as before.
    list.AddTail(object.get());
    list.AddTail(nullptr);
    EXPECT_EQ(list.GetAt(0)->value, object.get());
    EXPECT_EQ(list.GetAt(0)->next, list.GetAt(1));
    EXPECT_EQ(list.GetAt(1)->prev, list.GetAt(0));
    EXPECT_EQ(list.GetAt(1)->next, nullptr);
}
