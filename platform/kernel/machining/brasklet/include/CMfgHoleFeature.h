// A single hole: one round stretch of a hole, the member kind of hole chains.
//
// Its axis points into the material. The hole's second end is where the axis enters it,
// its first end where the axis leaves it (the bottom of a blind hole).
#pragma once

#include "CMfgFeature.h"
#include "FRPosition.h"

#include <memory>
#include <numbers>
#include <optional>

// The kernel's kind of a hole's surface.
enum MfgHoleSurfaceType
{
    MFG_HOLE_SURFACE_CYLINDER = 0,
    MFG_HOLE_SURFACE_CONE = 1,
    MFG_HOLE_SURFACE_SPHERE = 2,
    MFG_HOLE_SURFACE_TORUS = 3,
    MFG_HOLE_SURFACE_REVOLUTION = 4,
    MFG_HOLE_SURFACE_OTHER = 5, // not a surface a drill makes
};

class BRASKLET_API CMfgHoleFeature : public CMfgFeature
{
public:
    struct Measures
    {
        double radius = 0.0;
        double radiusAtExtent1 = 0.0;
        double radiusAtExtent2 = 0.0;
        double depth = 0.0;
        bool cfl = false;
    };

    // What recognition found beyond the measures; the defaults are those of a whole,
    // drilled hole that touches nothing.
    struct Recognition
    {
        double wrapAngle = 2 * std::numbers::pi; // radians about the axis
        double draftAngle = 0.0;                 // radians
        int surfaceType = MFG_HOLE_SURFACE_CYLINDER;
        FRPosition position;
        FRPosition start; // where the axis enters the hole
        FRPosition end;   // where it leaves it
        FeatureFaces endFaces1;
        FeatureFaces supportEndFaces1;
        FeatureFaces supportEndFaces2;
        // The hole's own faces when not given.
        std::optional<FeatureFaces> shellFaces;
    };

    CMfgHoleFeature(int type, FeatureFaces faces, const FRVector& axis, const Measures& measures);
    ~CMfgHoleFeature() override;

    void SetRecognition(Recognition recognition);
    // A member of a chain takes the chain's wrap angle where its own record gives none.
    void SetWrapAngle(double angle) { details().wrapAngle = angle; }

    // True for a hole that the kernel also takes as part of a fillet chain.
    bool IsCfl() const { return m_details && m_details->cfl; }
    double GetRadius() const { return m_radius; }
    double GetRadiusAtExtent1() const { return m_details ? m_details->radiusAtExtent1 : m_radius; }
    double GetRadiusAtExtent2() const { return m_details ? m_details->radiusAtExtent2 : m_radius; }
    double GetDepth() const { return m_depth; }

    // The angle the hole's wall wraps about its axis; a full turn for a whole hole.
    double GetWrapAngle() const { return m_details ? m_details->wrapAngle : kWholeTurn; }
    double GetDraftAngle() const { return m_details ? m_details->draftAngle : 0.0; }
    // An MfgHoleSurfaceType code.
    int GetFeatureType() const
    {
        return m_details ? m_details->surfaceType : MFG_HOLE_SURFACE_CYLINDER;
    }
    void GetPosition(double position[3]) const;
    // The lowest and highest point of the hole along its axis: where the axis enters and
    // leaves it.
    FRPosition GetFeatureLowerMaxExtent() const { return start(); }
    FRPosition GetFeatureUpperMaxExtent() const { return end(); }
    FRPosition GetSecondEndMaxExtent() const { return start(); }
    FRPosition GetFirstEndMinExtent() const { return end(); }

    // Each appends faces to the list, which takes a reference to each: the faces that close
    // the hole at its first end (the floor of a blind hole), the faces the hole starts on at
    // each end, and the faces of its wall.
    void GetEndFaces1(FRFaceList& faces) const;
    void GetSupportEndFaces1(FRFaceList& faces) const;
    void GetSupportEndFaces2(FRFaceList& faces) const;
    void GetShellFaces(FRFaceList& faces) const;

private:
    static constexpr double kWholeTurn = 2 * std::numbers::pi;

    // What a hole has beyond a whole drilled hole of one radius that starts at the origin and
    // belongs to no fillet chain. Most holes of a large part have none of it, so it sits in a
    // block made only for the holes that do.
    struct Details
    {
        explicit Details(double radius) : radiusAtExtent1(radius), radiusAtExtent2(radius) {}

        double radiusAtExtent1;
        double radiusAtExtent2;
        double wrapAngle = kWholeTurn;
        double draftAngle = 0.0;
        int surfaceType = MFG_HOLE_SURFACE_CYLINDER;
        bool hasShellFaces = false;
        bool cfl = false;
        FRPosition position;
        FRPosition start;
        FRPosition end;
        FeatureFaces endFaces1;
        FeatureFaces shellFaces;
    };

    Details& details();
    FRPosition start() const { return m_details ? m_details->start : FRPosition(); }
    FRPosition end() const { return m_details ? m_details->end : FRPosition(); }

    double m_radius;
    double m_depth;
    FeatureFaces m_supportEndFaces1;
    FeatureFaces m_supportEndFaces2;
    std::unique_ptr<Details> m_details;
};
