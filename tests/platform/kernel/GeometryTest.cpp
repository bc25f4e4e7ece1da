/*
 * Checks the kernel's vectors, positions, transforms, boxes and pointer-keyed hash table against
 * results worked out by hand. Two margins are at work: kTolerance, which leaves room for rounding
 * in the arithmetic, and the kernel's own resolution, which decides whether two points count as
 * equal or a short vector has a direction. The second is tested with values on either side of it.
 * The tests share no objects, so each can run alone and in any order.
 */
#include "ExpectNear.h"

#include <FRBox.h>
#include <FRPosition.h>
#include <FRResolution.h>
#include <FRTransf.h>
#include <FRUnitVector.h>
#include <hash_table.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
// Far below the 5e-7 at which positions still compare equal, so a result that is merely equal
// within the kernel's resolution is not close enough here.
constexpr double kTolerance = 1e-12;
} // namespace

TEST(Geometry, DotCrossAndLength)
{
    const FRVector a(1.0, 2.0, 3.0);
    const FRVector b(-2.0, 0.5, 4.0);
    EXPECT_DOUBLE_EQ(dot(a, b), 11.0);
    const FRVector c = a * b;
    ExpectNear(c, FRVector(6.5, -10.0, 4.5), kTolerance);
    // A cross product is at right angles to both factors: for a, 6.5 - 20 + 13.5 gives 0.
    EXPECT_NEAR(dot(c, a), 0.0, 1e-12);
    EXPECT_NEAR(dot(c, b), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(FRVector(3.0, 4.0, 12.0).len(), 13.0);
}

TEST(Geometry, NormaliseGivesUnitOrZero)
{
    ExpectNear(FRVector(0.0, 3.0, 4.0).normalize(), FRVector(0.0, 0.6, 0.8), kTolerance);
    ExpectNear(FRUnitVector(0.0, 0.0, -7.0), FRVector(0.0, 0.0, -1.0), kTolerance);
    // Shorter than the resolution: no direction at all, not a noisy one.
    const FRUnitVector tiny(FRVector(4e-7, 0.0, 0.0));
    EXPECT_TRUE(tiny.is_zero());
    EXPECT_EQ(tiny.len(), 0.0);
    EXPECT_TRUE(FRUnitVector().is_zero());
}

TEST(Geometry, ParallelTellsSenseWithinResolution)
{
    struct Case
    {
        FRVector a, b;
        int expected;
    };
    // The result is 1 for the same sense, -1 for opposite senses and 0 otherwise, whatever the
    // lengths. A slope of 1e-2 has a cosine of about 1 - 5e-5 and is already too far off; a zero
    // vector is parallel to nothing.
    const Case cases[] = {
        {{1, 0, 0}, {5, 0, 0}, 1},    {{0, 2, 0}, {0, -1, 0}, -1},   {{1, 0, 0}, {0, 1, 0}, 0},
        {{1, 0, 0}, {1, 1e-2, 0}, 0}, {{1, 0, 0}, {1, 1e-4, 0}, 1}, // cosine 1 - 5e-9
        {{0, 0, 0}, {1, 0, 0}, 0},    {{1, 1, 1}, {-2, -2, -2}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parallel(c.a, c.b), c.expected)
            << c.a.x() << "," << c.a.y() << "," << c.a.z() << " vs " << c.b.x() << "," << c.b.y()
            << "," << c.b.z();
}

TEST(Geometry, PositionsEqualWithinResolution)
{
    EXPECT_TRUE(FRPosition(1, 2, 3) == FRPosition(1 + 5e-7, 2, 3));
    // With the line before, this puts the limit of equality between 5e-7 and 2e-6.
    EXPECT_FALSE(FRPosition(1, 2, 3) == FRPosition(1 + 2e-6, 2, 3));
    EXPECT_TRUE(FRPosition(nullptr) == FRPosition());
    const double coords[] = {4.0, 5.0, 6.0};
    EXPECT_TRUE(FRPosition(coords) == FRPosition(4, 5, 6));
    ExpectNear(FRPosition(4, 5, 6) - FRPosition(1, 1, 1), FRVector(3, 4, 5), kTolerance);
}

TEST(Geometry, TransformToXyPlaneAndBack)
{
    const FRPosition origin(0.3, -1.2, 2.5);
    // The normals along plus and minus z matter most: their cross product with the z axis is zero,
    // so it gives no axis to turn about.
    const FRUnitVector normals[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0},
                                    {0, 1, 0}, {1, 2, 3},  {-0.2, 0.9, -0.4}};
    for (const FRUnitVector& n : normals)
    {
        const FRTransf toPlane = get_transform_to_xy_plane(origin, n);
        const FRTransf back = toPlane.inverse();
        ExpectNear(toPlane.transform(origin) - FRPosition(), FRVector(), kTolerance);
        ExpectNear(toPlane.transform(n), FRVector(0, 0, 1), kTolerance);
        // The plane's x axis, carried back, is a unit direction in the plane.
        const FRUnitVector x = back.transform(FRUnitVector(1, 0, 0));
        EXPECT_NEAR(x.len(), 1.0, 1e-12);
        EXPECT_NEAR(dot(x, n), 0.0, 1e-12);
        const FRPosition p(7.0, -3.0, 0.25);
        ExpectNear(back.transform(toPlane.transform(p)) - p, FRVector(), kTolerance);
        ExpectNear(toPlane.transform(back.transform(p)) - p, FRVector(), kTolerance);
    }
}

TEST(Geometry, BoxesGrowAndContain)
{
    FRBox box;
    EXPECT_TRUE(box.is_empty());
    EXPECT_FALSE(box.contains(FRPosition()));
    EXPECT_EQ(box.x_range().length(), 0.0);
    box |= FRPosition(1, 2, 3);
    // The union spans x -1 to 1, y 0 to 5 and z 0 to 3, hence the lengths 2, 5 and 3 and the
    // middle (0, 2.5, 1.5).
    box |= FRBox(FRPosition(-1, 0, 0), FRPosition(0, 5, 1));
    EXPECT_FALSE(box.is_empty());
    EXPECT_DOUBLE_EQ(box.x_range().length(), 2.0);
    EXPECT_DOUBLE_EQ(box.y_range().length(), 5.0);
    EXPECT_DOUBLE_EQ(box.z_range().length(), 3.0);
    ExpectNear(box.mid() - FRPosition(), FRVector(0, 2.5, 1.5), kTolerance);
    EXPECT_TRUE(box.contains(FRPosition(1 + 5e-7, 5, 0)));
    EXPECT_FALSE(box.contains(FRPosition(1 + 2e-6, 5, 0)));
    // An empty box must add nothing; were it taken as a point at the origin or as inverted limits,
    // the ranges could change.
    box |= FRBox();
    EXPECT_DOUBLE_EQ(box.x_range().length(), 2.0);
}

TEST(HashTable, StoresFirstItemPerKeyUntilCleared)
{
    hash_table table;
    int a = 0, b = 0, item1 = 0, item2 = 0;
    EXPECT_EQ(table.get(&a), nullptr);
    table.add(&item1, &a);
    // The key is already there, so this add must leave item1 in place.
    table.add(&item2, &a);
    table.add(&item2, &b);
    EXPECT_EQ(table.get(&a), &item1);
    EXPECT_EQ(table.get(&b), &item2);
    table.clear();
    EXPECT_EQ(table.get(&a), nullptr);
    EXPECT_EQ(table.get(&b), nullptr);
}

TEST(HashTable, KeepsFirstItemsAndForgetsThemAcrossGrowth)
{
    hash_table table;
    std::array<int, 40> keys{};
    std::array<int, 2> items{};
    // A few keys, then enough to outgrow searching in place; each added twice.
    for (const std::size_t count : {std::size_t{3}, keys.size()})
    {
        for (std::size_t i = 0; i < count; ++i)
            table.add(&items[0], &keys[i]);
        for (std::size_t i = 0; i < count; ++i)
            table.add(&items[1], &keys[i]);
        // Looking up all 40 keys also proves the absent ones: in the first pass keys 3 to 39 must
        // give null.
        for (std::size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(table.get(&keys[i]), i < count ? &items[0] : nullptr) << count << " " << i;
        table.clear();
        for (const int& key : keys)
            EXPECT_EQ(table.get(&key), nullptr) << count;
    }
}
