// Milled features over a few loose faces, opened in the stand-in host and recognised by the
// machining recognizer's exports as a check run recognises them; the process document lives
// until this is destroyed. Lengths in metres, z up; features open to +z have the axis
// (0, 0, -1).
//
// Faces: "open.floor" and "open.wall" (a pocket x -40..-20, y -10..10 mm, floor at z 25, open
// to the top at z 40), "open.rim" (the top face beyond the wall, x -50..-40 mm, z 40),
// "open.floor2" (the floor's continuation x -20..-15 mm), "open.corner" (a plane at z 25 that
// touches the floor at its corner (-40, -10) mm only), "covered.floor" (a pocket x 0..20 mm, y
// -10..10 mm, floor at z 25), "hole.wall" (a cylinder of radius 5 mm about x 35, y 0), "fillet.x"
// and "fillet.y" (cylinders of radius 3 mm along x and along y at y -30 mm), "slot.floor" (z 25, a
// ring 3 mm wide around the island's footprint, so that the rays from the island's walls start
// beyond it), "island.px", "island.nx", "island.py", "island.ny" (the walls of an island x 60..70,
// y 40..50 mm, z 25..40, facing out) and, when asked for, "slot.left" and "slot.right" (the slot's
// walls at y 20 and 70 mm, x 40..90 mm, facing in), "roof" (a rectangle at z 60, by default x
// -5..45, y -15..15 mm, over the covered pocket and the hole) and "under" (z -20, x 30..40, y -5..5
// mm, below the hole).
#pragma once

#include "RecognisedMachiningPart.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct MilledLayout
{
    bool slotWalls = false;
    // The roof's x0, y0, x1, y1 in millimetres; no roof when empty.
    std::vector<double> roof;
    bool under = false;
};

inline const std::vector<double> kRoofOverPocketAndHole = {-5, -15, 45, 15};

class MilledPart : public RecognisedMachiningPart
{
public:
    MilledPart(const std::vector<nlohmann::json>& features, MilledLayout layout = {});
};

// A loop record of a profile sheet: a rectangle x0..x1, y0..y1 at height z whose corners are
// rounded with radius r (sharp when r is 0); an outer loop runs counter-clockwise about +z,
// an inner one clockwise.
nlohmann::json RectangleLoop(double x0, double y0, double x1, double y1, double z, double r,
                             bool outer = true);
// A profile sheet record in a plane facing +z.
nlohmann::json Profile(std::vector<nlohmann::json> loops);

// A milled feature record of the type with the axis (0, 0, -1), merged with `more`.
nlohmann::json Milled(int type, std::vector<std::string> faces, const nlohmann::json& more = {});
