#include "CMfgHoleFeature.h"

CMfgHoleFeature::CMfgHoleFeature(int type, std::vector<CComPtr<IFace>> faces, const FRVector& axis,
                                 const Measures& measures)
    : CMfgFeature(type, std::move(faces), axis), m_measures(measures)
{
}
