// Finds the rotation axis of a solid body for mill-turn recognition: the axis
// of the largest group of coaxial circular edges on surfaces of revolution or,
// when the body has none, of its surface of revolution with the largest extent.
#pragma once

#include <FRPosition.h>
#include <FRUnitVector.h>
#include <MOD_BODY.h>
#include <MOD_CURVE.h>

#include <cstddef>
#include <vector>

class TurningAxisFinder
{
public:
    explicit TurningAxisFinder(MOD_BODY& body);

    // Zero when no axis was found.
    FRUnitVector GetDirection() const { return m_direction; }
    // The axis start: the point lowest along the direction.
    FRPosition GetPosition() const { return m_start; }
    int IsFound() const { return m_found; }

    // A circular edge that may lie on the axis.
    struct Circle
    {
        FRPosition centre;
        FRUnitVector normal;
        double radius = 0.0;
        double span = 0.0;
    };

private:
    int FindAxis();
    std::vector<Circle> CollectCircularEdges() const;
    // Positions in circles of the largest group of coaxial circles.
    static std::vector<size_t> LargestGroup(const std::vector<Circle>& circles);
    // Whether the candidate lies on the seed's axis, leaving repeated circles aside.
    static bool JoinsSeed(const Circle& candidate, const Circle& seed);
    static bool AxisOnLine(const FRUnitVector& w, const FRPosition& centre,
                           const FRUnitVector& axisDirection, const FRPosition& axisPoint);
    static double ArcAngle(const MOD_CURVE& curve);
    void FromCircles(const std::vector<Circle>& circles);
    int FromRevolvedFaces();
    void Orient();

    FRPosition m_start;
    FRPosition m_end;
    FRUnitVector m_direction;
    FRUnitVector m_reference;
    int m_found = 0;
    MOD_BODY m_body;
};
