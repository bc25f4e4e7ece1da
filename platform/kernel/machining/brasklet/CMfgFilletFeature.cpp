/*
 * Copies a fillet's recognised parameters into the caller's buffer, which must have room for all
 * of them.
 */
#include "CMfgFilletFeature.h"

#include <algorithm>

CMfgFilletFeature::CMfgFilletFeature(int type, FeatureFaces faces, const FRVector& axis,
                                     Recognition recognition)
    : CMfgFeature(type, std::move(faces), axis), m_recognition(std::move(recognition))
{
}

void CMfgFilletFeature::GetParameters(double* parameters) const
{
    std::ranges::copy(m_recognition.parameters, parameters);
}
