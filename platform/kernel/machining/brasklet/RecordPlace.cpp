#include "RecordPlace.h"

#include "KernelFailure.h"

void FailAt(const RecordPlace& place, const std::string& message)
{
    ThrowKernelError(place.pointer() + ": " + message);
}
