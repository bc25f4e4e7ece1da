// What a call of the sheet-metal recognition manager gives back.
#pragma once

#include <KernelApi.h>

#include <string>

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API FROutcome
{
public:
    static FROutcome Success() { return FROutcome(true, {}); }
    static FROutcome Failure(std::string reason) { return FROutcome(false, std::move(reason)); }

    bool ok() const { return m_ok; }
    // Why the call failed; empty after a success.
    const std::string& reason() const { return m_reason; }

private:
    FROutcome(bool ok, std::string reason) : m_ok(ok), m_reason(std::move(reason)) {}

    bool m_ok;
    std::string m_reason;
};
} // namespace FR_KERNEL_FAMILY
