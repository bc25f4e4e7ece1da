// The kernel's reading of a host solid body.
#pragma once

#include "MOD_BODY.h"

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API MILBody
{
public:
    explicit MILBody(const MOD_BODY& body);

    const MOD_BODY& body() const { return m_body; }
    // Appends the body's faces (IFace) in the host's order.
    void GetAllFaces(MODENT_LIST& faces) const;

private:
    MOD_BODY m_body;
};
} // namespace FR_KERNEL_FAMILY
