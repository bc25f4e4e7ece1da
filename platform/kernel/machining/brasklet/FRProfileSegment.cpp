/*
 * Carries one profile segment: its curve type, end points, a point between them and a curve that
 * may be null. The getters write each point into the caller's three doubles.
 */
#include "FRProfileSegment.h"

FRProfileSegment::FRProfileSegment(FR_CURVE_TYPE type, const FRPosition& start,
                                   const FRPosition& end, const FRPosition& intermediate,
                                   ICurve* curve)
    : m_type(type), m_start(start), m_end(end), m_intermediate(intermediate), m_curve(curve)
{
}

void FRProfileSegment::GetStartPos(double position[3]) const
{
    m_start.get(position);
}

void FRProfileSegment::GetEndPos(double position[3]) const
{
    m_end.get(position);
}

void FRProfileSegment::GetIntermediatePos(double position[3]) const
{
    m_intermediate.get(position);
}
