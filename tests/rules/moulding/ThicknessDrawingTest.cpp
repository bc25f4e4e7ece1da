#include "MouldedRun.h"
#include "OffscreenContext.h"

#include <CQELIMMinimumWallThicknessResult.h>
#include <ThicknessDrawing.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Pixel = std::array<GLubyte, 4>;

constexpr int kSize = 200;
// The view shows model x and y from -5 to 5 mm, 50 micrometres a pixel.
constexpr double kHalfView = 0.005;
constexpr int kCentre = kSize / 2;

int Column(double x)
{
    return static_cast<int>((x + kHalfView) / (2 * kHalfView) * kSize);
}

// Lit ruby, darker than the dots' red.
bool IsRuby(const Pixel& p)
{
    return p[0] > 40 && p[0] > 4 * p[1] && p[0] > 4 * p[2];
}

bool IsGreen(const Pixel& p)
{
    return p[1] > 100 && p[1] > p[0] && p[1] > p[2];
}

bool IsRed(const Pixel& p)
{
    return p[0] > 128 && p[1] < 100 && p[2] < 100;
}

bool IsBlue(const Pixel& p)
{
    return p[2] > 128 && p[0] < 100 && p[1] < 100;
}

bool IsBlack(const Pixel& p)
{
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

// An orthographic view of the model in an offscreen context, lit from the viewer and tested
// for depth, as the host's model view is when a finding is displayed.
class MarkerDrawing : public testing::Test
{
protected:
    void SetUp() override
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kHalfView, kHalfView, -kHalfView, kHalfView, -kHalfView, kHalfView);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_LIGHT0);
        glEnable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        Clear();
    }

    static void Clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

    // Whether any pixel of the rows around the marker's line at column x passes the test.
    bool AnyAround(const std::vector<GLubyte>& pixels, int x, bool (*test)(const Pixel&)) const
    {
        for (int y = kCentre - 2; y <= kCentre + 2; ++y)
            if (test(m_gl.Pixel(pixels, x, y)))
                return true;
        return false;
    }

    OffscreenContext m_gl{kSize, kSize};
};

// The cone is a quarter of the length, a sixth of that across its base, and ends the length
// from the first point: at the second point when the length is the segment's.
TEST_F(MarkerDrawing, DrawsAGreenSegmentWithEndDotsAndARubyConeEndingTheLengthAlong)
{
    const double p1[] = {-0.004, 0, 0};
    const double p2[] = {0.004, 0, 0};
    const struct
    {
        const char* what;
        double length;
        double coneBase; // x, metres
        int coneColumns; // where the cone is wider than 1.5 pixels
    } cases[] = {
        // A cone 40 pixels long, 6.7 pixels in radius at its base.
        {"the segment's length", 0.008, 0.002, 31},
        // 20 pixels long, 3.3 in radius; its tip halfway along the segment.
        {"half the segment's length", 0.004, -0.001, 11},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Clear();
        DrawThicknessArrow(c.length, p1, p2);
        const std::vector<GLubyte> pixels = m_gl.ReadPixels();

        EXPECT_TRUE(AnyAround(pixels, Column(-0.002), IsGreen)) << "the segment";
        EXPECT_TRUE(AnyAround(pixels, Column(-0.004), IsRed)) << "the first point's dot";
        EXPECT_TRUE(AnyAround(pixels, Column(0.004), IsBlue)) << "the second point's dot";
        EXPECT_TRUE(IsBlack(m_gl.Pixel(pixels, Column(0), kCentre + 20))) << "off the marker";

        // The row whose centre lies 1.5 pixels above the segment, past the first point's dot.
        std::vector<int> ruby;
        for (int x = Column(-0.003); x < kSize; ++x)
            if (IsRuby(m_gl.Pixel(pixels, x, kCentre + 1)))
                ruby.push_back(x);
        ASSERT_FALSE(ruby.empty());
        EXPECT_NEAR(ruby.front(), Column(c.coneBase), 2);
        EXPECT_NEAR(ruby.size(), c.coneColumns, 3);
        EXPECT_EQ(ruby.back() - ruby.front() + 1, static_cast<int>(ruby.size())) << "one run";
        EXPECT_TRUE(IsBlack(m_gl.Pixel(pixels, Column(c.coneBase) + 2, kCentre + 9)))
            << "beyond the base";
    }
}

