// Machining records of holes for the parts of the hole rule tests (docs/part-file.md), each
// with its further members given as `more`. Lengths in metres.
#pragma once

#include <nlohmann/json.hpp>

#include <vector>

using nlohmann::json;

// Merges the further members into the record.
inline json With(json record, const json& more)
{
    record.update(more);
    return record;
}

// A single hole of the diameter, 20 mm deep, along -z.
inline json SingleHole(const json& faces, double diameter, const json& more = json::object())
{
    return With({{"type", 1},
                 {"faces", faces},
                 {"axis", {0, 0, -1}},
                 {"radius", diameter / 2},
                 {"depth", 0.02}},
                more);
}

// A chain of the type (2, 10, 16) with its members.
inline json HoleChain(int type, const json& faces, const std::vector<json>& members,
                      const json& more = json::object())
{
    return With({{"type", type}, {"faces", faces}, {"axis", {0, 0, -1}}, {"members", members}},
                more);
}

// A simple hole of the diameter, 20 mm deep, along -z, with one member of its size.
inline json SimpleHole(const json& faces, double diameter, const json& more = json::object())
{
    return With({{"type", 14},
                 {"faces", faces},
                 {"axis", {0, 0, -1}},
                 {"holeDiameter", diameter},
                 {"depth", 0.02},
                 {"members", json::array({SingleHole(faces, diameter)})}},
                more);
}

// A counterbore hole: a 10 mm hole 20 mm deep under a 16 mm bore 5 mm deep.
inline json CounterBore(const json& faces, const json& more = json::object())
{
    return With({{"type", 11},
                 {"faces", faces},
                 {"axis", {0, 0, -1}},
                 {"holeDiameter", 0.01},
                 {"boreDiameter", 0.016},
                 {"depth", 0.02},
                 {"boreDepth", 0.005},
                 {"members", json::array({SingleHole(faces, 0.01)})}},
                more);
}

// A counterdrilled hole: a 10 mm hole under a 14 mm drilled part.
inline json CounterDrill(const json& faces, const json& more = json::object())
{
    return With({{"type", 12},
                 {"faces", faces},
                 {"axis", {0, 0, -1}},
                 {"holeDiameter", 0.01},
                 {"drillDiameter", 0.014},
                 {"depth", 0.02},
                 {"sinkDepth", 0.002},
                 {"drillDepth", 0.004},
                 {"members", json::array({SingleHole(faces, 0.01)})}},
                more);
}

// A countersunk hole: a 10 mm hole under an 18 mm sink.
inline json CounterSunk(const json& faces, const json& more = json::object())
{
    return With({{"type", 13},
                 {"faces", faces},
                 {"axis", {0, 0, -1}},
                 {"holeDiameter", 0.01},
                 {"sinkDiameter", 0.018},
                 {"depth", 0.02},
                 {"sinkDepth", 0.004},
                 {"members", json::array({SingleHole(faces, 0.01)})}},
                more);
}

// A taper hole of the diameter, 20 mm deep, with one member of its size.
inline json TaperHole(const json& faces, double diameter, const json& more = json::object())
{
    return With({{"type", 15},
                 {"faces", faces},
                 {"axis", {0, 0, -1}},
                 {"holeDiameter", diameter},
                 {"depth", 0.02},
                 {"members", json::array({SingleHole(faces, diameter)})}},
                more);
}
