/*
 * Checks the notifications sent while a process runs, and what remains when the receiver stops the
 * run. The manager calls Record at each step; Record appends a note to a global list and answers 0
 * at a chosen index, which ends the run. The tests first make a full run to learn the sequence of
 * notes, then repeat it with a stop index and look at the features and profiles that were kept.
 * The list and the stop index are globals, so they must be reset before each run that is to be
 * counted.
 */
#include "AllFeaturesProcess.h"

#include <CMfgMillTurnProcess.h>
#include <CMfgViewManager.h>
#include <FRInitialize.h>
#include <HostPart.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using qelvane::test::HostPart;

// A note without progress marks the start of a stage; percentage is only looked at when
// hasProgress is true.
struct Note
{
    int stage;
    bool hasProgress;
    double percentage;
};

// The notification function is a plain function: it reports to these.
std::vector<Note> g_notes;
// No note ever has this index, so by default the run is not stopped.
std::size_t g_stopAt = SIZE_MAX;

// The note is stored before the answer is chosen, so the stopping note is in the list too: with
// g_stopAt = 3 the fourth call returns 0 and four notes remain.
unsigned char Record(CMfgCallBack notification)
{
    g_notes.push_back({notification.GetStage(), notification.HasProgressInfo(),
                       notification.GetProgressPercentage()});
    return g_notes.size() - 1 == g_stopAt ? 0 : 1;
}

class RecognitionProgress : public testing::Test
{
protected:
    RecognitionProgress()
    {
        FRInitialize();
        // The globals outlive each test, so notes and stop index left by an earlier one are
        // cleared before the manager can report anything.
        g_notes.clear();
        g_stopAt = SIZE_MAX;
        m_manager.RegisterModelDoc(m_part.document());
        m_manager.MfgRegisterNotification(&Record);
        m_manager.Initialize(m_part.body(0));
    }
    ~RecognitionProgress() override { FRUnInitialize(); }

    int FeatureCount() const
    {
        CMfgList<CMfgObject*> features;
        m_manager.GetMfgView()->GetAllFeatures(features);
        return features.GetCount();
    }

    HostPart m_part{"machining-features.json"};
    CMfgViewManager m_manager;
    AllFeaturesProcess m_process;
};
} // namespace

TEST_F(RecognitionProgress, ThreeStagesEachFromZeroToHundred)
{
    ASSERT_TRUE(m_manager.RunProcess(&m_process));
    EXPECT_EQ(FeatureCount(), 13);
    int stage = 0;
    // -1 means that the current stage has not reported yet: its first percentage must then be 0,
    // and each later one must be greater than the last.
    double last = -1;
    for (const Note& note : g_notes)
    {
        if (!note.hasProgress)
        {
            // A stage begins, after the previous one reached 100.
            EXPECT_EQ(note.stage, stage + 1);
            EXPECT_TRUE(stage == 0 || last == 100.0);
            stage = note.stage;
            last = -1;
            continue;
        }
        EXPECT_EQ(note.stage, stage);
        EXPECT_TRUE(last >= 0 || note.percentage == 0.0) << "a stage starts at 0";
        EXPECT_GT(note.percentage, last);
        EXPECT_LE(note.percentage, 100.0);
        last = note.percentage;
    }
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(last, 100.0);
    // The features stage reports in between, one record at a time.
    int middle = 0;
    // Each comparison adds 0 or 1. There are 13 records and the last one reports 100, which leaves
    // 12 values strictly between 0 and 100.
    for (const Note& note : g_notes)
        middle += note.stage == 2 && note.percentage > 0 && note.percentage < 100;
    EXPECT_EQ(middle, 12);
}

// Notes 0 to 2 are the first stage, 3 to 17 the features stage (one per record from 5 on),
// 18 to 20 the profiles stage.
TEST_F(RecognitionProgress, AZeroAnswerStopsTheRunAndKeepsTheFeaturesFoundBeforeIt)
{
    ASSERT_TRUE(m_manager.RunProcess(&m_process));
    ASSERT_EQ(g_notes.size(), 21u);
    // Note 3 opens the features stage and note 4 is its 0, so neither keeps a feature. From 5 on,
    // a stop at note n keeps n - 4 features: 10 gives 6 and 17 gives all 13.
    const struct
    {
        std::size_t stopAt;
        int features;
    } cases[] = {{0, 0}, {3, 0}, {4, 0}, {5, 1}, {10, 6}, {17, 13}, {20, 13}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stopAt);
        g_notes.clear();
        g_stopAt = c.stopAt;
        EXPECT_FALSE(m_manager.RunProcess(&m_process));
        EXPECT_EQ(g_notes.size(), c.stopAt + 1) << "no notification after the stop";
        EXPECT_EQ(FeatureCount(), c.features);
    }
    // A full run after the stopped ones gives 13 again, so a run replaces the view's features
    // instead of adding to them.
    g_stopAt = SIZE_MAX;
    EXPECT_TRUE(m_manager.RunProcess(&m_process));
    EXPECT_EQ(FeatureCount(), 13);
}

TEST_F(RecognitionProgress, AMillTurnRunStoppedAmongTheProfilesKeepsThoseReadBeforeIt)
{
    CMfgMillTurnProcess millTurn;
    CMfgList<CMfgMillTurnRegion*> regions;
    const double up[3] = {0, 0, 1}, origin[3] = {0, 0, 0};
    ASSERT_EQ(millTurn.RecognizeMillTurnRegion(m_part.body(0), up, origin, regions), 1);
    millTurn.SetRegionList(regions);
    ASSERT_TRUE(m_manager.RunProcess(&millTurn));
    std::size_t firstProfileRead = 0;
    // Finds the note at 50 in the third stage, where turn-face's profile has been read and
    // turn-end's has not. The size is tested first to stay within the list.
    while (firstProfileRead < g_notes.size() &&
           !(g_notes[firstProfileRead].stage == 3 && g_notes[firstProfileRead].percentage == 50.0))
        ++firstProfileRead;
    ASSERT_LT(firstProfileRead, g_notes.size());

    g_notes.clear();
    g_stopAt = firstProfileRead;
    // The same process already holds both profiles from the full run, so turn-end failing below
    // also shows that a new run drops the old ones.
    EXPECT_FALSE(m_manager.RunProcess(&millTurn));
    EXPECT_EQ(FeatureCount(), 2);
    FRProfileSegment segment;
    EXPECT_TRUE(millTurn.GetPathProfile(m_part.face(0, "turn-face"), segment));
    EXPECT_FALSE(millTurn.GetPathProfile(m_part.face(0, "turn-end"), segment));
}
