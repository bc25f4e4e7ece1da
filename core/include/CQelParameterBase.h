#pragma once

#include "TanvossApi.h"

// Common base of the typed parameters, so that a list entry can delete the parameter it
// owns whatever its value type.
class TANVOSS_API CQelParameterBase
{
public:
    CQelParameterBase() = default;
    CQelParameterBase(const CQelParameterBase&) = default;
    CQelParameterBase& operator=(const CQelParameterBase&) = default;
    virtual ~CQelParameterBase();
};
