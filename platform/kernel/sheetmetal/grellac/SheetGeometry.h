// The measures the sheet-metal kernel takes on the host's geometry.
#pragma once

#include <FRPosition.h>
#include <FRUnitVector.h>
#include <MODENT_LIST.h>
#include <MOD_BODY.h>
#include <MOD_FACE.h>

#include <optional>
#include <vector>

inline namespace FR_KERNEL_FAMILY
{
// The sheet behind a planar base face: from points spread over the base face the kernel looks
// straight into the body for the first planar face that faces the other way; the distance
// that most points find is the thickness, and the faces found at it are the opposite faces.
// Nothing when the base face is not planar or no point finds such a face.
struct OppositeFaces
{
    double distance = 0.0;
    std::vector<MOD_FACE> faces;
};
std::optional<OppositeFaces> FindOppositeFaces(const MOD_BODY& body, const MOD_FACE& baseFace);

// The cylinder among the faces with the smallest (largest) radius; a null face when none is
// a cylinder.
MOD_FACE SmallestCylinder(const std::vector<MOD_FACE>& faces);
MOD_FACE LargestCylinder(const std::vector<MOD_FACE>& faces);
// The radius of a cylindrical face; 0 for any other face.
double CylinderRadius(const MOD_FACE& face);

// The smallest and largest distance from their own axis of the boundary points of the conical
// faces among the faces; nothing when none is a cone.
struct RadialExtent
{
    double smallest = 0.0;
    double largest = 0.0;
};
std::optional<RadialExtent> ConeRadialExtent(const std::vector<MOD_FACE>& faces);

// The hole's axis: the drilled cylinder's axis, turned into the sheet and placed on the start
// face's plane when the start face is a plane that the axis crosses.
void HoleAxis(const MOD_FACE& drilledCylinder, const MOD_FACE& startFace, FRPosition& position,
              FRUnitVector& direction);
} // namespace FR_KERNEL_FAMILY
