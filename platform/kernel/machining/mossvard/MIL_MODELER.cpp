/*
 * Turns a set of host edges into a flat sheet body, and keeps the host modeler that sweeping needs
 * later. Edges become curves, which are checked to lie in one plane, linked end to end into closed
 * chains and moved along the normal; each chain then becomes a loop. An edge that cannot be used
 * makes the whole call return an empty MOD_BODY. The modeler is set by init and dropped by
 * release, and building a sheet does not need it.
 */
#include "MIL_MODELER.h"

#include "EdgeGeometry.h"
#include "FRResolution.h"
#include "HostReference.h"
#include "MILSheet.h"
#include "MODENT_LIST.h"

#include <atlbase.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

MIL_MODELER MIL_MODELER::mil_modeler;

namespace
{
// The edge as a kernel curve, run from its start to its end.
std::optional<MILCurve> CurveOf(IUnknown* entity)
{
    CComQIPtr<IEdge> edge(entity);
    EdgeGeometry g;
    if (!edge || !ReadEdgeGeometry(edge, g))
        return std::nullopt;
    if (g.type == MIL_CURVE_LINE)
        return MILCurve::Line(g.start, g.end);
    if (g.type == MIL_CURVE_CIRCLE)
        return MILCurve::Arc(g.centre, g.normal, g.radius, g.start, g.end);
    return std::nullopt;
}

MILCurve Reversed(const MILCurve& curve)
{
    FRPosition centre;
    FRUnitVector normal;
    double radius = 0.0;
    // Swapping the ends alone would turn a 90 degree arc into the other 270, so the normal flips
    // too.
    if (curve.GetCircleParams(centre, normal, radius))
        return MILCurve::Arc(centre, FRUnitVector(-normal), radius, curve.end(), curve.start());
    return MILCurve::Line(curve.end(), curve.start());
}

bool Meets(const FRPosition& a, const FRPosition& b)
{
    return (a - b).len() <= FR_RESABS;
}

// The curves in closed chains, each chain starting with the first curve not yet used.
std::optional<std::vector<std::vector<MILCurve>>> Chains(std::vector<MILCurve> curves)
{
    std::vector<std::vector<MILCurve>> chains;
    std::vector<bool> used(curves.size(), false);
    for (std::size_t first = 0; first < curves.size(); ++first)
    {
        if (used[first])
            continue;
        used[first] = true;
        std::vector<MILCurve> chain{curves[first]};
        // A full circle already meets itself and forms a chain alone. Otherwise each pass adds one
        // curve, turned round if its end is what touches, so AB, CB, CA becomes AB, BC, CA. No
        // match means an open outline, and the whole result is refused.
        while (!Meets(chain.back().end(), chain.front().start()))
        {
            bool extended = false;
            for (std::size_t i = first + 1; i < curves.size() && !extended; ++i)
            {
                if (used[i])
                    continue;
                if (Meets(curves[i].start(), chain.back().end()))
                    chain.push_back(curves[i]);
                else if (Meets(curves[i].end(), chain.back().end()))
                    chain.push_back(Reversed(curves[i]));
                else
                    continue;
                used[i] = true;
                extended = true;
            }
            if (!extended)
                return std::nullopt;
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

MILCurve Moved(const MILCurve& curve, const FRVector& shift)
{
    FRPosition centre;
    FRUnitVector normal;
    double radius = 0.0;
    if (curve.GetCircleParams(centre, normal, radius))
        return MILCurve::Arc(centre + shift, normal, radius, curve.start() + shift,
                             curve.end() + shift);
    return MILCurve::Line(curve.start() + shift, curve.end() + shift);
}
} // namespace

void MIL_MODELER::init(IModeler* modeler)
{
    HoldReference(m_modeler, modeler);
}

void MIL_MODELER::release(IModeler* modeler)
{
    // Releasing some other modeler leaves the held one in place.
    if (modeler != nullptr && m_modeler == modeler)
        DropReference(m_modeler);
}

MOD_BODY MIL_MODELER::CreateProfileSheetBody(const MODENT_LIST& edges, const FRPosition* position,
                                             double offset, const FRUnitVector& normal, int outer,
                                             int reverse) const
{
    const FRUnitVector sheetNormal = reverse != 0 ? FRUnitVector(-normal) : normal;
    if (edges.count() == 0 || sheetNormal.is_zero() || !std::isfinite(offset))
        return {};
    std::vector<MILCurve> curves;
    for (int i = 0; i < edges.count(); ++i)
    {
        std::optional<MILCurve> curve = CurveOf(edges[i]);
        if (!curve)
            return {};
        curves.push_back(*curve);
    }
    // Copied, because curves is moved from below while the shift still needs this point.
    const FRPosition origin = curves.front().start();
    for (const MILCurve& curve : curves)
    {
        FRPosition centre;
        FRUnitVector arcNormal;
        double radius = 0.0;
        const bool arc = curve.GetCircleParams(centre, arcNormal, radius);
        // Both ends of an arc can lie in the plane while the arc bulges out of it, so its normal
        // is tested too.
        if (std::abs(dot(curve.start() - origin, sheetNormal)) > FR_RESABS ||
            std::abs(dot(curve.end() - origin, sheetNormal)) > FR_RESABS ||
            (arc && !parallel(arcNormal, sheetNormal)))
            return {};
    }
    const std::optional<std::vector<std::vector<MILCurve>>> chains = Chains(std::move(curves));
    if (!chains)
        return {};

    // The shift runs along sheetNormal, so reverse also changes the side that offset goes to. With
    // edges at z = 2, position at z = 10, offset 1 and normal +z, the shift is 9 and the sheet
    // lies at z = 11; reversed, it is -7 along -z, giving z = 9.
    double shift = offset;
    if (position != nullptr)
        shift += dot(*position - origin, sheetNormal);
    const FRVector move = sheetNormal * shift;
    std::vector<std::unique_ptr<MILLoop>> loops;
    for (const std::vector<MILCurve>& chain : *chains)
    {
        std::vector<MILCoEdge> coedges;
        for (const MILCurve& curve : chain)
            coedges.emplace_back(Moved(curve, move), CComPtr<IFace>());
        // Every chain gets the same outer flag, while MOD_BODY::Sweep accepts just one outer loop.
        loops.push_back(std::make_unique<MILLoop>(outer != 0, std::move(coedges)));
    }
    return MOD_BODY(std::make_shared<const MILSheetFace>(sheetNormal, std::move(loops)));
}
