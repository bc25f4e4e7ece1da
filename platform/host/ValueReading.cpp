/*
 * Words the faults found while reading part-file values and hands each to FailAt with the place it
 * applies to. No function here returns to its caller, so the checks that call them need no return
 * of their own.
 */
#include "ValueReading.h"

namespace vortell::reading
{
void FailNotObject(const JsonPlace& place)
{
    FailAt(place, "must be an object");
}

void FailMissingMember(const JsonPlace& place, std::string_view name)
{
    FailAt(place, "missing member " + Quoted(name));
}

void FailNotArray(const JsonPlace& place)
{
    FailAt(place, "must be an array");
}

void FailUnknownMember(const JsonPlace& place, std::string_view name)
{
    FailAt(place.member(name), "unknown member");
}

void FailUnknownValue(const JsonPlace& place, std::string_view text,
                      std::span<const std::string_view> names)
{
    std::string expected;
    for (auto candidate : names)
        expected += (expected.empty() ? "" : ", ") + Quoted(candidate);
    FailAt(place, "unknown value " + Quoted(text) + "; expected one of " + expected);
}

void FailNumber(const JsonPlace& place, double number)
{
    // Must come first, as infinity would also meet the size test below. What is left for the last
    // message is a non-zero number too close to zero.
    if (!std::isfinite(number))
        FailAt(place, "must be a finite number");
    if (std::abs(number) > kLargestPartNumber)
        FailAt(place, "must lie between -1e6 and 1e6");
    FailAt(place, "must be 0 or at least 1e-100 in size");
}
} // namespace vortell::reading
