#include "HostPart.h"

#include <CMfgAutomaticProcess.h>
#include <CMfgViewManager.h>
#include <FRInitialize.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Note
{
    int stage;
    bool hasProgress;
    double percentage;
};

// The notification function is a plain function: it reports to these.
std::vector<Note> g_notes;
std::size_t g_stopAt = SIZE_MAX;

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
        g_notes.clear();
        g_stopAt = SIZE_MAX;
        manager.RegisterModelDoc(part.document());
        manager.MfgRegisterNotification(&Record);
        manager.Initialize(part.body(0));
    }
    ~RecognitionProgress() override { FRUnInitialize(); }

    int FeatureCount() const
    {
        CMfgList<CMfgObject*> features;
        manager.GetMfgView()->GetAllFeatures(features);
        return features.GetCount();
    }

    HostPart part{"machining-features.json"};
    CMfgViewManager manager;
    CMfgAutomaticProcess process;
};
} // namespace

TEST_F(RecognitionProgress, ThreeStagesEachFromZeroToHundred)
{
    ASSERT_TRUE(manager.RunProcess(&process));
    EXPECT_EQ(FeatureCount(), 13);
    int stage = 0;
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
    for (const Note& note : g_notes)
        middle += note.stage == 2 && note.percentage > 0 && note.percentage < 100;
    EXPECT_EQ(middle, 12);
}

TEST_F(RecognitionProgress, AZeroAnswerStopsTheRunAndEmptiesTheView)
{
    ASSERT_TRUE(manager.RunProcess(&process));
    const std::vector<Note> full = g_notes;
    for (std::size_t stopAt : {std::size_t{0}, std::size_t{3}, full.size() / 2, full.size() - 1})
    {
        SCOPED_TRACE(stopAt);
        g_notes.clear();
        g_stopAt = stopAt;
        EXPECT_FALSE(manager.RunProcess(&process));
        EXPECT_EQ(g_notes.size(), stopAt + 1) << "no notification after the stop";
        EXPECT_EQ(FeatureCount(), 0);
    }
    g_stopAt = SIZE_MAX;
    EXPECT_TRUE(manager.RunProcess(&process));
    EXPECT_EQ(FeatureCount(), 13);
}
