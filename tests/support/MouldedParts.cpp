/*
 * Builds an open box with two ribs on its floor out of flat faces bounded by rectangles square to
 * the axes. MouldedHousing makes the outer and inner skins from one set of dimensions, joins them
 * by the rim and calls Rib for the faces standing on the floor. BodyBuilder shares an edge where
 * corners coincide, so neighbouring rectangles have to use the same values. The ribs' face ids
 * then go into the moulding record.
 */
#include "MouldedParts.h"

#include "PartBuilder.h"

#include <string>

namespace qelvane::test
{
namespace
{
using nlohmann::json;

// Rectangles in millimetres, square to an axis, corner to corner.
LoopPath Loop(Vec a, Vec b, Vec c, Vec d)
{
    return {a, {LoopStep::Line(b), LoopStep::Line(c), LoopStep::Line(d), LoopStep::Line(a)}};
}

LoopPath InXY(double x0, double y0, double x1, double y1, double z)
{
    return Loop(Mm(x0, y0, z), Mm(x1, y0, z), Mm(x1, y1, z), Mm(x0, y1, z));
}

LoopPath InXZ(double x0, double z0, double x1, double z1, double y)
{
    return Loop(Mm(x0, y, z0), Mm(x1, y, z0), Mm(x1, y, z1), Mm(x0, y, z1));
}

LoopPath InYZ(double y0, double z0, double y1, double z1, double x)
{
    return Loop(Mm(x, y0, z0), Mm(x, y1, z0), Mm(x, y1, z1), Mm(x, y0, z1));
}

const Vec kLeft{-1, 0, 0}, kRight{1, 0, 0}, kFront{0, -1, 0}, kBack{0, 1, 0}, kDown{0, 0, -1},
    kUp{0, 0, 1};

// A rib standing on the floor (z = floor) from x0 to x1, y0 to y1, up to z = top.
json Rib(BodyBuilder& body, const std::string& id, double x0, double x1, double y0, double y1,
         double floor, double top)
{
    // The rib has no bottom face: its lower edges are those of the hole the floor has there, so
    // x0, x1, y0 and y1 must equal that hole's corners.
    body.Plane(id + ".sideA", kFront, InXZ(x0, floor, x1, top, y0));
    body.Plane(id + ".sideB", kBack, InXZ(x0, floor, x1, top, y1));
    body.Plane(id + ".top", kUp, InXY(x0, y0, x1, y1, top));
    body.Plane(id + ".end1", kLeft, InYZ(y0, floor, y1, top, x0));
    body.Plane(id + ".end2", kRight, InYZ(y0, floor, y1, top, x1));
    return {{"faces", {id + ".sideA", id + ".sideB", id + ".top", id + ".end1", id + ".end2"}},
            {"endFaces", {id + ".end1", id + ".end2"}}};
}
} // namespace

json MouldedHousing()
{
    constexpr double w = 60, d = 40, h = 25, floor = 2.5;
    // These are the positions of the inner faces, not thicknesses: right is 57 and back 36, so the
    // cavity measures 54.5 x 34.2.
    constexpr double left = 2.5, right = 60 - 3, front = 1.8, back = 40 - 4;
    constexpr double ribTop = floor + 7.5;
    PartBuilder part("mm", 2);
    BodyBuilder& body = part.AddBody();
    body.Plane("bottom", kDown, InXY(0, 0, w, d, 0));
    body.Plane("outerLeft", kLeft, InYZ(0, 0, d, h, 0));
    body.Plane("outerRight", kRight, InYZ(0, 0, d, h, w));
    body.Plane("outerFront", kFront, InXZ(0, 0, w, h, 0));
    body.Plane("outerBack", kBack, InXZ(0, 0, w, h, d));
    body.Plane("rim", kUp, InXY(0, 0, w, d, h), {InXY(left, front, right, back, h)});
    body.Plane("innerLeft", kRight, InYZ(front, floor, back, h, left));
    body.Plane("innerRight", kLeft, InYZ(front, floor, back, h, right));
    body.Plane("innerFront", kBack, InXZ(left, floor, right, h, front));
    body.Plane("innerBack", kFront, InXZ(left, floor, right, h, back));
    // Each rib takes 30 x 1.5 = 45 square millimetres from the floor: 1863.9 - 90 leaves 1773.9.
    body.Plane("floor", kUp, InXY(left, front, right, back, floor),
               {InXY(15, 12, 45, 13.5, floor), InXY(15, 24, 45, 25.5, floor)});
    const json rib1 = Rib(body, "r1", 15, 45, 12, 13.5, floor, ribTop);
    const json rib2 = Rib(body, "r2", 15, 45, 24, 25.5, floor, ribTop);
    body.Recognition("moulding") = {{"ribs", {rib1, rib2}},
                                    {"nonCriticalFaces", {"rim", "r1.top", "r2.top"}}};
    return part.Json();
}
} // namespace qelvane::test
