// Reading the recognition records of a part file: a fault of the records becomes the
// kernel's failure, "<place>: <message>", the place a JSON pointer from the top of the file.
#pragma once

#include "FRKernelError.h"

#include <vortell/JsonPlace.h>
#include <vortell/JsonRead.h>

#include <string>
#include <utility>

inline namespace FR_KERNEL_FAMILY
{
// Runs `read`, which reads records, and throws a fault of theirs as FRKernelError.
template <class Read>
decltype(auto) FRReadRecords(Read&& read)
{
    try
    {
        return std::forward<Read>(read)();
    }
    catch (const vortell::JsonFault& fault)
    {
        FRThrowKernelError(fault.place + ": " + fault.message);
    }
}

} // namespace FR_KERNEL_FAMILY
