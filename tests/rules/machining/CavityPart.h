// Three milled cavities and the faces of a few holes around them, opened in the stand-in
// host and recognised by the machining recognizer; the records to recognise are the test's.
// Lengths in metres, z up, the block's top at z 40 mm; cavities open to +z have the axis
// (0, 0, -1) and are 15 mm deep.
//
// Faces: the pocket "p.floor" (x 0..20, y -10..10 mm at z 25) and its walls "p.wx0", "p.wx1"
// (x 0 and 20), "p.wy0", "p.wy1" (y -10 and 10); the floor of a second pocket "q.floor" (x
// 40..60) and of a third "r.floor" (x 70..90), both at z 25 with y -10..10. Hole walls, radius
// 2 mm unless said: "cross.a" and "cross.b" along x at y 0, z 30 (x -10..0 and 20..30), whose
// rims are the circles cut in the walls p.wx0 and p.wx1; "floor.hole" about (10, 0) and
// "through.hole" about (15, 5) mm, from the pocket's floor down to z 10, their rims cut in
// p.floor; "touch.hole" about (-2, -10) mm from z 20 to 40, whose circles start at the
// pocket's corner (0, -10) mm and so touch the walls p.wx0 and p.wy0 there; "far.hole" about
// (-30, 0) mm, touching nothing.
#pragma once

#include "RecognisedMachiningPart.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class CavityPart : public RecognisedMachiningPart
{
public:
    explicit CavityPart(const std::vector<nlohmann::json>& features);
};

// The profile sheet record of a rectangle x0..x1, y0..y1 mm at z 40 mm, facing +z.
nlohmann::json TopProfile(double x0, double y0, double x1, double y1);
// A point in millimetres, as a record's member.
nlohmann::json At(double x, double y, double z);
