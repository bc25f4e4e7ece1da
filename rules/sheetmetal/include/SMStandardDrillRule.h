// Rule 5007: flags holes (plain, counterbore and countersunk, each by its drilled diameter)
// that are not within the size tolerance of a standard drill size. The unit mode chooses
// the tables: the metric one, the inch one, both, or the one of the hole's own standard
// (else of the document's length unit). A finding gives the nearest smaller and larger
// sizes; a passing hole adds no entry.
#pragma once

#include "CQELSMRule.h"

#include <optional>
#include <vector>

#include <SMFRFeature.h>

class SEBRANT_API SMStandardDrillRule : public CQELSMRule
{
public:
    explicit SMStandardDrillRule(QELRuleType_e ruleType);
    ~SMStandardDrillRule() override;

    // The marker parameter and the standard sizes parameter.
    void initializeParamStorage() override;
    // -3 also while the rule has no standard sizes; 0 when it ran.
    LONG execute(const QELDocument*& document, QELResultSet*& resultSet) const override;
    // Reloads the name and puts the engine's standard sizes, in metres, into the sizes
    // parameter and the rule's own list.
    void updateRule(LONG lengthUnit, LONG angleUnit) override;
    // Size system, unit mode, size tolerance text and tolerance unit, in that order.
    void SetDrillParameters(const CString* parameters);

    std::vector<double> standardSizes;
    std::vector<double> workingSizes;
    CString sizeTableSystem;
    CString unitMode;
    CString sizeToleranceText;
    CString toleranceUnit;

private:
    class SizeTables;
    struct Search;

    void CheckFeatures(const std::vector<const SMFRFeature*>& holes, SizeTables& tables,
                       QELResultSet& results) const;
    // Whether the diameter (metres) is a standard size. When not, the diameter and both
    // neighbours come back in the unit of outputUnit.
    bool IsStandardDrillSize(double& diameter, double& lower, double& upper, const CString& system,
                             SizeTables& tables, LONG& outputUnit) const;
    // None when the unit mode is not one of the four.
    std::optional<Search> FindNearestStandardSize(double diameter, const CString& system,
                                                  SizeTables& tables) const;
};
