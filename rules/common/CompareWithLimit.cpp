/*
 * Tests a value against a limit within GeomTolerance: operators 5 and 6 need a clear gap, 7 and 8
 * also accept near equality, and unlisted operators fail.
 */
#include "CompareWithLimit.h"

#include "GeomTolerance.h"

bool CompareWithLimit(int limitOperator, double limit, double value)
{
    const double t = GeomTolerance;
    switch (limitOperator)
    {
    case 3:
        return limit - t < value && value < limit + t;
    case 5:
        return value < limit - t;
    case 6:
        return value > limit + t;
    case 7:
        return value > limit - t;
    case 8:
        return value < limit + t;
    default:
        return false;
    }
}
