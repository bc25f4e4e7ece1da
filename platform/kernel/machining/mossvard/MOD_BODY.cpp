/*
 * Wraps either a host body or a flat sheet, and sweeps a sheet into a host body. The host body is
 * held by reference, and copies share the same sheet. Edge and face listing works on the host body
 * alone, so a sheet lists nothing. Sweep flattens the sheet's loops into plain arrays for the
 * modeler kept by MIL_MODELER, which must be set first.
 */
#include "MOD_BODY.h"

#include "FRVector.h"
#include "HostReference.h"
#include "MILSheet.h"
#include "MIL_MODELER.h"
#include "MODENT_LIST.h"

#include <atlbase.h>

#include <vector>

namespace
{
// A curve as IModeler::CreateSweptBody reads it.
void AppendCurve(const MILCurve& curve, std::vector<double>& values)
{
    FRPosition centre;
    FRUnitVector normal;
    double radius = 0.0;
    const bool arc = curve.GetCircleParams(centre, normal, radius);
    const FRPosition& s = curve.start();
    const FRPosition& e = curve.end();
    // Each curve takes 13 values whatever its kind; for a line, the centre and normal are fillers
    // left at their defaults. The radius is not passed, as centre and start imply it.
    values.insert(values.end(), {static_cast<double>(arc ? voCurveCircle : voCurveLine), s.x(),
                                 s.y(), s.z(), e.x(), e.y(), e.z(), centre.x(), centre.y(),
                                 centre.z(), normal.x(), normal.y(), normal.z()});
}
} // namespace

MOD_BODY::MOD_BODY() = default;

MOD_BODY::MOD_BODY(IBody* body)
{
    HoldReference(m_body, body);
}

MOD_BODY::MOD_BODY(std::shared_ptr<const MILSheetFace> sheet) : m_sheet(std::move(sheet)) {}

MOD_BODY::MOD_BODY(const MOD_BODY& other) : MOD_BODY(other.m_body)
{
    m_sheet = other.m_sheet;
}

MOD_BODY& MOD_BODY::operator=(const MOD_BODY& other)
{
    HoldReference(m_body, other.m_body);
    m_sheet = other.m_sheet;
    return *this;
}

MOD_BODY::~MOD_BODY()
{
    DropReference(m_body);
}

void MOD_BODY::all_edges(MODENT_LIST& edges) const
{
    LONG count = 0;
    if (m_body == nullptr || FAILED(m_body->GetEdgeCount(&count)))
        return;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<IEdge> edge;
        // Adds to whatever the list already holds. An edge that cannot be read is skipped, so list
        // positions may differ from host indices.
        if (SUCCEEDED(m_body->GetEdge(i, &edge)))
            edges.add(edge);
    }
}

void MOD_BODY::all_faces(MODENT_LIST& faces) const
{
    LONG count = 0;
    if (m_body == nullptr || FAILED(m_body->GetFaceCount(&count)))
        return;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<IFace> face;
        if (SUCCEEDED(m_body->GetFace(i, &face)))
            faces.add(face);
    }
}

// The host takes the outer loop first, then the holes in it.
bool MOD_BODY::Sweep(const MOD_BODY& sheet, const FRVector& path, double draftAngle,
                     MOD_BODY& solid)
{
    const MILSheetFace* face = sheet.sheet();
    IModeler* modeler = MIL_MODELER::mil_modeler.modeler();
    if (face == nullptr || modeler == nullptr)
        return false;
    std::vector<const MILLoop*> loops;
    for (int external : {1, 0})
        for (int i = 0; i < face->GetLoopCount(); ++i)
            if (face->GetLoop(i)->IsExternal() == external)
                loops.push_back(face->GetLoop(i));
    // Exactly one outer loop is allowed; with the outer ones first, a second would sit at index 1.
    if (loops.empty() || loops.front()->IsExternal() != 1 ||
        (loops.size() > 1 && loops[1]->IsExternal() == 1))
        return false;
    std::vector<LONG> sizes;
    std::vector<double> values;
    for (const MILLoop* loop : loops)
    {
        // sizes tells where each loop ends in the flat values: four lines and one circular hole
        // give sizes 4 and 1, and 65 values.
        sizes.push_back(loop->GetCoEdgeCount());
        for (int i = 0; i < loop->GetCoEdgeCount(); ++i)
            AppendCurve(loop->GetCoEdge(i)->GetCurve(), values);
    }
    const double along[3] = {path.x(), path.y(), path.z()};
    CComPtr<IBody> body;
    if (values.empty() ||
        FAILED(modeler->CreateSweptBody(static_cast<LONG>(loops.size()), sizes.data(),
                                        values.data(), along, draftAngle, &body)) ||
        !body)
        return false;
    // solid changes only on success, after the last read of sheet.
    solid = MOD_BODY(body.p);
    return true;
}
