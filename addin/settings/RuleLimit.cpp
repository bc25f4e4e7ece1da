/*
 * Answers questions about the limit table: which row an edit field shows, whether a value fits a
 * row's range and which rows belong to a process.
 */
#include "RuleLimit.h"

namespace
{
constexpr int kSheetMetalFields[] = {7, 8, 9, 10, 11, 12};
constexpr int kMouldedFields[] = {13, 14};
constexpr int kMachiningFields[] = {0, 1, 2, 3, 4, 5, 6};
} // namespace

int LimitIndexOfField(int editId)
{
    for (int index = 0; index < kLimitCount; ++index)
    {
        if (kRuleLimits[index].editId == editId)
            return index;
    }
    return -1;
}

// The index is tested before the table is read, so the -1 of LimitIndexOfField simply gives false.
bool IsWithinLimitRange(int index, double value)
{
    // A value that is not a number fails both comparisons.
    return index >= 0 && index < kLimitCount && value > 0 && value <= kRuleLimits[index].upperBound;
}

std::span<const int> ProcessFieldLimits(PartProcess process)
{
    switch (process)
    {
    case PartProcess::sheetMetal:
        return kSheetMetalFields;
    case PartProcess::moulded:
        return kMouldedFields;
    // Milled and turned share these limits.
    default:
        return kMachiningFields;
    }
}
