// Every event of the result pane control reaches a sink through IDispatch with its
// dispatch identifier, argument types and values, and the by-reference flags of
// BeforeRMBMenuDisplay come back to the control as the sink answered them.
#include "ResultEventSink.h"

#include <CQELResultCtrl.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
using qelvane::test::HeardEvent;
using qelvane::test::ResultEventSink;

// A control object without a window, as its class object makes it, with the sink
// connected to its events.
class ResultControlEventsTest : public testing::Test
{
protected:
    // Takes the object over in three steps: make it, ask it for IUnknown, then give up the
    // reference it was created with. After that m_unknown holds the only reference the test has.
    void SetUp() override
    {
        m_control = new CQELResultCtrl;
        IUnknown* unknown = nullptr;
        ASSERT_EQ(m_control->ExternalQueryInterface(&__uuidof(IUnknown),
                                                    reinterpret_cast<void**>(&unknown)),
                  S_OK);
        m_control->ExternalRelease();
        // Set only once the query has succeeded, so a failed SetUp leaves null here and TearDown
        // skips the Release.
        m_unknown = unknown;
        ASSERT_TRUE(m_sink.advise(m_unknown));
    }
    // The sink disconnects first, while the reference in m_unknown still keeps the control alive.
    void TearDown() override
    {
        m_sink.unadvise();
        if (m_unknown != nullptr)
            m_unknown->Release();
    }

    // Holds no reference of its own; it is valid only as long as m_unknown is held.
    CQELResultCtrl* m_control = nullptr;
    IUnknown* m_unknown = nullptr;
    ResultEventSink m_sink;
};

struct EventCase
{
    const char* name;
    // Takes the owner interface, not the control class, so each case fires through the same type
    // the lambdas name.
    std::function<void(PaneDialogOwner&)> fire;
    HeardEvent expected;
};

// Needs more than 32 bits: cut to a LONG it would become 0x56789ABC, so an item handle narrowed on
// its way to the sink fails the comparison.
constexpr LONGLONG kWideItem = 0x1234'5678'9ABCLL;

TEST_F(ResultControlEventsTest, EveryEventArrivesWithItsIdentifierAndArguments)
{
    // A BOOL TRUE is 1 but must arrive as VARIANT_TRUE, which is -1, so the flag cases check the
    // conversion as well. Identifier 18 is left to the context menu test, because its arguments
    // are references.
    const EventCase cases[] = {
        {"OnRun", [](PaneDialogOwner& o) { o.FireOnRun(); }, {2, {}, {}}},
        {"OnBuildRules", [](PaneDialogOwner& o) { o.FireOnBuildRules(); }, {4, {}, {}}},
        {"OnClose", [](PaneDialogOwner& o) { o.FireOnClose(); }, {6, {}, {}}},
        {"OnTreeSelectChange",
         [](PaneDialogOwner& o) { o.FireOnTreeSelectChange(kWideItem); },
         {8, {VT_I8}, {kWideItem}}},
        {"OnHelp", [](PaneDialogOwner& o) { o.FireOnHelp(); }, {9, {}, {}}},
        {"OnDeltaChange up",
         [](PaneDialogOwner& o) { o.FireOnDeltaChange(7072, TRUE); },
         {10, {VT_I4, VT_BOOL}, {7072, VARIANT_TRUE}}},
        {"OnDeltaChange down",
         [](PaneDialogOwner& o) { o.FireOnDeltaChange(7111, FALSE); },
         {10, {VT_I4, VT_BOOL}, {7111, VARIANT_FALSE}}},
        {"OnDisplayTooltip",
         [](PaneDialogOwner& o) { o.FireOnDisplayTooltip(kWideItem); },
         {11, {VT_I8}, {kWideItem}}},
        {"OnRemoveTooltip", [](PaneDialogOwner& o) { o.FireOnRemoveTooltip(); }, {12, {}, {}}},
        {"OnKillFocus", [](PaneDialogOwner& o) { o.FireOnKillFocus(7094); }, {13, {VT_I4}, {7094}}},
        {"OnRadioButtonClick",
         [](PaneDialogOwner& o) { o.FireOnRadioButtonClick(7151); },
         {14, {VT_I4}, {7151}}},
        {"OnDisplayTooltip2",
         [](PaneDialogOwner& o) { o.FireOnDisplayTooltip2(7154, TRUE); },
         {15, {VT_I4, VT_BOOL}, {7154, VARIANT_TRUE}}},
        {"OnReset", [](PaneDialogOwner& o) { o.FireOnReset(); }, {16, {}, {}}},
        {"OnClickedLinkLogo", [](PaneDialogOwner& o) { o.FireOnClickedLinkLogo(); }, {17, {}, {}}},
        {"OnZoomSelection",
         [](PaneDialogOwner& o) { o.FireOnZoomSelection(kWideItem); },
         {19, {VT_I8}, {kWideItem}}},
        {"OnRemoveTooltipIrrespectiveOfSelection",
         [](PaneDialogOwner& o) { o.FireOnRemoveTooltipIrrespectiveOfSelection(); },
         {20, {}, {}}},
        {"OnEdit", [](PaneDialogOwner& o) { o.FireOnEdit(); }, {21, {}, {}}},
        {"OnOpenStelvik", [](PaneDialogOwner& o) { o.FireOnOpenStelvik(); }, {22, {}, {}}},
    };
    for (const EventCase& event : cases)
    {
        SCOPED_TRACE(event.name);
        // Each case must see exactly one event, so those of the case before are dropped.
        m_sink.m_heard.clear();
        event.fire(*m_control);
        // Stops the test here on failure, since the next line reads element 0.
        ASSERT_EQ(m_sink.m_heard.size(), 1u);
        EXPECT_EQ(m_sink.m_heard[0], event.expected);
    }
}

