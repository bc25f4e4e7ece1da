#include "KernelErrorWatch.h"

#include <FRKernelError.h>

namespace qelvane::hostcheck
{
KernelErrorWatch::KernelErrorWatch(const CheckProcess& process)
    : m_watching(process.kernel == KernelFamily::Machining),
      m_failuresBefore(m_watching ? FRGetFailureCount() : 0)
{
}

std::optional<std::string> KernelErrorWatch::failure() const
{
    if (!m_watching || FRGetFailureCount() == m_failuresBefore)
        return std::nullopt;
    return FRGetLastError();
}
} // namespace qelvane::hostcheck
