/*
 * Feeds stage percentages to the relay and checks the overall percentage that reaches the
 * callback.
 */
#include <RecognizerProgressRelay.h>

#include "RecognizerTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using recognizer_test::RecordingCallback;

class RecognizerProgressRelayTest : public testing::Test
{
protected:
    // The relay's state is shared by all tests, and m_callback is about to be destroyed.
    void TearDown() override { RecognizerProgressRelay::End(); }

    std::vector<int> ReportAll(const std::vector<int>& percentages)
    {
        RecognizerProgressRelay::Begin(&m_callback);
        for (int percent : percentages)
            RecognizerProgressRelay::Report(percent);
        return m_callback.reports;
    }

    RecordingCallback m_callback;
};

TEST_F(RecognizerProgressRelayTest, EachReportOfHundredClosesAThirdOfTheWhole)
{
    // Finished stages count 100 each and the sum is divided by three, rounding down: 50 / 3 gives
    // 16, and 40 after two stages gives 240 / 3 = 80.
    EXPECT_EQ(ReportAll({50, 100, 0, 100, 40}), (std::vector<int>{16, 33, 33, 66, 80}));
}

TEST_F(RecognizerProgressRelayTest, NeverReportsMoreThanHundred)
{
    EXPECT_EQ(ReportAll({100, 100, 100, 100, 50}), (std::vector<int>{33, 66, 100, 100, 100}));
}

TEST_F(RecognizerProgressRelayTest, BeginStartsTheStagesOver)
{
    ReportAll({100, 100});
    // The callback keeps earlier reports, which ReportAll would return too.
    m_callback.reports.clear();
    // Without the restart, 30 would give 230 / 3 = 76.
    EXPECT_EQ(ReportAll({30}), std::vector<int>{10});
}

TEST_F(RecognizerProgressRelayTest, ReportsAndCancelsNothingWithoutACallback)
{
    RecordingCallback cancelling(0);
    RecognizerProgressRelay::Begin(&cancelling);
    EXPECT_TRUE(RecognizerProgressRelay::IsCancelled());
    RecognizerProgressRelay::End();

    RecognizerProgressRelay::Report(50);
    EXPECT_FALSE(RecognizerProgressRelay::IsCancelled());
    EXPECT_TRUE(cancelling.reports.empty());
}
} // namespace
