/*
 * Checks a growable array that keeps its size, its capacity and a growth step that rises each time
 * the array grows. Elements are plain copies, so an array of pointers does not own what they point
 * to. The tests follow growth, removal, copying and assignment, including an array that is given
 * its own elements.
 */
#include <QelFpArray.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
TEST(QelFpArrayTest, StartsEmptyWithRoomForTen)
{
    const QelFpArray<int> array;
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.GetCapacity(), 10);
    EXPECT_EQ(array.GetGrowthStep(), 1);
}

TEST(QelFpArrayTest, GrowsByAnAcceleratingStepAndKeepsTheOrder)
{
    struct Growth
    {
        int element; // the element whose addition grows the array
        int capacity;
        int step;
    };
    // Each row follows from the one before. The array is full at the old capacity, and growing
    // adds the old step to it. From 10 with step 1, element 11 gives capacity 11 and step 4;
    // element 12 then gives 11 + 4 = 15 and step 7; element 16 gives 15 + 7 = 22.
    const Growth growths[] = {{11, 11, 4},  {12, 15, 7},  {16, 22, 10}, {23, 32, 12},
                              {33, 44, 14}, {45, 58, 16}, {59, 74, 19}, {75, 93, 22}};

    QelFpArray<int> array;
    int next = 0;
    for (const Growth& growth : growths)
    {
        // Stops one element short, so that the next addition is the one that grows the array.
        while (array.GetSize() < growth.element - 1)
            array.Add(next++);
        const int capacityBefore = array.GetCapacity();
        array.Add(next++);
        EXPECT_NE(array.GetCapacity(), capacityBefore) << "element " << growth.element;
        EXPECT_EQ(array.GetCapacity(), growth.capacity) << "element " << growth.element;
        EXPECT_EQ(array.GetGrowthStep(), growth.step) << "element " << growth.element;
    }
    for (int i = 0; i < array.GetSize(); ++i)
        ASSERT_EQ(array[i], i);
}

TEST(QelFpArrayTest, RemoveAtMovesTheRestDown)
{
    QelFpArray<int> array;
    for (int value : {10, 20, 30, 40})
        array.Add(value);

    // Valid positions run from 0 to size - 1, so with four elements 4 is the first one refused. A
    // refusal leaves the array as it was.
    EXPECT_FALSE(array.RemoveAt(4));
    EXPECT_FALSE(array.RemoveAt(-1));
    EXPECT_EQ(array.GetSize(), 4);

    EXPECT_TRUE(array.RemoveAt(1));
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[0], 10);
    EXPECT_EQ(array[1], 30);
    EXPECT_EQ(array[2], 40);

    // Removes the last element, where nothing is left to move down.
    EXPECT_TRUE(array.RemoveAt(2));
    ASSERT_EQ(array.GetSize(), 2);
    EXPECT_EQ(array[1], 30);
}

TEST(QelFpArrayTest, AddingAnElementOfTheFullArrayItselfKeepsTheOrder)
{
    QelFpArray<int> array;
    for (int value = 0; value < 10; ++value)
        array.Add(value);
    ASSERT_EQ(array.GetSize(), array.GetCapacity());

    // Both additions find the array full.
    array.Add(array[0]);
    // The first addition raised the capacity only to 11, so the array is full again. Its argument
    // lies in the array's own storage and must survive the move to a larger one. Element 10 is
    // itself a copy of element 0, hence 0 twice.
    array.Add(array[10]);
    ASSERT_EQ(array.GetSize(), 12);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(array[i], i);
    EXPECT_EQ(array[10], 0);
    EXPECT_EQ(array[11], 0);
}

TEST(QelFpArrayTest, CopiesCopyPointersNotTheObjects)
{
    // Owns the integers, so they outlive both arrays, which hold only their addresses.
    std::vector<std::unique_ptr<int>> objects;
    auto array = std::make_unique<QelFpArray<int*>>();
    for (int i = 0; i < 12; ++i)
    {
        objects.push_back(std::make_unique<int>(i));
        array->Add(objects.back().get());
    }
    {
        const QelFpArray<int*> copy(*array);
        EXPECT_EQ(copy.GetCapacity(), array->GetCapacity());
        EXPECT_EQ(copy.GetGrowthStep(), array->GetGrowthStep());
        ASSERT_EQ(copy.GetSize(), 12);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(copy[i], objects[i].get());
    }
    // Neither the end of copy nor this may delete the integers, which are read once more below.
    array.reset();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(*objects[i], i);
}

TEST(QelFpArrayTest, AssignmentTakesTheSourceShape)
{
    QelFpArray<double> source;
    for (int i = 0; i < 12; ++i)
        source.Add(i * 0.5);
    QelFpArray<double> target;
    target.Add(99.0);

    // Size, capacity and step all come from the source, and the old 99.0 is gone. The last element
    // is 11 * 0.5 = 5.5.
    target = source;
    EXPECT_EQ(target.GetSize(), 12);
    EXPECT_EQ(target.GetCapacity(), source.GetCapacity());
    EXPECT_EQ(target.GetGrowthStep(), source.GetGrowthStep());
    EXPECT_EQ(target[11], 5.5);

    auto& alias = target;
    target = alias;
    EXPECT_EQ(target.GetSize(), 12);
    EXPECT_EQ(target[11], 5.5);

    // Growing the target must not reach the source, which shows that they do not share storage.
    target.Add(6.0);
    EXPECT_EQ(source.GetSize(), 12);
}
} // namespace
