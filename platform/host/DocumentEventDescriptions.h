// How the host's type library describes the events of part documents and model views.
#pragma once

#include <com/TypeCatalogue.h>

namespace vortell
{
com::InterfaceDescription DescribePartDocEvents();
com::InterfaceDescription DescribeModelViewEvents();
} // namespace vortell
