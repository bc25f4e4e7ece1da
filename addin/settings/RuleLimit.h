// The fifteen rule limits the user sets: one row per limit, in the fixed order in which the
// add-in holds them, with the pane fields that show them, the range a value must lie in,
// the strings that name and explain them and the option of the run's journal line.
#pragma once

#include <windows.h>

#include <array>
#include <span>

// How a limit is held and shown: ratios as plain numbers, percentages as percent, lengths
// in millimetres, the angle in degrees.
enum class LimitKind
{
    ratio,
    percent,
    length,
    angle,
};

struct RuleLimit
{
    double defaultValue;
    int editId;
    int spinId;
    LimitKind kind;
    // The accepted range is 0 < value <= upperBound.
    double upperBound;
    // Names the limit's registry value in the user-interface language.
    UINT valueNameId;
    UINT helpTitleId;
    UINT helpDescriptionId;
    UINT helpRangeId;
    // The option of the run's journal line that carries the limit; null when none does.
    const wchar_t* journalOption;
};

inline constexpr int kLimitCount = 15;

inline constexpr int kMinimumWallLimit = 13;
inline constexpr int kMaximumWallLimit = 14;
inline constexpr int kAngularToleranceLimit = 6;

// clang-format off
inline constexpr std::array<RuleLimit, kLimitCount> kRuleLimits{{
    {2.75, 7072, 7073, LimitKind::ratio, 100000, 61463, 141, 148, 172, L"HoleDepthToDia"},
    {75, 7075, 7088, LimitKind::percent, 100, 14, 142, 149, 173, L"HoleAreaPercent"},
    {3, 7078, 7089, LimitKind::ratio, 100000, 16, 143, 150, 160, L"ToolDepthToDia"},
    {0.5, 7081, 7090, LimitKind::length, 100000, 21, 144, 151, 175, L"CornerRadius"},
    {25, 7094, 7095, LimitKind::percent, 100, 23, 145, 152, 176, nullptr},
    {0.25, 7084, 7091, LimitKind::length, 100000, 26, 146, 153, 174, L"LinearTol"},
    {1, 7087, 7092, LimitKind::angle, 360, 28, 147, 154, 174, L"AngularTol"},
    {1, 7111, 7112, LimitKind::ratio, 100000, 71, 177, 61586, 61583, L"HoleDiaToTckRatio"},
    {4, 7108, 7109, LimitKind::ratio, 100000, 7142, 7143, 7139, 7138, L"SimpleHoleDistTckRatio"},
    {4, 7105, 7106, LimitKind::ratio, 100000, 73, 179, 61588, 61585, L"CounterSinkDistTckRatio"},
    {8, 7114, 7115, LimitKind::ratio, 100000, 74, 180, 61589, 61593, L"CounterSinkSpacingTckRatio"},
    {8, 7117, 7118, LimitKind::ratio, 100000, 184, 7137, 7135, 185, L"SimpleHoleSpacingTckRatio"},
    {5, 7122, 7125, LimitKind::length, 100000, 76, 182, 61591, 61582, L"MinimumBendRadius"},
    {2, 7154, 7158, LimitKind::length, 100000, 77, 77, 7163, 7160, L"MinWallThickness"},
    {3, 7155, 7159, LimitKind::length, 100000, 78, 78, 7164, 7161, L"MaxWallThickness"},
}};
// clang-format on

// The limit shown in a pane edit field; -1 for any other control id.
int LimitIndexOfField(int editId);

// Whether a value lies in the limit's own range (0 exclusive, the upper bound inclusive).
// The order of the two wall thicknesses is the caller's to check.
bool IsWithinLimitRange(int index, double value);

// The process a part is checked for, as the registry value "PartType" stores it.
enum class PartProcess
{
    milled = 1,
    turned = 2,
    sheetMetal = 3,
    moulded = 4,
};

// The limits a process's panel shows, in the order the check run and the run's journal line
// read them: sheet metal 7 to 12, moulded 13 and 14, milled and turned 0 to 6.
std::span<const int> ProcessFieldLimits(PartProcess process);
