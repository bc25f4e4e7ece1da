// A hole whose axis runs through a milled cavity: the hole's faces, then the cavity's.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API HolesIntersectingCavityResult : public CMachiningResult
{
public:
    explicit HolesIntersectingCavityResult(const std::vector<QELEntityId>& faces);
    ~HolesIntersectingCavityResult() override;
};
