/*
 * Turns a fault found in the records into the kernel's own error, with the place put before the
 * message.
 */
#include "RecordPlace.h"

#include "KernelFailure.h"

void ThrowRecordFault(const vortell::JsonFault& fault)
{
    ThrowKernelError(fault.place + ": " + fault.message);
}
