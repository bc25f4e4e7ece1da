// A block 100 x 100 x 50 mm centred on the origin, with loose faces that hole records can
// name, opened in the stand-in host and recognised by the machining recognizer's exports as
// a check run recognises it; the process document lives until this is destroyed.
//
// Faces: "top" and "bottom" (planes facing up and down, which bound the block and so give
// its box), "side" (a plane facing +x), "tilted" (a plane tilted 10 degrees from "top"),
// "floor" (a plane facing up), "wall" and "wall2" (cylinders about z) and "cone".
#pragma once

#include "RecognisedMachiningPart.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class HoleTestPart : public RecognisedMachiningPart
{
public:
    // The machining feature records of the block, and the host's feature tree.
    explicit HoleTestPart(const std::vector<nlohmann::json>& features,
                          const nlohmann::json& featureTree = nlohmann::json::array());
};
