/*
 * Detects kernel failures by comparing counts: the constructor notes the count of the process's
 * kernel family, and failure() compares it with the count now.
 */
#include "KernelErrorWatch.h"

namespace qelvane::hostcheck
{
namespace
{
using FailureQuery = KernelFailures (*)();

FailureQuery QueryOf(KernelFamily family)
{
    switch (family)
    {
    case KernelFamily::Machining:
        return &kernel::MachiningKernelFailures;
    case KernelFamily::SheetMetal:
        return &kernel::SheetMetalKernelFailures;
    case KernelFamily::Moulding:
        return &kernel::MouldingKernelFailures;
    default:
        return nullptr;
    }
}
} // namespace

// m_query must stay declared before m_failuresBefore, whose initializer calls it.
KernelErrorWatch::KernelErrorWatch(const CheckProcess& process)
    : m_query(QueryOf(process.kernel)), m_failuresBefore(m_query ? m_query().count : 0)
{
}

std::optional<std::string> KernelErrorWatch::failure() const
{
    if (m_query == nullptr)
        return std::nullopt;
    KernelFailures now = m_query();
    if (now.count == m_failuresBefore)
        return std::nullopt;
    // Only the newest text is given: with 3 failures before and 5 now, the first of the two new
    // ones is not reported.
    return std::move(now.last);
}
} // namespace qelvane::hostcheck
