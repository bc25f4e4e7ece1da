// A free curve of the modeller.
#pragma once

#include "LiveHostObject.h"
#include "PartModel.h"

#include <atlcom.h>

namespace vortell
{
// Keeps its own copy of the curve instead of an index into a part, so it needs no part entities.
// Call Initialise before handing the object out, as the queries read m_curve as it stands.
class VoCurve : public CComObjectRootEx<CComSingleThreadModel>, public LiveHostObject, public ICurve
{
public:
    BEGIN_COM_MAP(VoCurve)
    COM_INTERFACE_ENTRY(ICurve)
    END_COM_MAP()

    void Initialise(const Curve& curve) { m_curve = curve; }

    STDMETHOD(GetCurveKind)(LONG* kind) override;
    STDMETHOD(GetEndPoints)(double start[3], double end[3]) override;
    STDMETHOD(GetParamRange)(double* start, double* end) override;
    STDMETHOD(GetCircle)(double centre[3], double normal[3], double* radius) override;

private:
    Curve m_curve;
};
} // namespace vortell
