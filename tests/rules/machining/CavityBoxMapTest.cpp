// The cavity boxes' tree against trying every box: the same cavities, in key order.
#include <CavityBoxMap.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

class CMfgFeature;

namespace
{
// Keys are only compared, never read: distinct addresses of one array stand for features.
const CMfgFeature* Key(const std::vector<char>& storage, std::size_t i)
{
    return reinterpret_cast<const CMfgFeature*>(storage.data() + i);
}

FRBox Box(double x0, double y0, double z0, double x1, double y1, double z1)
{
    return FRBox(FRPosition(x0, y0, z0), FRPosition(x1, y1, z1));
}

TEST(CavityBoxMap, FindsWhatTryingEveryBoxFindsInKeyOrder)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0.0, 1.0);
    std::uniform_real_distribution<double> size(0.0, 0.05);
    const std::size_t count = 3000;
    const std::vector<char> storage(count);
    std::vector<FRBox> boxes;
    CavityBoxMap map;
    // Inserted out of key order, with an empty box and a repeated key among them.
    for (std::size_t n = 0; n < count; ++n)
    {
        const std::size_t i = (n * 7919) % count;
        const double x = place(random), y = place(random), z = place(random);
        boxes.push_back(i == 5 ? FRBox() : Box(x, y, z, x + size(random), y + size(random), z));
        map.Insert(Key(storage, i), boxes.back());
    }
    map.Insert(Key(storage, 11), Box(-9, -9, -9, 9, 9, 9));
    EXPECT_EQ(map.size(), count);

    std::vector<FRBox> byKey(count);
    for (std::size_t n = 0; n < count; ++n)
        byKey[(n * 7919) % count] = boxes[n];
    for (int query = 0; query < 200; ++query)
    {
        const double x = place(random), y = place(random), z = place(random);
        const FRBox probe = Box(x, y, z, x + 0.1, y + 0.1, z + 0.1);
        std::vector<const CMfgFeature*> expected;
        for (std::size_t i = 0; i < count; ++i)
            if (!(byKey[i] & probe).is_empty())
                expected.push_back(Key(storage, i));
        EXPECT_EQ(map.Overlapping(probe), expected) << query;
    }
    // Boxes that only touch meet; an empty probe meets nothing.
    const FRBox& first = byKey[0];
    EXPECT_EQ(map.Overlapping(FRBox(first.high())).front(), Key(storage, 0));
    EXPECT_TRUE(map.Overlapping(FRBox()).empty());
}

TEST(CavityBoxMap, AnEmptyMapFindsNothingAndInsertingAgainReindexes)
{
    CavityBoxMap map;
    const FRBox unit = Box(0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(map.Overlapping(unit).empty());
    const std::vector<char> storage(2);
    map.Insert(Key(storage, 1), unit);
    EXPECT_EQ(map.Overlapping(unit), std::vector<const CMfgFeature*>{Key(storage, 1)});
    map.Insert(Key(storage, 0), Box(0.5, 0.5, 0.5, 2, 2, 2));
    EXPECT_EQ(map.Overlapping(unit),
              (std::vector<const CMfgFeature*>{Key(storage, 0), Key(storage, 1)}));
}
} // namespace
