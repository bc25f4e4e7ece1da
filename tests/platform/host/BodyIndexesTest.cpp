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

// A loop keeps only its first coedge: the next loop's first, or the end of the table, ends it.
TEST(LoopCoedgesTest, RunFromTheLoopsFirstToTheNextLoopsFirst)
{
    Body body;
    body.coedges.resize(6);
    body.loops = {{0, false, 0}, {0, true, 3}, {1, false, 3}, {1, false, 4}};
    const std::vector<std::vector<int>> expected = {{0, 1, 2}, {}, {3}, {4, 5}};
    for (std::size_t loop = 0; loop < expected.size(); ++loop)
    {
        const IndexRange coedges = body.loopCoedges(static_cast<int>(loop));
        EXPECT_EQ(Items(coedges), expected[loop]) << loop;
        std::vector<int> byPlace;
        for (std::size_t i = 0; i < coedges.size(); ++i)
            byPlace.push_back(coedges[i]);
        EXPECT_EQ(byPlace, expected[loop]) << loop;
    }
    EXPECT_EQ(body.loops[1].kind(), voLoopInner);
    EXPECT_EQ(body.loops[0].kind(), voLoopOuter);
}
} // namespace
} // namespace vortell::test
