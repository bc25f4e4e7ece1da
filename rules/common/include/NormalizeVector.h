#pragma once

// Makes (x, y, z) a unit vector of the same direction; false, leaving it
// unchanged, when every component lies within GeomTolerance of zero.
bool NormalizeVector(double& x, double& y, double& z);
