// Where a value sits in the part file's machining records, and how a fault of the records
// becomes the kernel's failure.
#pragma once

#include <vortell/JsonPlace.h>
#include <vortell/JsonRead.h>

#include <utility>

using RecordPlace = vortell::JsonPlace;

// Throws FRKernelError: "<place>: <message>".
[[noreturn]] void ThrowRecordFault(const vortell::JsonFault& fault);

// Runs `read`, which reads records, and throws a fault of theirs as FRKernelError.
template <class Read>
decltype(auto) ReadRecords(Read&& read)
{
    try
    {
        return std::forward<Read>(read)();
    }
    catch (const vortell::JsonFault& fault)
    {
        ThrowRecordFault(fault);
    }
}
