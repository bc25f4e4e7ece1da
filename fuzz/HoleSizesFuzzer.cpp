// Fuzzes the hole-size reader: the input is both size tables. Whatever a table holds, the
// reader gives finite, positive sizes, and the largest drill is one of them.
#include "FuzzScratch.h"

#include <CQelRule.h>
#include <win32/observe.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "hole-size fuzzer: %s\n", what);
    std::abort();
}

void CheckSizes(const std::vector<double>& sizes)
{
    for (double size : sizes)
        if (!std::isfinite(size) || size <= 0.0)
            Fail("a size that is not finite and positive");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path folder =
        qelvane::fuzz::Scratch() / "ProgramData" / "Vortell" / "Vortell 2026" / "Qelvane";
    std::filesystem::create_directories(folder);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qelvane::fuzz::WriteFile(folder / "Metric.txt", text);
    qelvane::fuzz::WriteFile(folder / "Inch.txt", text);

    static const CQelRule rule;
    std::vector<double> sizes;
    // A name of no table system: the metric sizes, and the larger of both maxima.
    const double largest = rule.ReadstdHoleSizesfromTextFile(L"no such system", sizes);
    CheckSizes(sizes);
    if (!std::isfinite(largest) || largest < 0.0)
        Fail("the largest drill is not finite");
    if (sizes.empty() != (largest == 0.0))
        Fail("the largest drill does not match the sizes");
    if (!sizes.empty() && largest < *std::max_element(sizes.begin(), sizes.end()) / 1000.0)
        Fail("the largest drill is smaller than a size");
    win32::observe::clearMessageBoxes();
    return 0;
}
