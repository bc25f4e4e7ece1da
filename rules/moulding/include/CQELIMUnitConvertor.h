// The unit convertor of the moulding rules; they convert lengths only.
#pragma once

#include <CUnitConvertor.h>

class CQELIMUnitConvertor : public CUnitConvertor
{
};
