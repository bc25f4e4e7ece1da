#pragma once

// True when value passes the limit under the operator code (3 equal, 5 less
// than, 6 greater than, 7 at least, 8 at most), within GeomTolerance; every
// other code, and a NaN value or limit, fails.
bool CompareWithLimit(int limitOperator, double limit, double value);
