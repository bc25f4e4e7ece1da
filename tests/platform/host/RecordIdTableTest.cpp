// A body's ids find what they were added with, and only ids that were added find anything:
// ids of every length up to a few words, ids that share all but one byte, a byte at either
// end or in the middle of a word, and a table that has grown many times.
#include "RecordIdTable.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vortell::test
{
namespace
{
// Ids of every length from 1 to 24, each of them also with one byte changed at each place.
std::vector<std::string> Ids()
{
    std::vector<std::string> ids;
    for (std::size_t size = 1; size <= 24; ++size)
    {
        std::string id;
        for (std::size_t i = 0; i < size; ++i)
            id += static_cast<char>('a' + (i * 7 + size) % 26);
        ids.push_back(id);
        for (std::size_t i = 0; i < size; ++i)
        {
            std::string changed = id;
            changed[i] = '#';
            ids.push_back(changed);
        }
    }
    for (int i = 0; i < 3000; ++i)
        ids.push_back("hole" + std::to_string(i));
    return ids;
}
} // namespace

TEST(RecordIdTableTest, IdsFindWhatTheyNameAndNothingElse)
{
    const std::vector<std::string> ids = Ids();
    RecordIdTable table;
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const BodyEntity entity{i % 2 == 0 ? voEntityFace : voEntityEdge, static_cast<int>(i)};
        ASSERT_TRUE(table.add(ids[i], entity)) << ids[i];
    }
    ASSERT_EQ(table.size(), ids.size());
    // In reverse, so that no run of lookups a step apart stands in for the table.
    for (std::size_t i = ids.size(); i-- > 0;)
    {
        const auto found = table.find(ids[i]);
        ASSERT_TRUE(found) << ids[i];
        EXPECT_EQ(found->kind, i % 2 == 0 ? voEntityFace : voEntityEdge) << ids[i];
        EXPECT_EQ(found->index, static_cast<int>(i)) << ids[i];
        EXPECT_FALSE(table.add(ids[i], {voEntityFace, 0})) << ids[i];
    }
    for (const std::string_view other : {"", "?", "hole3000", "hole", "hole00", "ahole1", "hole1 "})
        EXPECT_FALSE(table.find(other)) << other;
    EXPECT_EQ(table.size(), ids.size());
}
} // namespace vortell::test
