// A tolerance tighter than its limit: the annotation that shows it (when there is one), its
// width and the limit, and a message in the document's units: a length in the length unit,
// an angle in degrees, degrees and minutes, degrees, minutes and seconds or sextants.
#pragma once

#include "CMachiningResult.h"

class MIRELOK_API GdtToleranceResult : public CMachiningResult
{
public:
    // value and limit in millimetres, or degrees for an angular tolerance (angular non-zero).
    GdtToleranceResult(const std::vector<QELEntityId>& entities, double value, double limit,
                       int angular);
    ~GdtToleranceResult() override;

    int angular;
    // As given, or in the unit shown where the message converts them.
    double toleranceValue;
    double toleranceLimit;
};
