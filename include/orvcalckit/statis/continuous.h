// Unit ORV_statis: Student's t, chi-square and F distributions (densities,
// distribution functions, upper tails and the t quantile), to full double
// precision. Included through ORV_statis.h.
//
// They rest on a regularized incomplete gamma and beta function of their own
// (continued fractions by Lentz's method run to double precision, the power
// factors formed around their peaks), not on IncompleteGamma and
// IncompleteBeta, which stop at 1e-8. The upper tails are computed as such,
// never as 1 - distribution function, so a p-value of 1e-54 keeps its
// digits; nor is a tail as small as a df below 0.1 (the chi-square upper
// tail near 0, either F tail) 1 minus a value close to 1. Results down to
// the smallest normal double. Against 50-digit references for df from 1e-12
// to 1e12 (either df of F) the relative error of the distribution functions
// and upper tails stays below 6e-14 down to tails of 1e-100 and below 3e-13
// down to the smallest normal double (the rounding of the tail's large
// logarithm). The exceptions: F with both df above 100, below 5e-13 and
// 1.5e-12, as the logarithm of its tails is formed from the gap x b - y a
// of the beta variable, whose roundings add to it; and the chi-square
// distribution with df from 1e5 to 1e8, below 1e-13 and 2e-13 (its series
// and fraction take some 10 sqrt(df) steps near the centre, whose roundings
// add up). From
// df 1e8 on the chi-square distribution is Temme's uniform asymptotic
// expansion for a large shape, formed so that erfc does not amplify the
// rounding of its argument: below 2e-15 relative down to the smallest normal
// double, on either side of the centre (df 1e8 to 1e12, within 40 standard
// deviations), and so at any larger df.
//
// Degrees of freedom need not be integers; a df that is not positive and
// finite, or a NaN argument, gives NaN.
#pragma once

#include "orvcalckit/ORV_export.h"

namespace orv {

// Density of Student's t distribution with df degrees of freedom.
ORV_API double tDistriDensity(double t, double df);
// P(T <= t) and P(T > t).
ORV_API double tDistriIntegral(double t, double df);
ORV_API double tDistriUpperTail(double t, double df);
// The t with P(T <= t) = p: Halley steps on the nearer tail (in logarithms
// below 0.25), kept inside a bracket that bisection narrows where a step
// leaves it, at most 200 steps. -inf for p = 0, +inf for p = 1, NaN outside
// 0..1.
ORV_API double tDistriQuantile(double p, double df);

// Density of the chi-square distribution; at x = 0 +inf for df < 2, 0.5 for
// df = 2, 0 above; 0 for x < 0. Near 0, where its power factor leaves the
// normal range before the density does, in logarithms.
ORV_API double Chi2DistriDensity(double x, double df);
// P(X <= x) and P(X > x); 0 and 1 for x <= 0.
ORV_API double Chi2DistriIntegral(double x, double df);
ORV_API double Chi2DistriUpperTail(double x, double df);

// Density of the F distribution with df1 and df2 degrees of freedom; at
// x = 0 +inf for df1 < 2, 1 for df1 = 2, 0 above; 0 for x < 0. Near 0 as
// the chi-square density.
ORV_API double FDistriDensity(double x, double df1, double df2);
// P(F <= x) and P(F > x); 0 and 1 for x <= 0.
ORV_API double FDistriIntegral(double x, double df1, double df2);
ORV_API double FDistriUpperTail(double x, double df1, double df2);

}  // namespace orv
