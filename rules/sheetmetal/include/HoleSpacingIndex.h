// Finds the holes that can come close to a hole on the sheet face it starts on, so that a
// spacing check need not measure every pair of a face with thousands of holes. Holes are
// grouped by the faces they start or end on; within a planar face, each hole's axis is
// placed where it crosses the face's plane, in a grid of square cells.
#pragma once

#include <SMFRHole.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class HoleSpacingIndex
{
public:
    // The holes of the check in list order; null entries take part in nothing.
    explicit HoleSpacingIndex(const std::vector<const SMFRHole*>& holes);

    // The holes after hole i (ascending) whose start or end face is hole i's start face.
    std::vector<int> PartnersAfter(int i) const;
    int CountPartnersAfter(int i) const;
    // Those partners whose rim distance to hole i may be at most clearance - r_i (clearance
    // is the largest rim distance of interest plus hole i's radius); every other partner
    // lies farther. False when the face cannot bound distances so (not planar, an axis
    // along it); then out is left empty.
    bool NearPartnersAfter(int i, double clearance, std::vector<int>& out);

private:
    struct Member
    {
        int index;
        double u, v; // where its axis crosses the face's plane
    };
    struct Group
    {
        std::vector<int> indexes; // ascending
        std::vector<Member> members;
        bool prepared = false;
        bool bounded = false;
        FRPosition origin;
        FRVector normal, uAxis, vAxis;
        double smallestCosine = 1.0;
        double largestRadius = 0.0;
        double cellSize = 0.0;
        std::unordered_map<std::uint64_t, std::vector<int>> cells; // member positions
    };

    // Places the members in the face's plane on the first query; a face that cannot bound
    // distances stays unbounded.
    void Prepare(IFace* face, Group& group) const;
    void Fill(Group& group, double cellSize) const;
    std::uint64_t CellKey(std::int64_t cu, std::int64_t cv) const;

    const std::vector<const SMFRHole*>& m_holes;
    std::unordered_map<IFace*, Group> m_groups;
};
