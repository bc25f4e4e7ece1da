// The modeller's view of a host solid body.
#pragma once

#include "MossvardApi.h"

#include <VoPublished.h>

#include <memory>

class FRVector;
class MILSheetFace;
class MODENT_LIST;

class MOSSVARD_API MOD_BODY
{
public:
    // A null body.
    MOD_BODY();
    explicit MOD_BODY(IBody* body);
    // A sheet of the kernel's own: one planar face bounded by its loops.
    explicit MOD_BODY(std::shared_ptr<const MILSheetFace> sheet);
    MOD_BODY(const MOD_BODY& other);
    MOD_BODY& operator=(const MOD_BODY& other);
    ~MOD_BODY();

    bool isNULL() const { return m_body == nullptr && !m_sheet; }
    // The host body, without a new reference; null for a sheet.
    IBody* body() const { return m_body; }
    // The sheet's face; null for a host body.
    const MILSheetFace* sheet() const { return m_sheet.get(); }

    // The solid that the sheet sweeps along `path`, its loops moving outward by
    // tan(draftAngle) per unit of path (inward for a negative angle), made by the host's
    // modeller (MIL_MODELER) as a host body. False, leaving `solid` as it was, when the body
    // is not a sheet with exactly one outer loop, no modeller is held or the modeller
    // refuses the profile.
    static bool Sweep(const MOD_BODY& sheet, const FRVector& path, double draftAngle,
                      MOD_BODY& solid);

    // Appends the body's edges (IEdge) in the host's order.
    void all_edges(MODENT_LIST& edges) const;
    // Appends the body's faces (IFace) in the host's order.
    void all_faces(MODENT_LIST& faces) const;

private:
    IBody* m_body = nullptr;
    std::shared_ptr<const MILSheetFace> m_sheet;
};
