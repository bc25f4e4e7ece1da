// Markers of a measured wall, drawn into the current OpenGL context in model coordinates
// (metres): a green segment from p1 to p2 with a red dot at p1 and a blue one at p2, and a
// ruby cone that ends length from p1 towards p2. Every GL state a marker changes is restored
// when it is drawn; a marker whose ends coincide is not drawn.
#pragma once

#include "PellionApi.h"

// The marker of a finding; nothing for a negative length.
PELLION_API void DrawThicknessArrow(double length, const double p1[3], const double p2[3]);
// The segment and its two end dots.
PELLION_API void DrawThicknessLine(const double p1[3], const double p2[3]);
// Another marker: the end dots and a grey lit sphere of diameter length halfway along the
// direction from p1.
PELLION_API void DrawThicknessSpheres(double length, const double p1[3], const double direction[3],
                                      const double p2[3]);
PELLION_API void DrawSphere(double x, double y, double z, double radius);
