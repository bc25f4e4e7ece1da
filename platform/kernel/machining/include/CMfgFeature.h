// A recognised feature: its type code, its faces and its axis.
#pragma once

#include "BraskletApi.h"
#include "CMfgObject.h"
#include "FRVector.h"

#include <AFRList.h>
#include <VoPublished.h>
#include <atlbase.h>

#include <vector>

using FRFaceList = AFRList<IFace*, 1, 1, voidkey<IFace*>>;

class BRASKLET_API CMfgFeature : public CMfgObject
{
public:
    CMfgFeature(int type, std::vector<CComPtr<IFace>> faces, const FRVector& axis);
    ~CMfgFeature() override;

    // Appends the feature's faces (the list takes a reference to each).
    virtual void GetFaceList(FRFaceList& faces) const;
    // The axis direction; zero for a feature without one.
    virtual void GetAxis(double axis[3]) const;

private:
    std::vector<CComPtr<IFace>> m_faces;
    FRVector m_axis;
};
