/*
 * Tells whether the kernel's last error text has changed since construction, for prismatic and
 * turned parts only.
 */
#include "KernelErrorWatch.h"

#include <FRKernelError.h>

namespace qelvane::host
{
KernelErrorWatch::KernelErrorWatch(const CheckProcess& process)
    : m_watching(process.partType == QEL_PART_PRISMATIC || process.partType == QEL_PART_TURNED),
      m_before(m_watching ? FRGetLastError() : std::string())
{
}

std::optional<std::string> KernelErrorWatch::failure() const
{
    if (!m_watching)
        return std::nullopt;
    std::string now = FRGetLastError();
    if (now == m_before)
        return std::nullopt;
    return now;
}
} // namespace qelvane::host
