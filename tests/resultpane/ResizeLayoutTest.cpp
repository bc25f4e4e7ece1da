// The layout engine on the pane dialog. The template's controls are at fixed pixel
// places (its font is 6 x 13 pixels a character); the expected rectangles follow
// from those places, the caption widths of the machining and sheet-metal panels and
// the 15-pixel row step.
#include "PaneDialogTest.h"

namespace
{
using namespace qelvane::test;
using ResizeLayoutTest = PaneDialogTest;

constexpr int kTallHeight = 600;

struct Place
{
    int id;
    RECT rect; // left, top, right, bottom in the dialog's client coordinates
};

std::string describe(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

RECT box(int left, int top, int width, int height)
{
    return RECT{left, top, left + width, top + height};
}

class PanelLayoutTest : public ResizeLayoutTest
{
protected:
    void expectPlaces(const std::vector<Place>& places)
    {
        for (const Place& place : places)
            EXPECT_EQ(describe(placeOf(place.id)), describe(place.rect)) << "control " << place.id;
    }
};

// At 249 pixels every caption fits on its line (the room is 249 - 25 = 224): each
// takes its width + 2, one line high, two for the long sheet-metal captions. The
// hole-size line goes under the last machining edit (105, 410) and the limits frame
// ends 7 pixels below it; the reset button sits 15 below the frame.
TEST_F(PanelLayoutTest, AWidePaneSetsEveryCaptionOnItsLinesAndPlacesTheLineUnderThePanel)
{
    resize(kInitialWidth, kTallHeight);

    expectPlaces({
        {7070, box(9, 159, 173, 15)},
        {7071, box(9, 198, 211, 15)},
        {7096, box(9, 315, 221, 15)},
        {7085, box(9, 393, 197, 15)},
        {7098, box(9, 159, 195, 15)},
        {7100, box(9, 198, 207, 30)},
        {7120, box(9, 413, 167, 15)},
        {7087, box(105, 410, 75, 20)},
        {7133, box(75, 435, 105, 15)},
        {7127, box(80, 445, 105, 2)},
        {7131, box(115, 460, 60, 20)},
        {7069, box(6, 143, 225, 314)},
        {7066, box(6, 78, 225, 59)},
        {7099, box(9, 472, 90, 23)},
        {6002, box(6, 114, 225, 228)},
    });
}

// At 220 the room is 195: the captions that need more wrap onto two lines at the
// room's width and push the rows below them down 15 pixels each; 7098 needs exactly
// 195 and keeps its size. Frames and tree are 220 - 5 wide.
TEST_F(PanelLayoutTest, CaptionsWiderThanTheRoomWrapAndPushTheRowsBelowThemDown)
{
    resize(kInitialWidth, kTallHeight);
    resize(220, kTallHeight);

    expectPlaces({
        {7070, box(9, 159, 173, 15)},  // needs 173: one line
        {7071, box(9, 198, 195, 30)},  // needs 211: wraps
        {7075, box(105, 230, 75, 20)}, // below one wrapped caption
        {7076, box(9, 252, 194, 15)},  // needs 194: one line, moved down
        {7079, box(9, 291, 195, 30)},  // wraps
        {7096, box(9, 345, 195, 30)},  // wraps
        {7094, box(105, 377, 75, 20)}, // below three
        {7082, box(9, 399, 188, 15)},
        {7085, box(9, 438, 195, 30)},  // wraps
        {7087, box(105, 470, 75, 20)}, // below four
        {7092, box(180, 470, 15, 20)},
        {7133, box(75, 495, 105, 15)},
        {7131, box(115, 520, 60, 20)},
        {7069, box(6, 143, 215, 374)},
        {7099, box(9, 532, 90, 23)},
        {7098, box(9, 159, 195, 15)}, // needs exactly the room
        {7100, box(9, 198, 195, 30)},
        {7108, box(105, 229, 75, 20)}, // two-line captions push nothing
        {6002, box(6, 114, 215, 228)},
    });
}

// At 195 the room is 170: no caption that needs more is touched, so nothing moves;
// only the tree and the frames narrow to 190.
TEST_F(PanelLayoutTest, AtTheNarrowestWideWidthCaptionsKeepTheirSize)
{
    resize(kInitialWidth, kTallHeight);
    resize(195, kTallHeight);

    expectPlaces({
        {7070, box(9, 159, 173, 15)},
        {7096, box(9, 315, 221, 15)},
        {7100, box(9, 198, 207, 30)},
        {7120, box(9, 413, 167, 15)},
        {7087, box(105, 410, 75, 20)},
        {7133, box(75, 435, 105, 15)},
        {7069, box(6, 143, 190, 314)},
        {7066, box(6, 78, 190, 59)},
        {6002, box(6, 114, 190, 228)},
    });
}

// Below 195 every caption wider than 170 is set to 170 x 30; a caption that was one
// line pushes the rows below it down once. The tree keeps its width.
TEST_F(PanelLayoutTest, ANarrowPaneWrapsEveryLongCaptionAtTheNarrowWidth)
{
    resize(kInitialWidth, kTallHeight);
    resize(194, kTallHeight);

    expectPlaces({
        {7070, box(9, 159, 170, 30)},
        {7072, box(105, 191, 75, 20)},
        {7071, box(9, 213, 170, 30)},
        {7076, box(9, 267, 170, 30)},
        {7079, box(9, 321, 170, 30)},
        {7096, box(9, 375, 170, 30)},
        {7082, box(9, 429, 170, 30)},
        {7085, box(9, 483, 170, 30)},
        {7087, box(105, 515, 75, 20)},
        {7133, box(75, 540, 105, 15)},
        {7131, box(115, 565, 60, 20)},
        {7069, box(6, 143, 190, 419)},
        {7099, box(9, 577, 90, 23)},
        {7098, box(9, 159, 170, 30)},
        {7100, box(9, 213, 170, 30)},
        {7122, box(105, 444, 75, 20)},
        {7120, box(9, 428, 167, 15)},
        {6002, box(6, 114, 225, 228)},
    });
}

std::string withoutFirstLine(const std::string& dump)
{
    return dump.substr(dump.find('\n') + 1);
}

TEST_F(ResizeLayoutTest, NarrowingAgainChangesNothingAndWideningRestoresTheRows)
{
    // Out of the start view, whose box places the standards-checker link by the width.
    m_dialog->ShowView(PaneViewResults);
    resize(kInitialWidth, kTallHeight);
    const std::string wide = uidriver::dumpWindowTreeUtf8(m_dialog->GetSafeHwnd());
    resize(194, kTallHeight);
    const std::string narrow = uidriver::dumpWindowTreeUtf8(m_dialog->GetSafeHwnd());
    resize(180, kTallHeight);
    EXPECT_EQ(withoutFirstLine(uidriver::dumpWindowTreeUtf8(m_dialog->GetSafeHwnd())),
              withoutFirstLine(narrow));
    resize(kInitialWidth, kTallHeight);
    EXPECT_EQ(uidriver::dumpWindowTreeUtf8(m_dialog->GetSafeHwnd()), wide);
}

// A caption wrapped by a narrow pass keeps its two lines where the room equals its
// need, so its rows stay down.
TEST_F(PanelLayoutTest, ARoomEqualToTheNeedKeepsAWrappedCaption)
{
    resize(kInitialWidth, kTallHeight);
    resize(194, kTallHeight);
    resize(220, kTallHeight);

    expectPlaces({{7098, box(9, 159, 170, 30)}, {7111, box(105, 191, 75, 20)}});
}

// The hole-size line follows the active panel's last edit; the frame closes 7
// pixels under the line, or under the last moulding edit, which has no line.
TEST_F(PanelLayoutTest, TheLineAndFrameFollowTheActivePanel)
{
    const struct
    {
        int radio;
        std::vector<Place> places;
    } cases[] = {
        {7097,
         {{7133, box(75, 454, 105, 15)},
          {7127, box(80, 464, 105, 2)},
          {7131, box(115, 479, 60, 20)},
          {7069, box(6, 143, 225, 333)},
          {7099, box(9, 491, 90, 23)}}},
        {7151,
         {{7133, box(75, 240, 105, 15)},
          {7131, box(115, 265, 60, 20)},
          {7069, box(6, 143, 225, 99)},
          {7099, box(9, 257, 90, 23)}}},
        {7068, {{7133, box(75, 435, 105, 15)}, {7069, box(6, 143, 225, 314)}}},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.radio);
        chooseProcess(testCase.radio);
        m_dialog->PlaceBelowPanel();
        expectPlaces(testCase.places);
    }
}
} // namespace
