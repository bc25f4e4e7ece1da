#include "ThicknessDrawing.h"

#include <FRPosition.h>
#include <FRUnitVector.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace
{
// Polygon stipple, lighting, depth buffer, accumulation buffer, viewport and enable bits, and
// the current normal, which the cone sets.
constexpr GLbitfield kMarkerAttributes = 0x2B50 | GL_CURRENT_BIT;
// What the segment and its dots change besides: colour, point size and smoothing, line width
// and smoothing, the smoothing hint, blending and colour tracking.
constexpr GLbitfield kLineAttributes = GL_CURRENT_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_HINT_BIT |
                                       GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT;
constexpr double kDegreesPerRadian = 57.29577951308238;
constexpr double kConeShare = 0.25;
constexpr int kConeSlices = 10;
constexpr int kConeStacks = 3;
constexpr int kSphereSlices = 20;
constexpr int kSphereStacks = 20;
// Below this the rotation axis of the cone is taken as zero: the marker runs along z.
constexpr double kAxisTolerance = 1e-12;

void Vertex(const double p[3])
{
    glVertex3f(static_cast<GLfloat>(p[0]), static_cast<GLfloat>(p[1]), static_cast<GLfloat>(p[2]));
}

void Translate(const FRPosition& p)
{
    glTranslatef(static_cast<GLfloat>(p.x()), static_cast<GLfloat>(p.y()),
                 static_cast<GLfloat>(p.z()));
}

// Turns the z axis onto the direction. Along +z there is nothing to turn; along -z the axis of
// the usual rotation vanishes, so the cone is turned half round the x axis instead.
void RotateZOnto(const FRUnitVector& direction)
{
    const double axisX = -direction.y();
    const double axisY = direction.x();
    if (std::hypot(axisX, axisY) < kAxisTolerance)
    {
        if (direction.z() < 0)
            glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
        return;
    }
    const double angle = std::acos(std::clamp(direction.z(), -1.0, 1.0)) * kDegreesPerRadian;
    glRotatef(static_cast<GLfloat>(angle), static_cast<GLfloat>(axisX), static_cast<GLfloat>(axisY),
              0.0f);
}

void SetRubyMaterial()
{
    const GLfloat ambient[] = {0.1745f, 0.01175f, 0.01175f, 1.0f};
    const GLfloat diffuse[] = {0.61424f, 0.04136f, 0.04136f, 1.0f};
    const GLfloat specular[] = {0.727811f, 0.626959f, 0.626959f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 76.8f);
}

// The end dots: red at p1, blue at p2.
void DrawEndDots(const double p1[3], const double p2[3])
{
    GLfloat pointSize = 1.0f;
    glGetFloatv(GL_POINT_SIZE, &pointSize);
    glPointSize(5.0f);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_POINTS);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    Vertex(p1);
    glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
    Vertex(p2);
    glEnd();
    glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    glDisable(GL_POINT_SMOOTH);
    glPointSize(pointSize);
}

// The current matrix mode; -1 when it cannot be read.
GLint MatrixMode()
{
    GLint mode = -1;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    return mode;
}

void RestoreMatrixMode(GLint mode)
{
    if (mode != -1)
        glMatrixMode(static_cast<GLenum>(mode));
}
} // namespace

void DrawThicknessArrow(double length, const double p1[3], const double p2[3])
{
    if (length < 0)
        return;
    const FRPosition start(p1[0], p1[1], p1[2]);
    const FRUnitVector direction(p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]);
    // Coinciding ends give no direction to draw along.
    if (direction.len() == 0.0)
        return;
    const double coneLength = kConeShare * length;
    const FRPosition base = start + direction * (length - coneLength);

    glPushAttrib(kMarkerAttributes);
    glDisable(GL_LIGHTING);
    DrawThicknessLine(p1, p2);

    const GLint mode = MatrixMode();
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_COLOR_MATERIAL);
    glPushMatrix();
    Translate(base);
    RotateZOnto(direction);
    SetRubyMaterial();
    GLUquadric* cone = gluNewQuadric();
    if (cone)
    {
        gluCylinder(cone, coneLength / 6, 0.0, coneLength, kConeSlices, kConeStacks);
        gluDeleteQuadric(cone);
    }
    glPopMatrix();
    glPopAttrib();
    RestoreMatrixMode(mode);
}

void DrawThicknessLine(const double p1[3], const double p2[3])
{
    glPushAttrib(kLineAttributes);
    glPushMatrix();
    // The colours of the segment must not become the view's material.
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
    glLineWidth(2.0f);
    glColor4f(0.5f, 1.0f, 0.5f, 1.0f);
    glBegin(GL_LINES);
    Vertex(p1);
    Vertex(p2);
    glEnd();
    DrawEndDots(p1, p2);
    glPopMatrix();
    glPopAttrib();
}

void DrawThicknessSpheres(double length, const double p1[3], const double direction[3],
                          const double p2[3])
{
    if (length < 0)
        return;
    const FRUnitVector along(direction[0], direction[1], direction[2]);
    if (along.len() == 0.0)
        return;
    const FRPosition middle = FRPosition(p1[0], p1[1], p1[2]) + along * (length / 2);

    glPushAttrib(kMarkerAttributes | kLineAttributes);
    glDisable(GL_LIGHTING);
    DrawEndDots(p1, p2);
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    DrawSphere(middle.x(), middle.y(), middle.z(), length / 2);
    glPopAttrib();
}

void DrawSphere(double x, double y, double z, double radius)
{
    const GLint mode = MatrixMode();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    Translate(FRPosition(x, y, z));
    GLUquadric* sphere = gluNewQuadric();
    if (sphere)
    {
        gluSphere(sphere, radius, kSphereSlices, kSphereStacks);
        gluDeleteQuadric(sphere);
    }
    glPopMatrix();
    RestoreMatrixMode(mode);
}
