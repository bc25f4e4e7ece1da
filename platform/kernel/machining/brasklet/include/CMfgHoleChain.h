// Holes recognised together along one axis; the compound hole kinds are chains too.
#pragma once

#include "CMfgFeature.h"
#include "CMfgList.h"
#include "FRPosition.h"
#include "OneInPlace.h"

#include <optional>

class BRASKLET_API CMfgHoleChain : public CMfgFeature
{
public:
    // What recognition found beyond the members and measures.
    struct Recognition
    {
        int chainType = 0; // the kernel's MfgHoleChainType code
        // The faces on which the chain comes out of the part at its far end; none for a
        // blind chain.
        FeatureFaces endFaces2;
        // Where the axis enters and leaves the chain; when not given, where it enters the
        // first member and leaves the last.
        std::optional<FRPosition> start;
        std::optional<FRPosition> end;
        // Read by the hole kinds that have them (see their classes).
        double bottomDepth = 0.0;
        double bottomAngle = 0.0;
        double taperAngle = 0.0;
    };

    // The members may hold null entries; they stay owned by the view.
    CMfgHoleChain(int type, FeatureFaces faces, const FRVector& axis,
                  std::vector<CMfgObject*> members);

    void SetRecognition(Recognition recognition);

    // Appends the members in chain order.
    void GetMfgHoleFeatureList(CMfgList<CMfgObject*>& members) const;
    int GetChainType() const { return m_chainType; }
    // Appends the faces to the list, which takes a reference to each.
    void GetChainEndFaces2(FRFaceList& faces) const;
    void GetChainAxis(double axis[3]) const { GetAxis(axis); }
    FRPosition GetChainLowerMaxExtent() const;
    FRPosition GetChainUpperMaxExtent() const;

protected:
    double bottomDepth() const { return m_bottomDepth; }
    double bottomAngle() const { return m_bottomAngle; }
    double taperAngle() const { return m_taperAngle; }

private:
    // The recognition's findings, packed: a large part holds many chains.
    OneInPlace<CMfgObject*> m_members;
    FeatureFaces m_endFaces2;
    int m_chainType = 0;
    bool m_hasStart = false;
    bool m_hasEnd = false;
    FRPosition m_start;
    FRPosition m_end;
    double m_bottomDepth = 0.0;
    double m_bottomAngle = 0.0;
    double m_taperAngle = 0.0;
};
