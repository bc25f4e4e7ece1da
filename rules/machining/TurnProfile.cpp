/*
 * Reads a turned feature's profile and axis once and measures points against that axis. The object
 * owns the segments and deletes them at its end.
 */
#include "TurnProfile.h"

TurnProfile::TurnProfile(const CMfgTurnFeature& feature)
{
    feature.GetProfile(m_segments);
    double axis[3] = {0.0, 0.0, 0.0};
    feature.GetTurnAxis(axis);
    // A feature without a turn axis of its own falls back to its general axis.
    if (FRVector(axis).is_zero())
        feature.GetAxis(axis);
    m_axis = FRUnitVector(FRVector(axis));
    double point[3] = {0.0, 0.0, 0.0};
    feature.GetTurnAxisRefPosition(point);
    m_axisPoint = FRPosition(point);
}

TurnProfile::~TurnProfile()
{
    for (int i = 0; i < m_segments.GetCount(); ++i)
        delete m_segments.GetAt(i);
}

FRPosition TurnProfile::project(const FRPosition& point) const
{
    // With the axis along z through the origin, (3, 4, 5) projects to (0, 0, 5), which gives a
    // radius of 5.
    return m_axisPoint + m_axis * dot(point - m_axisPoint, m_axis);
}

double TurnProfile::radius(const FRPosition& point) const
{
    return (point - project(point)).len();
}

FRPosition StartOf(const FRProfileSegment& segment)
{
    double position[3] = {0.0, 0.0, 0.0};
    segment.GetStartPos(position);
    return FRPosition(position);
}

FRPosition EndOf(const FRProfileSegment& segment)
{
    double position[3] = {0.0, 0.0, 0.0};
    segment.GetEndPos(position);
    return FRPosition(position);
}
