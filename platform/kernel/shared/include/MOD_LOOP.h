// The modeller's view of a face's boundary loop.
#pragma once

#include "KernelApi.h"

#include <VoPublished.h>
#include <atlbase.h>

inline namespace FR_KERNEL_FAMILY
{
class MODENT_LIST;

class FR_KERNEL_API MOD_LOOP
{
public:
    // A null loop.
    MOD_LOOP() = default;
    explicit MOD_LOOP(ILoop* loop);

    bool isNULL() const { return !m_loop; }
    // The host loop, without a new reference.
    ILoop* data() const { return m_loop; }

    // Appends the loop's coedges (ICoedge) in chain order.
    void all_coedges(MODENT_LIST& coedges) const;

private:
    CComPtr<ILoop> m_loop;
};
} // namespace FR_KERNEL_FAMILY
