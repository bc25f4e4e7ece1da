// A model view's drawing: while the view's sinks hear that it drew, an OpenGL context of the
// view is current and what they draw shows in the view; at any other time none is.
#include "HostTest.h"

#include <atlcom.h>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <GL/gl.h>
#include <vortell/DocumentControl.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace vortell::test
{
namespace
{
// Notes at each drawn event whether a context is current, then runs the test's own drawing, if one
// is set. The source id 4 has to be the same in the base class and in the sink map entry, because
// ATL finds the handler by it.
class DrawingSink
    : public CComObjectRootEx<CComSingleThreadModel>,
      public IUnknown,
      public IDispEventImpl<4, DrawingSink, &__uuidof(DModelViewEvents), &LIBID_VOPublished>
{
public:
    BEGIN_COM_MAP(DrawingSink)
    COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()

    BEGIN_SINK_MAP(DrawingSink)
    SINK_ENTRY_EX(4, __uuidof(DModelViewEvents), voViewEventDrawn, &DrawingSink::OnDrawn)
    END_SINK_MAP()

    HRESULT OnDrawn()
    {
        // Noted before the callback runs, so that the entry tells what the view set up and not
        // what the callback changed.
        m_contextCurrent.push_back(eglGetCurrentContext() != EGL_NO_CONTEXT);
        if (m_draw)
            m_draw();
        return S_OK;
    }

    std::vector<bool> m_contextCurrent;
    std::function<void()> m_draw;
};

class ViewDrawingTest : public BlockWithHoleTest
{
protected:
    void SetUp() override
    {
        BlockWithHoleTest::SetUp();
        ASSERT_EQ(m_document->GetFirstModelView(&m_view), S_OK);
        ASSERT_EQ(CComObject<DrawingSink>::CreateInstance(&m_sink), S_OK);
        // CreateInstance returns an object whose count is zero. This reference keeps the sink
        // alive until TearDown releases it.
        m_sink->AddRef();
        ASSERT_EQ(m_sink->DispEventAdvise(m_view), S_OK);
    }

    void TearDown() override
    {
        // The connection ends while both the view and the sink still exist; after the releases
        // below there might be no sink left to disconnect.
        m_sink->DispEventUnadvise(m_view);
        m_sink->Release();
        m_view.Release();
        BlockWithHoleTest::TearDown();
    }

    // The pixel at (x, y) from the bottom left as 0xRRGGBB.
    static std::uint32_t At(const std::vector<std::uint8_t>& pixels, int x, int y)
    {
        // Four bytes a pixel, rows counted from the bottom: (10, 120) begins at byte (120 *
        // kViewWidth + 10) * 4. The fourth byte is left out of the result.
        const std::size_t at = (static_cast<std::size_t>(y) * DocumentControl::kViewWidth + x) * 4;
        return static_cast<std::uint32_t>(pixels[at] << 16 | pixels[at + 1] << 8 | pixels[at + 2]);
    }

    CComPtr<IVoModelView> m_view;
    CComObject<DrawingSink>* m_sink = nullptr;
};

TEST_F(ViewDrawingTest, SinksDrawIntoTheViewWhileTheyHearItDrew)
{
    DocumentControl& control = *GetDocumentControl(m_document);
    // Nothing has been drawn yet, so there are no pixels to give.
    EXPECT_TRUE(control.ViewPixels(m_view).empty());
    // The left half red, as an add-in's marker would be drawn.
    m_sink->m_draw = []
    {
        // With both matrices at identity the rectangle's corners are clip coordinates, so x from
        // -1 to 0 covers the left half whatever matrices the view had loaded.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1.0F, 0.0F, 0.0F);
        glRectf(-1.0F, -1.0F, 0.0F, 1.0F);
    };
    ASSERT_EQ(m_document->Redraw(), S_OK);
    EXPECT_EQ(m_sink->m_contextCurrent, std::vector<bool>{true});
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);

    std::vector<std::uint8_t> pixels = control.ViewPixels(m_view);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(DocumentControl::kViewWidth) *
                                 DocumentControl::kViewHeight * 4);
    EXPECT_EQ(At(pixels, 10, 120), 0xFF0000u);
    // Column 300 lies outside the red half, so its colour serves below as the background's.
    const std::uint32_t background = At(pixels, 300, 120);
    EXPECT_NE(background, 0xFF0000u);

    // The next drawing starts from the background again: what is not drawn again is gone.
    m_sink->m_draw = nullptr;
    ASSERT_EQ(m_document->Redraw(), S_OK);
    pixels = control.ViewPixels(m_view);
    EXPECT_EQ(At(pixels, 10, 120), background);
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}
TEST_F(ViewDrawingTest, ViewsNotKeepingPixelsStillDrawWithNoContextCurrent)
{
    DocumentControl& control = *GetDocumentControl(m_document);
    ASSERT_EQ(m_document->Redraw(), S_OK);
    ASSERT_FALSE(control.ViewPixels(m_view).empty());

    control.KeepViewPixels(false);
    ASSERT_EQ(m_document->Redraw(), S_OK);
    // One entry for each redraw: true while pixels were kept, false after keeping was turned off.
    // The event arrives either way.
    EXPECT_EQ(m_sink->m_contextCurrent, (std::vector<bool>{true, false}));
    EXPECT_TRUE(control.ViewPixels(m_view).empty());

    control.KeepViewPixels(true);
    ASSERT_EQ(m_document->Redraw(), S_OK);
    EXPECT_EQ(m_sink->m_contextCurrent.back(), true);
    EXPECT_FALSE(control.ViewPixels(m_view).empty());
}
TEST_F(ViewDrawingTest, ReadingAnotherViewWhileDrawingKeepsTheDrawingViewCurrent)
{
    DocumentControl& control = *GetDocumentControl(m_document);
    CComPtr<IVoModelView> other;
    ASSERT_EQ(control.OpenModelView(&other), S_OK);
    // Gives both views pixels before the callback is set, so that reading the other view in
    // mid-drawing finds some.
    ASSERT_EQ(m_document->Redraw(), S_OK);
    std::vector<std::uint8_t> otherPixels;
    m_sink->m_draw = [&]
    {
        // Were this read to leave another context current, or none, the rectangle drawn after it
        // would miss the drawing view and the red pixel expected below would not be there.
        otherPixels = control.ViewPixels(other);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1.0F, 0.0F, 0.0F);
        glRectf(-1.0F, -1.0F, 0.0F, 1.0F);
    };
    ASSERT_EQ(m_document->Redraw(), S_OK);
    EXPECT_FALSE(otherPixels.empty());
    EXPECT_EQ(At(control.ViewPixels(m_view), 10, 120), 0xFF0000u);
    EXPECT_NE(At(control.ViewPixels(other), 10, 120), 0xFF0000u);
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    ASSERT_EQ(control.CloseModelView(other), S_OK);
}
} // namespace
} // namespace vortell::test