struct AxisCase
{
    const char* what;
    std::array<double, 3> p1, p2;
    float turnAboutZ; // degrees: -90 shows model y along the screen's x
    float turnAboutY; // degrees: 90 shows model z along the screen's x
    int coneSide;     // +1 right of the centre, -1 left
};

TEST_F(MarkerDrawing, TheConePointsTowardsTheSecondPointAlongEveryAxis)
{
    const AxisCase cases[] = {
        {"along +x", {-0.004, 0, 0}, {0.004, 0, 0}, 0, 0, 1},
        {"along -x", {0.004, 0, 0}, {-0.004, 0, 0}, 0, 0, -1},
        {"along +z", {0, 0, -0.004}, {0, 0, 0.004}, 0, 90, 1},
        {"along -z", {0, 0, 0.004}, {0, 0, -0.004}, 0, 90, -1},
        {"along -y", {0, 0.004, 0}, {0, -0.004, 0}, -90, 0, -1},
    };
    for (const AxisCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Clear();
        glLoadIdentity();
        glRotatef(c.turnAboutZ, 0, 0, 1);
        glRotatef(c.turnAboutY, 0, 1, 0);
        DrawThicknessArrow(0.008, c.p1.data(), c.p2.data());
        const std::vector<GLubyte> pixels = m_gl.ReadPixels();
        const int coneColumn = kCentre + c.coneSide * 55; // 2.75 mm from the centre
        const int otherColumn = kCentre - c.coneSide * 55;
        EXPECT_TRUE(AnyAround(pixels, coneColumn, IsRuby)) << "cone on the second point's side";
        EXPECT_FALSE(AnyAround(pixels, otherColumn, IsRuby)) << "no cone at the first point";
        EXPECT_TRUE(AnyAround(pixels, otherColumn, IsGreen)) << "the segment";
    }
}

