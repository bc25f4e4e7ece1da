// Whether a tool can reach a feature: rays cast through the part document at the feature's
// body from points just outside its opening, pointing away from it. A ray that meets the
// body means material stands in the tool's way. Lengths in metres.
#pragma once

#include "MirelokApi.h"

#include <CMfgFeature.h>
#include <VoPublished.h>
#include <atlbase.h>

#include <vector>

class MILSheetFace;

class MIRELOK_API ToolAccess
{
public:
    // The document whose ray query the casts use; may be null, and then nothing is cast.
    explicit ToolAccess(CComPtr<IModelDoc> document);

    // The host body of the feature's first face; empty for a null feature or one without
    // faces.
    static CComPtr<IBody> GetFeatureBody(const CMfgFeature* feature);

    // True when no ray from the points (x, y, z each) along the direction meets the body
    // within hitRadius, and also when nothing can be cast: no document, no body, no point, a
    // null point array, a negative radius or a zero direction. The direction is normalised
    // in place. The rays are cast in order and the first hit ends the casting; a failed
    // query counts as no hit.
    bool AreRaysClearOfBody(CComPtr<IBody> body, int count, const double* points,
                            double direction[3], double hitRadius) const;

    // Up to eight distinct points of the planar profile face, moved 0.001 against
    // offsetDirection (unnormalised): the face's points nearest to the corners of its box
    // shrunk to 90 % and to the middles of the box's sides, in the plane where the box is
    // flat (z before x and y). A face not parallel to a coordinate plane gives the one
    // point nearest to the origin. x, y, z per point.
    static std::vector<double> GetProfileSamplePoints(const MILSheetFace& face,
                                                      const double offsetDirection[3]);

private:
    CComPtr<IModelDoc> m_document;
};
