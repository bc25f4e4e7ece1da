// The frame of the square plates that large part files are made of: a plate of the given
// side and thickness lying on z = 0, its twelve straight edges ("b1" to "b4" round the
// bottom, "t1" to "t4" round the top, "v1" to "v4" upright), the outer loops of its top and
// bottom faces, to which holes add their inner loops, and its four side faces.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace qelvane::test
{
// A coedge that runs against its edge.
nlohmann::json ReversedCoedge(const std::string& edge);

struct PlateFrame
{
    PlateFrame(double side, double thickness);

    // Appends the plate's faces "top" and "bottom", with their loops as they stand and the
    // areas given, and its sides "front", "right", "back" and "left".
    void addFaces(nlohmann::json& faces, double topArea, double bottomArea) const;

    double side;
    double thickness;
    nlohmann::json edges;
    nlohmann::json topLoops;
    nlohmann::json bottomLoops;
};
} // namespace qelvane::test
