// Real roots of small polynomials, for the crossings of rays with tori.
#pragma once

#include <vector>

namespace vortell
{
// c[0] + c[1] x + c[2] x^2 + ... at x.
double EvaluatePolynomial(const std::vector<double>& coefficients, double x);

// The points of [from, to] where the polynomial changes sign, ascending, each to the
// precision of a double. Each stretch between the roots of the derivative holds at most
// one, so none is missed however close they lie; a root where the polynomial only touches
// zero is not among them (see PolynomialExtrema).
std::vector<double> PolynomialSignChanges(const std::vector<double>& coefficients, double from,
                                          double to);

// The roots of the derivative in [from, to], ascending: where the polynomial may touch zero.
std::vector<double> PolynomialExtrema(const std::vector<double>& coefficients, double from,
                                      double to);
} // namespace vortell
