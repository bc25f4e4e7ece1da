// Holes through the sheet: plain, countersunk and counterbore. Radii are in metres, measured
// from the host's geometry when the hole is recognised.
#pragma once

#include "SMFRFeature.h"

#include <FRPosition.h>
#include <FRUnitVector.h>

inline namespace FR_KERNEL_FAMILY
{
// Where a hole lies: its drilled radius, its axis (a point on it and the direction into the
// sheet) and the faces of the sheet through which it enters and leaves.
struct SMFRHoleGeometry
{
    double holeRadius = 0.0;
    FRPosition axisPosition;
    FRUnitVector axis;
    CComPtr<IFace> startSupportFace;
    CComPtr<IFace> endSupportFace;
};

class FR_KERNEL_API SMFRHole : public SMFRFeature
{
public:
    SMFRHole(SMFRFeatureEntities entities, SMFRHoleGeometry geometry);

    // The drilled hole's radius, also of countersunk and counterbore holes.
    double GetHoleRadius() const { return m_geometry.holeRadius; }
    // Null when the hole has none; no new reference.
    IFace* GetStartSupportFace() const { return m_geometry.startSupportFace; }
    IFace* GetEndSupportFace() const { return m_geometry.endSupportFace; }
    // On the start support face's plane when it has one.
    void GetAxisPos(double position[3]) const;
    void GetHoleAxis(double direction[3]) const;
    // Appends the features that carry the hole.
    void GetSupportFeatures(SMFRFeatureList& features) const;

    void AddSupportFeature(SMFRFeature* support);

protected:
    SMFRHole(int type, SMFRFeatureEntities entities, SMFRHoleGeometry geometry);

private:
    SMFRHoleGeometry m_geometry;
    std::vector<SMFRFeature*> m_supports;
};

class FR_KERNEL_API SMFRCounterSunkHole : public SMFRHole
{
public:
    SMFRCounterSunkHole(SMFRFeatureEntities entities, SMFRHoleGeometry geometry, double sinkRadius);

    // The countersink's radius where it meets the sheet's face.
    double GetSinkRadius() const { return m_sinkRadius; }

private:
    double m_sinkRadius;
};

class FR_KERNEL_API SMFRCounterBoreHole : public SMFRHole
{
public:
    SMFRCounterBoreHole(SMFRFeatureEntities entities, SMFRHoleGeometry geometry, double boreRadius);

    double GetBoreRadius() const { return m_boreRadius; }

private:
    double m_boreRadius;
};
} // namespace FR_KERNEL_FAMILY
