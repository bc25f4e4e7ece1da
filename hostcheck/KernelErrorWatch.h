// The recognizers drop the recognition kernel's failures, as the kernel's callers must; the
// stand-in kernel fails that way when a part file's recognition records cannot be read.
// The program watches the kernel across recognition so that such a part file is reported
// instead of being checked as if it had no features.
#pragma once

#include "CheckProcess.h"
#include "KernelFailures.h"

#include <optional>
#include <string>

namespace qelvane::hostcheck
{
using kernel::KernelFailures;

class KernelErrorWatch
{
public:
    // Starts watching the kernel family of the process.
    explicit KernelErrorWatch(const CheckProcess& process);

    // The kernel's failure since the watch started; none when it did not fail.
    std::optional<std::string> failure() const;

private:
    KernelFailures (*m_query)(); // null for a family the program does not know
    unsigned long m_failuresBefore;
};
} // namespace qelvane::hostcheck
