// The compact index lists of a body's tables give back what was added to them, and refuse what
// they cannot hold instead of losing it.
#include "PartModel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace vortell::test
{
namespace
{
template <class List>
std::vector<int> Items(const List& list)
{
    return {list.begin(), list.end()};
}

TEST(IndexPairTest, HoldsUpToTwoIndexesIncludingZero)
{
    IndexPair pair;
    EXPECT_TRUE(pair.empty());
    EXPECT_EQ(Items(pair), std::vector<int>{});
    pair.push_back(0);
    EXPECT_FALSE(pair.empty());
    EXPECT_EQ(Items(pair), std::vector<int>{0});
    pair.push_back(7);
    EXPECT_EQ(pair.size(), 2U);
    EXPECT_EQ(Items(pair), (std::vector<int>{0, 7}));
    EXPECT_THROW(pair.push_back(8), std::length_error);
    EXPECT_EQ(Items(pair), (std::vector<int>{0, 7}));
}

TEST(IndexPairTest, RefusesANegativeIndex)
{
    IndexPair pair;
    EXPECT_THROW(pair.push_back(-1), std::invalid_argument);
    EXPECT_TRUE(pair.empty());
}

TEST(IndexRangeTest, HoldsIndexesThatFollowOneAnother)
{
    IndexRange range;
    EXPECT_TRUE(range.empty());
    for (const int index : {5, 6, 7})
        range.push_back(index);
    EXPECT_EQ(range.size(), 3U);
    EXPECT_EQ(range.front(), 5);
    EXPECT_EQ(range[2], 7);
    EXPECT_EQ(Items(range), (std::vector<int>{5, 6, 7}));
}

TEST(IndexRangeTest, RefusesAnIndexOutOfTurn)
{
    for (const int index : {5, 7, 4})
    {
        IndexRange range;
        range.push_back(4);
        range.push_back(5);
        EXPECT_THROW(range.push_back(index), std::logic_error) << index;
        EXPECT_EQ(Items(range), (std::vector<int>{4, 5})) << index;
    }
}
} // namespace
} // namespace vortell::test
