// The kernel's reading of a host solid body.
#pragma once

#include "FRBox.h"
#include "MOD_BODY.h"
#include "MossvardApi.h"

class MOSSVARD_API MILBody
{
public:
    explicit MILBody(const MOD_BODY& body);

    const MOD_BODY& body() const { return m_body; }
    // The box around the body's edges (circles sampled along their arc); empty for a
    // null body.
    FRBox GetBox() const;
    // The host's object behind the body, without a new reference: its IBody; null for a
    // sheet of the kernel's own or a null body.
    IUnknown* GetKernelData() const { return m_body.body(); }

private:
    MOD_BODY m_body;
};
