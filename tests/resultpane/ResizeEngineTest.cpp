// The general mechanism of the layout engine: anchor factors, the centre rule,
// size limits and transparent option buttons, on a plain resizable dialog made from
// the pane's template.
#include "PaneDialogTest.h"

namespace
{
using namespace qelvane::test;

class ResizeEngineTest : public PaneDialogTest
{
protected:
    std::unique_ptr<CResizeDialog> makeDialog(UINT flags)
    {
        auto dialog =
            std::make_unique<CResizeDialog>(CQELResultDialog::kTemplateId, nullptr, flags);
        EXPECT_TRUE(dialog->Create(CQELResultDialog::kTemplateId, CWnd::FromHandle(m_host)));
        return dialog;
    }

    static RECT placeIn(const CWnd& dialog, int id)
    {
        RECT rect{};
        GetWindowRect(GetDlgItem(dialog.GetSafeHwnd(), id), &rect);
        MapWindowPoints(nullptr, dialog.GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
};

std::string describe(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

// Growing the dialog by 40 x 50 from 249 x 527: proportional edges move by the factor
// times the change; a centred control keeps its distance from the middle (124.5, then
// 144.5) on the side whose factor is 1.
TEST_F(ResizeEngineTest, EdgesFollowTheirFactorsAndCentredControlsTheMiddle)
{
    const auto dialog = makeDialog(0);
    dialog->AddItem(201, {0, 0, 0.5f, 0}, FALSE);
    dialog->AddItem(201, {0, 0, 0.5f, 0}, FALSE); // the factors add up
    dialog->AddItem(6009, {1, 0, 1, 0}, FALSE);
    dialog->AddItem(7016, {1, 0, 0, 0}, TRUE);
    dialog->AddItem(203, {1, 0, 1, 0}, TRUE);
    dialog->AddItem(204, {0, 1, 0, 1}, FALSE);
    dialog->AddItem(6002, {0, 0, 0, 1}, FALSE);
    dialog->AddItem(218, {}, FALSE);
    dialog->MoveWindow(0, 0, 289, 577);
    m_driver.pump();

    const std::pair<int, std::string> expected[] = {
        {201, "6,419 265x15"},
        {6009, "46,348 225x65"},
        {7016, "26,23 237x16"},
        {203, "46,439 225x15"},
        {204, "6,99 57x23"},
        {6002, "6,114 225x278"}, // the tree's width is kept between 190 and 225
        {218, "66,49 57x23"},
    };
    for (const auto& [id, place] : expected)
        EXPECT_EQ(describe(placeIn(*dialog, id)), place) << "control " << id;
}

TEST_F(ResizeEngineTest, WithoutRegisteredControlsResizingMovesNothing)
{
    const auto dialog = makeDialog(0);
    dialog->AddItem(9999, {1, 1, 1, 1}, FALSE); // no such control: nothing is registered
    const std::string before = uidriver::dumpWindowTreeUtf8(dialog->GetSafeHwnd());
    for (const int width : {194, 300})
    {
        dialog->MoveWindow(0, 0, width, 527);
        m_driver.pump();
        const std::string after = uidriver::dumpWindowTreeUtf8(dialog->GetSafeHwnd());
        EXPECT_EQ(after.substr(after.find('\n')), before.substr(before.find('\n'))) << width;
    }
}

TEST_F(ResizeEngineTest, SizeLimitsComeFromTheSizeAtInitialisation)
{
    const LONG unset = 1000;
    const struct
    {
        UINT flags;
        POINT minimum;
        POINT maximum;
    } cases[] = {
        {0, {249, 527}, {unset, unset}},
        {CResize::kFixedWidth | CResize::kFixedHeight, {249, 527}, {249, 527}},
        {CResize::kNoMinimumSize | CResize::kFixedWidth, {unset, unset}, {249, unset}},
    };
    for (const auto& testCase : cases)
    {
        const auto dialog = makeDialog(testCase.flags);
        MINMAXINFO info{};
        info.ptMinTrackSize = info.ptMaxTrackSize = info.ptMaxSize = POINT{unset, unset};
        dialog->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, testCase.minimum.x) << testCase.flags;
        EXPECT_EQ(info.ptMinTrackSize.y, testCase.minimum.y) << testCase.flags;
        EXPECT_EQ(info.ptMaxTrackSize.x, testCase.maximum.x) << testCase.flags;
        EXPECT_EQ(info.ptMaxTrackSize.y, testCase.maximum.y) << testCase.flags;
        EXPECT_EQ(info.ptMaxSize.x, testCase.maximum.x) << testCase.flags;
        EXPECT_EQ(info.ptMaxSize.y, testCase.maximum.y) << testCase.flags;
        EXPECT_NE(dialog->GetStyle() & WS_CLIPCHILDREN, 0u);
    }
    EXPECT_EQ(makeDialog(CResize::kNoClipChildren)->GetStyle() & WS_CLIPCHILDREN, 0u);
}

// Controls that went after registration are skipped; the others are laid out.
TEST_F(ResizeEngineTest, ControlsDestroyedAfterRegistrationAreSkipped)
{
    const auto dialog = makeDialog(0);
    dialog->AddItem(6009, {1, 0, 1, 0}, FALSE);
    dialog->AddItem(204, {1, 0, 1, 0}, FALSE);
    for (const int id : {6009, 7070, 7087, 7069})
        DestroyWindow(GetDlgItem(dialog->GetSafeHwnd(), id));
    for (const int width : {289, 194, 249})
    {
        dialog->MoveWindow(0, 0, width, 527);
        m_driver.pump();
    }
    EXPECT_EQ(describe(placeIn(*dialog, 204)), "6,49 57x23");
    EXPECT_EQ(describe(placeIn(*dialog, 7071)), "9,198 211x15");
}

// Option buttons and frames without a tab stop become transparent; push buttons and
// the first radio button, which has the tab stop, do not.
TEST_F(ResizeEngineTest, RegisteredOptionButtonsWithoutATabStopAreTransparent)
{
    const auto isTransparent = [](const CWnd& dialog, int id)
    {
        return (GetWindowLongW(GetDlgItem(dialog.GetSafeHwnd(), id), GWL_EXSTYLE) &
                WS_EX_TRANSPARENT) != 0;
    };
    const std::pair<int, bool> pane[] = {{7066, true}, {7067, false}, {7068, true}, {7097, true},
                                         {7151, true}, {7069, true},  {204, false}, {7131, false}};
    for (const auto& [id, transparent] : pane)
        EXPECT_EQ(isTransparent(*m_dialog, id), transparent) << id;

    const auto opaque = makeDialog(CResize::kOpaqueButtons);
    for (const auto& [id, transparent] : pane)
    {
        opaque->AddItem(static_cast<UINT>(id), {}, FALSE);
        EXPECT_FALSE(isTransparent(*opaque, id)) << id;
    }
}
} // namespace
