// The host's geometric modeller.
#pragma once

#include "LiveHostObject.h"

#include <VoPublished.h>
#include <atlcom.h>

namespace vortell
{
// Keeps no data of its own, so results depend only on the arguments.
class VoModeler : public CComObjectRootEx<CComSingleThreadModel>,
                  public LiveHostObject,
                  public IModeler
{
public:
    BEGIN_COM_MAP(VoModeler)
    COM_INTERFACE_ENTRY(IModeler)
    END_COM_MAP()

    STDMETHOD(GetLengthTolerance)(double* tolerance) override;
    // Fails with VO_E_BADGEOMETRY when points coincide or lie on one line, within the length
    // tolerance.
    STDMETHOD(CreateArc)
    (const double start[3], const double through[3], const double end[3], ICurve** arc) override;
    // curves holds the loops one after another, kSweptCurveValues numbers per curve.
    STDMETHOD(CreateSweptBody)
    (LONG loopCount, const LONG* loopSizes, const double* curves, const double path[3],
     double draftAngle, IBody** body) override;
};
} // namespace vortell
