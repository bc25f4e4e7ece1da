#include "StringTable.h"

#include <algorithm>
#include <iterator>

namespace velmorra
{
namespace
{
// Message formats take their arguments as texts ("%s"); a literal percent sign is "%%".
constexpr QelvaneString kTable[] = {
    {12, L"Holes Crossing a Cavity"},
    {14, L"Minimum Area Cut (%)"},
    {15, L"Deep Pockets and Slots"},
    {16, L"Maximum Tool Length/Diameter Ratio"},
    {17, L"Inaccessible Mill Features"},
    {18, L"Turn Part Aspect Ratio"},
    {19, L"Minimum Aspect Ratio"},
    {20, L"Turn Corner Radius"},
    {21, L"Minimum Corner Radius"},
    {22, L"Blind Bore Relief"},
    {23, L"Minimum Relief (% of Bore Diameter)"},
    {24, L"Faces Perpendicular to Turn-Down Surfaces"},
    {25, L"Tight Tolerances"},
    {26, L"Minimum Linear Tolerance"},
    {27, L"min"},
    {28, L"Minimum Angular Tolerance"},
    {29, L"sec"},
    {30, L"Tolerance of %s deg %s min is tighter than the limit of %s deg %s min"},
    {31, L"Tolerance of %s deg %s min %s sec is tighter than the limit of %s deg %s min %s sec"},
    {33, L"Bend radius %s %s is less than the minimum %s %s"},
    {35, L"Minimum Bend Radius"},
    {36, L"Minimum Hole Diameter/Thickness Ratio"},
    {37, L"Checking the part..."},
    {38, L"Minimum Countersink-to-Edge Distance/Thickness Ratio"},
    {39, L"Minimum Countersink Spacing/Thickness Ratio"},
    {40, L"Testing the sheet-metal bodies..."},
    {41, L"Hole diameter is %s times the sheet thickness; the minimum is %s"},
    {42, L"Recognizing features..."},
    {43, L"Minimum Wall Thickness"},
    {44, L"Countersinks lie %s times the sheet thickness apart; the minimum is %s"},
    {45, L"Countersink lies %s times the sheet thickness from the part edge; the minimum is %s"},
    {54, L"Metric Unit"},
    {55, L"Inch Unit"},
    {56, L"Metric and Inch Units"},
    {57, L"DocumentUnit"},
    {63, L"The file could not be opened or read."},
    {67, L"Standard Drill Size Table"},
    {68, L"Standard Drill Unit Mode"},
    {69, L"Standard Drill Size Tolerance"},
    {70, L"Standard Drill Unit"},
    {71, L"Sheet Metal Hole Diameter"},
    {72, L"Maximum Wall Thickness"},
    {73, L"Countersink to Part Edge Distance"},
    {74, L"Countersink to Countersink Distance"},
    {76, L"Sheet Metal Bend Radius"},
    {77, L"Minimum Wall Thickness"},
    {78, L"Maximum Wall Thickness"},
    {79, L"Choose Run to check the active part against the limits of its process, or Settings "
         L"to choose the process and change its limits."},
    {100, L"No rules are available for the chosen process: its rule library is missing."},
    {107, L"The active part has no solid body to check."},
    {108, L"Hole depth to diameter ratio %s exceeds the limit %s"},
    {109, L"Bore bottom relief of %s%% is less than the limit of %s%%"},
    {110, L"Tool length to diameter ratio %s exceeds the limit %s"},
    {111, L"Hole entry or exit face is not perpendicular to the hole axis"},
    {112, L"Hole ends with a flat bottom"},
    {113, L"Hole axis passes through an existing cavity"},
    {114, L"Feature cannot be reached by a mill tool"},
    {115, L"Only %s%% of the hole area is cut from the part; the minimum is %s%%"},
    {116, L"Pocket has sharp inner edges"},
    {117, L"Hole diameter %s %s is not a standard drill size; nearest sizes are %s %s and %s %s"},
    {118, L"Top edge of the feature is filleted"},
    {119, L"Aspect ratio %s of the turn part is less than the limit %s"},
    {120, L"No body of the part is a sheet-metal body; the sheet-metal check cannot run."},
    {121, L"Corner radius %s %s is less than the minimum %s %s"},
    {130, L"Tolerance of %s %s is tighter than the limit of %s %s"},
    {136, L"Failed rules [%d/%d]"},
    {137, L"Passed rules [%d/%d]"},
    {138, L"%s [Passed %d/%d]"},
    {139, L"%s [Failed %d/%d]"},
    {140, L"Instance [%d]"},
    {155, L"Hole diameters %s %s are not standard drill sizes; nearest sizes are %s %s and %s %s"},
    {171, L"Hole diameter %s %s is smaller than every standard drill size; nearest size is %s %s"},
    {178, L"Checking %s..."},
    {183, L"Some bodies of the part are not sheet-metal bodies; only the sheet-metal bodies are "
          L"checked."},
    {184, L"Simple Hole to Simple Hole Distance"},
    {186, L"Minimum Hole Spacing/Thickness Ratio"},
    // Journal lines of the add-in; a run's line is quoted, the quotes belonging to the line.
    {226, L"<QELVANE>CMD:OnStartQelvane </QELVANE>"},
    {227, L"\"<QELVANE>CMD:OnRun OPTION:PartType=%s OPTION:HoleDepthToDia=%f "
          L"OPTION:HoleAreaPercent=%f OPTION:ToolDepthToDia=%f OPTION:CornerRadius=%f "
          L"OPTION:LinearTol=%f OPTION:AngularTol=%f</QELVANE>\""},
    {228, L"<QELVANE>CMD:OnSettings </QELVANE>"},
    {229, L"<QELVANE>CMD:OnHelp </QELVANE>"},
    {230, L"<QELVANE>CMD:OnQelvaneLogoOrLink </QELVANE>"},
    {231, L"\"<QELVANE>CMD:OnRun OPTION:PartType=%s OPTION:HoleDiaToTckRatio=%f "
          L"OPTION:SimpleHoleDistTckRatio=%f OPTION:CounterSinkDistTckRatio=%f "
          L"OPTION:CounterSinkSpacingTckRatio=%f OPTION:SimpleHoleSpacingTckRatio=%f "
          L"OPTION:MinimumBendRadius=%f</QELVANE>\""},
    {232, L"\"<QELVANE>CMD:OnRun OPTION:PartType=%s OPTION:MinWallThickness=%f "
          L"OPTION:MaxWallThickness=%f</QELVANE>\""},
    {4477, L"Qelvane"},
    {7136, L"Holes lie %s times the sheet thickness apart; the minimum is %s"},
    {7140, L"Minimum Hole-to-Edge Distance/Thickness Ratio"},
    {7141, L"Hole lies %s times the sheet thickness from the part edge; the minimum is %s"},
    {7142, L"Simple Hole to Part Edge Distance"},
    {7160, L"Detects walls thinner than the specified value"},
    {7161, L"Detects walls thicker than the specified value"},
    {7162, L"Results of the moulding rules"},
    {7165, L"Wall thickness %s %s is less than the minimum %s %s"},
    {7166, L"Wall thickness %s %s exceeds the maximum %s %s"},
    {7167, L"Checking the moulded part..."},
    {7168, L"A moulded part must be a single solid body; this part has several."},
    {7170, L"The stored rule limits could not be read from the registry. The limits in use "
           L"stay as they are, and nothing that was stored has been changed."},
    {7171, L"The rule limits could not be saved in the registry. What was stored before is "
           L"kept unchanged."},
    {61461, L"Hole Depth to Diameter Ratio"},
    {61463, L"Maximum Depth/Diameter Ratio"},
    {61466, L"Flat Bottom Holes"},
    {61467, L"Standard Drill Sizes"},
    {61468, L"Sharp Inner Corners"},
    {61469, L"Filleted Top Edges"},
    {61470, L"Size Table"},
    {61471, L"Standard Sizes"},
    {61523, L"Hole Entry and Exit Faces"},
    {61525, L"Partial Holes at the Part Boundary"},
    {61557, L"\u00C5"},
    {61558, L"nm"},
    {61559, L"um"},
    {61560, L"mm"},
    {61561, L"cm"},
    {61562, L"m"},
    {61563, L"uin"},
    {61564, L"mil"},
    {61565, L"in"},
    {61566, L"ft"},
    {61569, L"deg"},
    {61570, L"sextant"},
    {61573, L"deg min"},
    {61574, L"deg min sec"},
    {61581, L"Failed"},
    {61594, L"Inch Sizes (in)"},
    {61595, L"Metric Sizes (mm)"},
    {61596, L"The standard hole-size tables Metric.txt and Inch.txt were not found in the "
            L"product's data folder, so they cannot be edited."},
    {61597, L"Hole sizes must be greater than zero, and each size may appear only once in the "
            L"table. The size was left out."},
    {61599, L"Results of the milling rules"},
    {61600, L"Results of the milling and turning rules"},
    {61601, L"Results of the sheet-metal rules"},
};

// Decides at compile time whether each id is greater than the one before it. Gaps are fine: 12
// followed by 14 passes. A repeated id fails, since 77 >= 77 is true, and so does a swapped pair,
// since 78 >= 77 is true. Comparing neighbours is enough, because if every step rises, no id can
// come back further down the table.
constexpr bool isStrictlyAscending()
{
    // The predicate is the opposite of the wanted order, so a match is an error and the end
    // iterator means success. It must stay >= and not become >, or duplicates would pass. Use in a
    // constant expression needs the constexpr algorithms of C++20.
    return std::adjacent_find(std::begin(kTable), std::end(kTable),
                              [](const QelvaneString& a, const QelvaneString& b)
                              { return a.id >= b.id; }) == std::end(kTable);
}
// Put a new text at the place of its id, for example 32 between 31 and 33; at the end of the table
// it would stop the build. Just the ids are tested, so a wrong placeholder still compiles. The
// percent sign needs care by hand: 109 is a format, and with 3 and 5 its "%%" gives "Bore bottom
// relief of 3% is less than the limit of 5%". The titles 14 and 23 hold a single percent sign and
// must be shown as they are, not passed through a formatter.
static_assert(isStrictlyAscending(), "string ids must be sorted and unique");
} // namespace

// The view owns nothing: the array and its literals have static lifetime and stay valid while the
// module is loaded. QelvaneResources calls this twice, once for the pointer and once for the size,
// which fits together because each call refers to the same array. The ids belong to strings alone;
// other kinds of resource number their own, so 228 is a journal line here and a bitmap in the
// image tables.
std::span<const QelvaneString> strings()
{
    // The array converts to a span that takes its length from the array's type, so adding or
    // removing a text needs no count to be updated.
    return kTable;
}
} // namespace velmorra
