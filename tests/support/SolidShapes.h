// Solids for part files, made with a BodyBuilder: a profile swept straight along its normal
// (plates, bent sheets), and holes drilled through a plate. Lengths are in metres.
#pragma once

#include "PartBuilder.h"

#include <string>
#include <vector>

namespace qelvane::test
{
// A step of a profile in its plane's own coordinates (u, v): a line, or an arc about
// (cu, cv) turning counter-clockwise (ccw) or clockwise. `face` names the face it sweeps.
struct ProfileStep
{
    std::string face;
    double u = 0.0, v = 0.0;
    bool arc = false;
    double cu = 0.0, cv = 0.0;
    bool ccw = true;

    static ProfileStep Line(std::string face, double u, double v)
    {
        return {std::move(face), u, v};
    }
    static ProfileStep Arc(std::string face, double u, double v, double cu, double cv, bool ccw)
    {
        return {std::move(face), u, v, true, cu, cv, ccw};
    }
};

// A closed profile, counter-clockwise about U x V, swept from the plane through origin a
// length along U x V. The faces it sweeps are the steps' faces, the start cap (facing back,
// outward -(U x V)) and the end cap.
struct Profile
{
    Vec origin, u, v;
    double startU = 0.0, startV = 0.0;
    std::vector<ProfileStep> steps;
    double length = 0.0;
    std::string startCap, endCap;
};

void Sweep(BodyBuilder& body, const Profile& profile);

// A hole drilled from a planar face (top) through a sheet to the planar face behind it
// (bottom). A countersink (sinkRadius > radius, cone of the half-angle) or a counterbore
// (boreRadius > radius, boreDepth deep) widens its top. Its faces are <id>.wall (the drilled
// cylinder), <id>.sink, <id>.bore and <id>.floor.
struct HoleSpec
{
    std::string id;
    std::string top, bottom;
    Vec centre; // on the top face
    Vec inward; // into the sheet: the top face's normal turned round
    double thickness = 0.0;
    double radius = 0.0;
    double sinkRadius = 0.0;
    double sinkHalfAngle = 0.7853981633974483;
    double boreRadius = 0.0;
    double boreDepth = 0.0;
};

// The hole's lateral faces, the widening first.
std::vector<std::string> Drill(BodyBuilder& body, const HoleSpec& hole);
} // namespace qelvane::test
