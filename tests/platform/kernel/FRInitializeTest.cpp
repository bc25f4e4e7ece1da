/*
 * Checks that starts and releases are counted, and that the count stops at zero.
 */
#include <FRInitialize.h>

#include <gtest/gtest.h>

TEST(FRInitialize, CountsStartsAndReleases)
{
    const int before = FRGetInitializeCount();
    FRInitialize();
    FRInitialize();
    EXPECT_EQ(FRGetInitializeCount(), before + 2);
    FRUnInitialize();
    EXPECT_EQ(FRGetInitializeCount(), before + 1);
    FRUnInitialize();
    EXPECT_EQ(FRGetInitializeCount(), before);
}

TEST(FRInitialize, ReleaseWithoutStartChangesNothing)
{
    while (FRGetInitializeCount() > 0)
        FRUnInitialize();
    // Were the count to fall to -1 here, the start below would give 0, not 1.
    FRUnInitialize();
    EXPECT_EQ(FRGetInitializeCount(), 0);
    FRInitialize();
    EXPECT_EQ(FRGetInitializeCount(), 1);
    FRUnInitialize();
}
