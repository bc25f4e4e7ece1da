// Holes recognised together along one axis; the compound hole kinds are chains too.
#pragma once

#include "CMfgFeature.h"
#include "CMfgList.h"
#include "FRPosition.h"
#include "OneInPlace.h"

#include <memory>
#include <optional>
#include <span>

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
        // Read by the hole kinds that have them (see their classes); a standard drill's point
        // and no taper when not given.
        std::optional<double> bottomDepth;
        std::optional<double> bottomAngle;
        std::optional<double> taperAngle;
    };

    // The members may hold null entries; they stay owned by the view.
    CMfgHoleChain(int type, FeatureFaces faces, const FRVector& axis,
                  std::span<CMfgObject* const> members);
    ~CMfgHoleChain() override;

    // Takes the ends not given from the members, which must be recognised by then; until
    // then the ends are the origin.
    void SetRecognition(Recognition recognition);

    // Appends the members in chain order.
    void GetMfgHoleFeatureList(CMfgList<CMfgObject*>& members) const;
    // The members in chain order, null entries included, without a list made for them.
    std::span<CMfgObject* const> members() const { return {m_members.begin(), m_members.size()}; }
    int GetChainType() const { return m_details ? m_details->chainType : 0; }
    // Appends the faces to the list, which takes a reference to each.
    void GetChainEndFaces2(FRFaceList& faces) const;
    void GetChainAxis(double axis[3]) const { GetAxis(axis); }
    FRPosition GetChainLowerMaxExtent() const { return m_start; }
    FRPosition GetChainUpperMaxExtent() const { return m_end; }

protected:
    // How far a floor's point reaches below the wall of a hole of that diameter.
    double bottomDepth(double holeDiameter) const;
    double bottomAngle() const;
    double taperAngle() const;

private:
    // What few chains have: a kind code, or a floor or taper that recognition measured. A
    // large part holds many chains, so it sits in a block made only for those that have it.
    struct Details
    {
        int chainType = 0;
        std::optional<double> bottomDepth;
        std::optional<double> bottomAngle;
        std::optional<double> taperAngle;
    };

    OneInPlace<CMfgObject*> m_members;
    FeatureFaces m_endFaces2;
    FRPosition m_start;
    FRPosition m_end;
    std::unique_ptr<Details> m_details;
};