TEST_F(MarkerDrawing, DrawsNothingForCoincidingEndsOrANegativeLength)
{
    const struct
    {
        const char* what;
        double length;
        std::array<double, 3> p1, p2;
    } cases[] = {
        {"coinciding ends", 0.004, {0.001, 0.001, 0}, {0.001, 0.001, 0}},
        {"ends closer than the kernel's resolution", 0.004, {0, 0, 0}, {0, 0, 5e-7}},
        {"a negative length", -0.004, {-0.004, 0, 0}, {0.004, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Clear();
        DrawThicknessArrow(c.length, c.p1.data(), c.p2.data());
        const std::vector<GLubyte> pixels = m_gl.ReadPixels();
        int lit = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                lit += IsBlack(m_gl.Pixel(pixels, x, y)) ? 0 : 1;
        EXPECT_EQ(lit, 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Every state the drawing touches, read back as numbers.
std::vector<float> DrawingState()
{
    std::vector<float> state;
    for (const GLenum capability : {GL_LIGHTING, GL_LIGHT0, GL_BLEND, GL_COLOR_MATERIAL,
                                    GL_LINE_SMOOTH, GL_POINT_SMOOTH, GL_DEPTH_TEST})
        state.push_back(glIsEnabled(capability) ? 1.0f : 0.0f);
    const auto read = [&](GLenum name, int count)
    {
        std::vector<GLfloat> values(16, -7.0f);
        glGetFloatv(name, values.data());
        state.insert(state.end(), values.begin(), values.begin() + count);
    };
    read(GL_MATRIX_MODE, 1);
    read(GL_MODELVIEW_MATRIX, 16);
    read(GL_PROJECTION_MATRIX, 16);
    read(GL_MODELVIEW_STACK_DEPTH, 1);
    read(GL_PROJECTION_STACK_DEPTH, 1);
    read(GL_ATTRIB_STACK_DEPTH, 1);
    read(GL_LINE_WIDTH, 1);
    read(GL_POINT_SIZE, 1);
    read(GL_LINE_SMOOTH_HINT, 1);
    read(GL_BLEND_SRC, 1);
    read(GL_BLEND_DST, 1);
    read(GL_CURRENT_COLOR, 4);
    read(GL_CURRENT_NORMAL, 3);
    read(GL_VIEWPORT, 4);
    for (const GLenum face : {GL_FRONT, GL_BACK})
        for (const GLenum parameter :
             {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION, GL_SHININESS})
        {
            GLfloat values[4] = {-7.0f, -7.0f, -7.0f, -7.0f};
            glGetMaterialfv(face, parameter, values);
            state.insert(state.end(), values, values + 4);
        }
    return state;
}

TEST_F(MarkerDrawing, EveryStateTheDrawingChangesIsRestored)
{
    const double p1[] = {-0.004, 0.001, 0};
    const double p2[] = {0.004, 0.001, 0};
    const double alongZ1[] = {0, 0, 0.004};
    const double alongZ2[] = {0, 0, -0.004};
    const double direction[] = {1, 0, 0};
    const struct
    {
        const char* what;
        std::function<void()> draw;
    } drawings[] = {
        {"arrow", [&] { DrawThicknessArrow(0.008, p1, p2); }},
        {"arrow along -z", [&] { DrawThicknessArrow(0.008, alongZ1, alongZ2); }},
        {"segment", [&] { DrawThicknessLine(p1, p2); }},
        {"spheres", [&] { DrawThicknessSpheres(0.008, p1, direction, p2); }},
    };
    // A state unlike the one the drawing sets, with the projection matrix current.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_EMISSION);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glEnable(GL_DEPTH_TEST);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glLineWidth(3);
    glPointSize(2);
    glNormal3f(0, 1, 0);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    const GLfloat ambient[] = {0.3f, 0.3f, 0.1f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 5);
    glMatrixMode(GL_PROJECTION);
    for (const auto& drawing : drawings)
    {
        SCOPED_TRACE(drawing.what);
        const std::vector<float> before = DrawingState();
        drawing.draw();
        EXPECT_EQ(DrawingState(), before);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(MarkerDrawing, TheSphereMarkerShowsAGreySphereHalfwayWithTheEndDots)
{
    const double p1[] = {-0.004, 0, 0};
    const double p2[] = {0.004, 0, 0};
    const double direction[] = {1, 0, 0};
    DrawThicknessSpheres(0.004, p1, direction, p2);
    const std::vector<GLubyte> pixels = m_gl.ReadPixels();
    // Its middle is 2 mm from the first point, its radius 2 mm.
    const Pixel middle = m_gl.Pixel(pixels, Column(-0.002), kCentre + 10);
    EXPECT_GT(middle[0], 40);
    EXPECT_NEAR(middle[0], middle[1], 2);
    EXPECT_NEAR(middle[1], middle[2], 2);
    EXPECT_TRUE(IsBlack(m_gl.Pixel(pixels, Column(-0.002), kCentre + 50)));
    EXPECT_TRUE(AnyAround(pixels, Column(0.004), IsBlue));
}

// A finding draws the segment it was measured along, in metres, when the view repaints.
TEST_F(MarkerDrawing, AFindingDisplaysItsMarker)
{
    const auto registered = RegisteredRule(QEL_IM_MINIMUM_WALL_THICKNESS, 0);
    const double first[] = {-4, 0, 0};
    const double second[] = {4, 0, 0};
    const struct
    {
        const char* what;
        double thickness; // millimetres
        bool drawn;
    } cases[] = {
        {"a wall", 8.0, true},
        {"a negative thickness", -8.0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Clear();
        const CQELIMMinimumWallThicknessResult finding({}, c.thickness, 10.0, first, second);
        EXPECT_TRUE(finding.Display());
        const std::vector<GLubyte> pixels = m_gl.ReadPixels();
        EXPECT_EQ(AnyAround(pixels, Column(0.003), IsRuby), c.drawn);
        EXPECT_EQ(AnyAround(pixels, Column(-0.001), IsGreen), c.drawn);
    }
}
} // namespace
