/*
 * Finds roots by recursion on the degree: PolynomialSignChanges cuts the interval at the extrema,
 * and PolynomialExtrema finds those as the sign changes of the derivative. The recursion ends at
 * two or fewer coefficients. Between cuts the polynomial is monotone, so the signs at both ends
 * tell whether to bisect.
 */
#include "PolynomialRoots.h"

#include <cmath>

namespace vortell
{
namespace
{
// Coefficients run from the lowest power up: {5, 3, 2} gives {3, 4}.
std::vector<double> Derivative(const std::vector<double>& coefficients)
{
    std::vector<double> derivative;
    for (std::size_t i = 1; i < coefficients.size(); ++i)
        derivative.push_back(coefficients[i] * static_cast<double>(i));
    return derivative;
}

// Bisects a stretch where the polynomial is monotone and changes sign.
double Bisect(const std::vector<double>& coefficients, double low, double high)
{
    double lowValue = EvaluatePolynomial(coefficients, low);
    for (int i = 0; i < 200; ++i)
    {
        const double middle = 0.5 * (low + high);
        // The midpoint rounds onto an end once no double lies between them, and halving can gain
        // nothing more.
        if (middle <= low || middle >= high)
            break;
        const double value = EvaluatePolynomial(coefficients, middle);
        if (value == 0.0)
            return middle;
        if ((value < 0.0) == (lowValue < 0.0))
        {
            low = middle;
            lowValue = value;
        }
        else
        {
            high = middle;
        }
    }
    return 0.5 * (low + high);
}
} // namespace

double EvaluatePolynomial(const std::vector<double>& coefficients, double x)
{
    // Horner's scheme from the highest power down: {5, 3, 2} at 2 goes 2, 7, 19. No coefficients
    // give 0.
    double value = 0.0;
    for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c)
        value = value * x + *c;
    return value;
}

std::vector<double> PolynomialSignChanges(const std::vector<double>& coefficients, double from,
                                          double to)
{
    std::vector<double> bounds{from};
    for (double extremum : PolynomialExtrema(coefficients, from, to))
        bounds.push_back(extremum);
    bounds.push_back(to);
    std::vector<double> roots;
    const auto addRoot = [&roots](double x)
    {
        if (roots.empty() || roots.back() != x)
            roots.push_back(x);
    };
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
    {
        const double low = EvaluatePolynomial(coefficients, bounds[i]);
        const double high = EvaluatePolynomial(coefficients, bounds[i + 1]);
        // An exact zero at the upper bound is left to the next stretch, where it is the lower one,
        // or to the check after the loop. For {-1, 0, 1} on [-2, 2] the bounds are -2, 0, 2 with
        // values 3, -1, 3, giving roots -1 and 1.
        if (low == 0.0)
            addRoot(bounds[i]);
        else if (high != 0.0 && (low < 0.0) != (high < 0.0))
            addRoot(Bisect(coefficients, bounds[i], bounds[i + 1]));
    }
    if (EvaluatePolynomial(coefficients, to) == 0.0)
        addRoot(to);
    return roots;
}

std::vector<double> PolynomialExtrema(const std::vector<double>& coefficients, double from,
                                      double to)
{
    // A constant or a line has no turning point; this also ends the recursion.
    if (coefficients.size() <= 2)
        return {};
    return PolynomialSignChanges(Derivative(coefficients), from, to);
}
} // namespace vortell
