// The turned profile of a turn feature, read for one examination, and the axis it turns
// about: the feature's turning axis, or its own axis when the kernel gives no turning axis,
// through the feature's axis point.
#pragma once

#include <CMfgTurnFeature.h>
#include <FRUnitVector.h>

class TurnProfile
{
public:
    explicit TurnProfile(const CMfgTurnFeature& feature);
    ~TurnProfile();
    TurnProfile(const TurnProfile&) = delete;
    TurnProfile& operator=(const TurnProfile&) = delete;

    int count() const { return m_segments.GetCount(); }
    // Null where the kernel gives no segment.
    const FRProfileSegment* at(int index) const { return m_segments.GetAt(index); }

    // The axis direction, a unit vector; zero when the feature gives none.
    const FRUnitVector& axis() const { return m_axis; }
    // The foot of the point on the axis.
    FRPosition project(const FRPosition& point) const;
    // The distance of the point from the axis.
    double radius(const FRPosition& point) const;

private:
    FRProfileList m_segments; // owns its segments
    FRUnitVector m_axis;
    FRPosition m_axisPoint;
};

FRPosition StartOf(const FRProfileSegment& segment);
FRPosition EndOf(const FRProfileSegment& segment);
