// Rule 1003: checks that every hole can be made with a standard drill, that is that its
// diameter lies within the size tolerance of an enabled size of the metric or the inch size
// table. The unit mode, one of the four drill texts the engine hands over, says which table
// a hole is checked against; in the document-unit mode a hole made to a size standard is
// checked against that standard's table. It has no limit.
#pragma once

#include "CMachiningRuleBase.h"

#include <vector>

class MIRELOK_API StandardDrillRule : public CMachiningRuleBase
{
public:
    explicit StandardDrillRule(QELRuleType_e ruleType);
    ~StandardDrillRule() override;

    void initializeParamStorage() override;
    // Also puts the engine's standard sizes, in metres, into the size parameter; the sizes
    // must therefore be given to the rule before this call.
    void updateRule(LONG lengthUnit, LONG angleUnit) override;
    // -3 also while the rule has no standard sizes. A unit mode that is none of the four
    // examines no hole.
    LONG execute(const QELDocument*& document, QELResultSet*& resultSet) const override;
    // The size-table system, the unit mode, the size tolerance and the tolerance's unit.
    void SetDrillStrings(const CString* strings);

    std::vector<double> standardSizes;  // metres
    std::vector<double> convertedSizes; // metres
    CString tableSystem;
    CString unitMode;
    CString sizeToleranceText;
    CString toleranceUnitText;
};
