// Interfaces of the small COM objects that the ATL tests build.
#pragma once

#include <unknwn.h>

namespace atltest
{
struct IShape : IUnknown
{
    virtual int Corners() = 0;
};

struct IColour : IUnknown
{
    virtual int Red() = 0;
};

// Answered by no test object.
struct IUnused : IUnknown
{
};
} // namespace atltest

QEL_DECLARE_UUID(atltest::IShape, "{3D1E5A70-2B4C-4D6E-8F90-A1B2C3D4E5F6}");
QEL_DECLARE_UUID(atltest::IColour, "{4E2F6B81-3C5D-4E7F-90A1-B2C3D4E5F607}");
QEL_DECLARE_UUID(atltest::IUnused, "{5F307C92-4D6E-4F80-A1B2-C3D4E5F60718}");
