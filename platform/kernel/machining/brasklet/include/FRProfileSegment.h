// One segment of a turned profile: the section of a face of revolution in a plane
// through the turning axis.
#pragma once

#include "BraskletApi.h"
#include "FRPosition.h"

#include <VoPublished.h>
#include <atlbase.h>

enum FR_CURVE_TYPE
{
    FR_CURVE_STRAIGHT = 0,
    FR_CURVE_CIRCULAR_ARC = 1,
};

class BRASKLET_API FRProfileSegment
{
public:
    // A straight segment with every point at the origin.
    FRProfileSegment() = default;
    // curve: the host's curve of an arc; null for a straight segment, and for an arc whose
    // circle the modeller could not make.
    FRProfileSegment(FR_CURVE_TYPE type, const FRPosition& start, const FRPosition& end,
                     const FRPosition& intermediate, ICurve* curve = nullptr);
    FRProfileSegment(const FRProfileSegment&) = default;
    FRProfileSegment& operator=(const FRProfileSegment&) = default;

    void GetStartPos(double position[3]) const;
    void GetEndPos(double position[3]) const;
    // A point of the segment between its ends (the middle of an arc).
    void GetIntermediatePos(double position[3]) const;
    FR_CURVE_TYPE GetCurveType() const { return m_type; }
    // The segment's host curve, without a new reference; null when it has none.
    ICurve* GetCurve() const { return m_curve; }

private:
    FR_CURVE_TYPE m_type = FR_CURVE_STRAIGHT;
    FRPosition m_start;
    FRPosition m_end;
    FRPosition m_intermediate;
    CComPtr<ICurve> m_curve;
};