TEST_F(ResultControlEventsTest, ContextMenuFlagsStartFalseAndComeBackAsAnswered)
{
    constexpr VARIANT_BOOL T = VARIANT_TRUE;
    constexpr VARIANT_BOOL F = VARIANT_FALSE;
    struct FlagCase
    {
        // In the order of the three flags; an empty list leaves them as the control sent them.
        std::vector<VARIANT_BOOL> answers;
        BOOL noMenu, showMenu, greyZoom;
    };
    const FlagCase cases[] = {
        {{}, FALSE, FALSE, FALSE},
        {{T, F, F}, TRUE, FALSE, FALSE},
        {{F, T, F}, FALSE, TRUE, FALSE},
        {{F, T, T}, FALSE, TRUE, TRUE},
        // Any non-zero answer is true.
        {{F, 1, F}, FALSE, TRUE, FALSE},
    };
    for (const FlagCase& flags : cases)
    {
        m_sink.m_heard.clear();
        m_sink.m_flagAnswers = flags.answers;
        // Stale values in the caller's flags must not reach the sink.
        BOOL noMenu = TRUE, showMenu = TRUE, greyZoom = TRUE;
        m_control->FireBeforeRMBMenuDisplay(kWideItem, &noMenu, &showMenu, &greyZoom);
        ASSERT_EQ(m_sink.m_heard.size(), 1u);
        // The values are what the sink read on arrival: false three times, although the caller's
        // variables held TRUE.
        const HeardEvent expected{
            18,
            {VT_I8, VT_BOOL | VT_BYREF, VT_BOOL | VT_BYREF, VT_BOOL | VT_BYREF},
            {kWideItem, VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE}};
        EXPECT_EQ(m_sink.m_heard[0], expected);
        // Compared with TRUE exactly, so an answer of -1 or 1 must both come back as 1.
        EXPECT_EQ(noMenu, flags.noMenu);
        EXPECT_EQ(showMenu, flags.showMenu);
        EXPECT_EQ(greyZoom, flags.greyZoom);
    }
}

TEST_F(ResultControlEventsTest, AnUnadvisedSinkHearsNothing)
{
    // TearDown disconnects once more after this, so unadvise has to accept a sink that is already
    // disconnected.
    m_sink.unadvise();
    m_control->FireOnRun();
    EXPECT_TRUE(m_sink.m_heard.empty());
    // The connection must also have given back the references it took on the sink.
    EXPECT_EQ(m_sink.m_references, 0u);
}
} // namespace
