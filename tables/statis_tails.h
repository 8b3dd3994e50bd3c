// The regularized incomplete gamma and beta functions to full double
// precision, with both tails formed directly, for the chi-square, F and
// Student's t distributions. Separate from the 1e-8 routines of
// statis_gamma.h and IncompleteBeta, whose iterations are part of their
// documented results. Internal.
//
// The power factors x^a e^-x / Gamma(a) and x^a y^b / B(a, b) are formed
// around their peaks, from log1p(z) - z and the remainder of Stirling's
// series, so that no large logarithms cancel where the result has most of
// its digits (the way of N. M. Temme, "Special Functions", Wiley, 1996,
// section 11.3, and of Boost.Math's prefix terms). The continued fractions
// run by the modified Lentz method (W. J. Lentz, Applied Optics 15, 1976;
// I. J. Thompson and A. R. Barnett, J. Comput. Phys. 64, 1986).
#pragma once

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace orv::detail {

// log(1 + z) - z; Ratio is 1 + z formed without rounding where z is close
// to -1 (x / a rather than (x - a) / a + 1).
inline double Log1pmx(double z, double Ratio) {
  const double r = z / (2 + z);
  if (r >= -1.0 / 3 && r <= 1.0 / 3) {
    // log(1 + z) = 2 atanh(r): the series of r^(2k+1) / (2k+1), with
    // 2r - z = -z r taken out so that nothing cancels.
    const double r2 = r * r;
    double Power = r * r2, Sum = 0;
    for (int k = 3; k < 80; k += 2) {
      const double Term = Power / k;
      Sum += Term;
      if (std::fabs(Term) <= 1e-17 * std::fabs(Sum)) break;
      Power *= r2;
    }
    return -z * r + 2 * Sum;
  }
  return std::log(Ratio) - z;
}

// B_2k / (2k (2k - 1)), k = 1..7: the terms of Stirling's series.
constexpr double StirlingTerms[] = {1.0 / 12,   -1.0 / 360,       1.0 / 1260, -1.0 / 1680,
                                    1.0 / 1188, -691.0 / 360360, 1.0 / 156};

// ln Gamma(a) - ((a - 1/2) ln a - a + ln sqrt(2 pi)), the remainder of
// Stirling's series; a > 0.
inline double StirlingRemainder(double a) {
  if (a >= 10) {
    const double r = 1 / a, r2 = r * r;
    const auto& T = StirlingTerms;
    return r * (T[0] + r2 * (T[1] + r2 * (T[2] + r2 * (T[3] + r2 * (T[4] + r2 * (T[5] + r2 * T[6]))))));
  }
  return std::lgamma(a) - ((a - 0.5) * std::log(a) - a + 0.5 * std::log(2 * std::numbers::pi));
}

// Below this shape a tail of about the shape's size (the upper chi-square
// tail, the smaller beta tail) is 1 minus a value close to 1: it is formed
// as -expm1 of the logarithm of that value instead, whose terms are each
// about the shape's size (the way of DiDonato and Morris's APSER, to every
// order in the shape).
constexpr double SmallShape = 0.05;

// ln Gamma(1 + z) for 0 <= z <= SmallShape, to its own relative precision
// (Abramowitz and Stegun 6.1.33; the terms (-1)^n (zeta(n) - 1) / n,
// n = 2..11).
inline double LnGamma1p(double z) {
  constexpr double Terms[] = {0.32246703342411322,    -0.067352301053198097,  0.020580808427784548,
                              -0.0073855510286739852, 0.0028905103307415233,  -0.0011927539117032610,
                              0.00050966952474304243, -0.00022315475845357937, 0.000099457512781808534,
                              -0.000044926236738133142};
  double Sum = 0;
  for (int n = 9; n >= 0; --n) Sum = Terms[n] + z * Sum;
  return -std::log1p(z) + z * (1 - 0.57721566490153286) + z * z * Sum;
}

// ln Gamma(q + p) - ln Gamma(q) for 0 <= p <= SmallShape, q > 0, to its
// own relative precision: q is raised to 10 or more, and there the
// difference of Stirling's series is formed term by term.
inline double LnGammaStep(double q, double p) {
  double Sum = 0;
  for (; q < 10; q += 1) Sum -= std::log1p(p / q);
  const double t = p / q, l = std::log1p(t), Inv2 = 1 / (q * q);
  // (q - 1/2) l + p ln(q + p) - p, with q l - p = q (l - t)
  Sum += q * Log1pmx(t, 1 + t) - 0.5 * l + p * std::log(q + p);
  double Power = 1 / q;
  for (int k = 0; k < 7; ++k) {
    Sum += StirlingTerms[k] * Power * std::expm1(-(2 * k + 1) * l);
    Power *= Inv2;
  }
  return Sum;
}

// 1 + p sum_{n >= 1} T_n / (p + n), T_n = T_{n-1} Factor(n), T_0 = 1, in
// logarithms; NaN when it has not settled.
template <class F>
double LnShapeSeries(double p, F Factor) {
  double Term = 1, Sum = 0;
  for (int n = 1; n <= 1000; ++n) {
    Term *= Factor(n);
    const double Next = Term / (p + n);
    Sum += Next;
    if (std::fabs(Next) <= 1e-17 * std::fabs(Sum)) return std::log1p(p * Sum);
  }
  return std::numeric_limits<double>::quiet_NaN();
}

// x^a e^-x / Gamma(a) for a > 0, x >= 0.
inline double GammaPower(double a, double x) {
  if (x == 0 || std::isinf(x)) return 0;
  const double Outer = std::sqrt(a / (2 * std::numbers::pi)) * std::exp(-StirlingRemainder(a));
  const double r = x / a;
  // Far below the peak a ln(x / a) is large, and exp would amplify its
  // rounding; pow is exact to an ulp there, and a - x is exact.
  if (r < 0.5 && a < 600) {
    const double P = std::pow(r, a);
    if (P > 1e-290) return Outer * P * std::exp(a - x);
  }
  // Where x / a overflows (a tiny shape): a ln(x / a) - (x - a) from the
  // logarithms apart.
  if (std::isinf(r)) return Outer * std::exp(a * (std::log(x) - std::log(a)) - (x - a));
  return Outer * std::exp(a * Log1pmx((x - a) / a, r));
}

// The parts of x^a y^b / B(a, b) that depend on a and b only.
struct TBetaShape {
  double a, b;
  double Scale;  // sqrt(ab / (2 pi (a + b))) Gamma* ratio
  TBetaShape(double A, double B) : a(A), b(B) {
    const double c = a + b;
    Scale = std::sqrt(a * b / (2 * std::numbers::pi * c)) *
            std::exp(StirlingRemainder(c) - StirlingRemainder(a) - StirlingRemainder(b));
  }
  // x b - y a, which vanishes at the peak.
  double Gap(double x, double y) const { return x * b - y * a; }
  // x^a y^b / B(a, b), y = 1 - x given apart so that neither loses digits,
  // and d their Gap, which a caller may form more exactly than from x and y.
  double Power(double x, double y, double d) const {
    if (x <= 0 || y <= 0) return 0;
    return Scale * std::exp(Exponent(x, y, d));
  }
  // ln(Power / Scale) for x, y > 0.
  double Exponent(double x, double y, double d) const {
    const double c = a + b;
    // (xc / a)^a (yc / b)^b: their linear terms cancel exactly.
    return a * Log1pmx(d / a, x * c / a) + b * Log1pmx(-d / b, y * c / b);
  }
};

struct TTails {
  double Lower, Upper;
  double Power;  // the power factor the tails were formed with (0 where none was)
};

// Far beyond what most shapes need (the beta fraction takes 43000 steps at
// the peak of shapes of 5e11; the gamma tails take Temme's expansion from
// LargeShape on). A series or fraction that has not settled by then gives
// NaN, never its truncated value: it may stop at the cap only with its last
// factor or term at the rounding level.
constexpr int MaxFractionSteps = 100000;
constexpr double NaNValue = std::numeric_limits<double>::quiet_NaN();
inline double Settled(double Value, double LastDelta) {
  return std::fabs(LastDelta - 1) <= 1e-15 ? Value : NaNValue;
}

// The product h of the modified Lentz method from h, C and D as given, each
// step taking the partial numerator and denominator (a_m, b_m) of Terms(m).
constexpr double LentzTiny = 1e-300;
template <class F>
double LentzProduct(double h, double C, double D, F Terms) {
  double Delta = 0;
  for (int m = 1; m <= MaxFractionSteps; ++m) {
    const auto [an, bn] = Terms(m);
    D = an * D + bn;
    if (std::fabs(D) < LentzTiny) D = LentzTiny;
    C = bn + an / C;
    if (std::fabs(C) < LentzTiny) C = LentzTiny;
    D = 1 / D;
    Delta = D * C;
    h *= Delta;
    if (std::fabs(Delta - 1) <= 1e-16) break;
  }
  return Settled(h, Delta);
}

// Q(a, x) / (x^a e^-x / Gamma(a)) by Legendre's continued fraction, for
// x >= a + 1 (Numerical Recipes, W. H. Press et al., 2nd ed., 1992, 6.2.7).
inline double GammaFraction(double a, double x) {
  double b = x + 1 - a;
  return LentzProduct(1 / b, 1 / LentzTiny, 1 / b, [a, b](int i) mutable {
    b += 2;
    return std::pair<double, double>(-i * (i - a), b);
  });
}

// From this shape on (df 1e8) the gamma tails come from Temme's expansion,
// whose first two terms are exact to the rounding here. Near the centre the
// series and the fraction need some 10 sqrt(a) steps (70000 here), whose
// rounding adds up to 1e-12 by a = 5e8, and from about 2.5e8 the series
// cannot settle in MaxFractionSteps.
constexpr double LargeShape = 5e7;

// z^2 = a (lambda - 1 - ln lambda) for a >= LargeShape, lambda = x / a,
// as a sum High + Low of two doubles; exact to about 1e-18 of it where
// |lambda - 1| < 0.01, which holds wherever a tail lies above the underflow
// (there z^2 < 745). Elsewhere High alone, to a few units in its last place.
struct TGammaExponent {
  double High, Low;
};
inline TGammaExponent LargeShapeExponent(double a, double x) {
  const double d = x - a, t = d / a;  // d exact where |t| < 0.01 (Sterbenz)
  if (!(std::fabs(t) < 0.01)) return {-a * Log1pmx(t, x / a), 0};
  // With t + tLow the exact ratio d / a: -(ln(1 + t) - t) = t^2 / 2 -
  // t^3 (1/3 - t/4 + t^2/5 - ...), plus tLow t / (1 + t) for tLow. The
  // rounding of t^2 and of a t^2 / 2 is carried along; the rest is below
  // 1% of the whole, where its own rounding does not count.
  const double tLow = std::fma(-t, a, d) / a;
  const double t2 = t * t, t2Low = std::fma(t, t, -t2);
  double Cubic = 0;
  for (int k = 10; k >= 3; --k) Cubic = 1.0 / k - t * Cubic;
  const double Half = 0.5 * t2, Main = a * Half, MainLow = std::fma(a, Half, -Main);
  const double Rest = MainLow + a * (0.5 * t2Low - t * t2 * Cubic + tLow * t / (1 + t));
  const double High = Main + Rest;
  return {High, (Main - High) + Rest};
}

// P(a, x) and Q(a, x) for a >= LargeShape by the uniform asymptotic
// expansion of N. M. Temme ("The asymptotic expansion of the incomplete
// gamma functions", SIAM J. Math. Anal. 10, 1979; as in A. R. DiDonato and
// A. H. Morris, ACM TOMS 12, 1986, and A. Gil, J. Segura and N. M. Temme,
// ACM TOMS 38, 2012):
//   P = erfc(-z) / 2 - S, Q = erfc(z) / 2 + S, z = eta sqrt(a / 2),
//   eta^2 / 2 = lambda - 1 - ln lambda, eta of the sign of lambda - 1,
//   S = e^(-z^2) / sqrt(2 pi a) (c0(eta) + c1(eta) / a + ...), where
//   c0 = 1 / (lambda - 1) - 1 / eta, c_k = c_(k-1)' / eta + (-1)^k g_k / (lambda - 1)
// and g_k are the coefficients of Stirling's series of Gamma*(a) (1, 1/12,
// 1/288, ...). Every result above the underflow has z^2 < 745, so |eta| <
// 0.006 at these shapes: there the Taylor polynomials of c0 and c1 below
// are exact to the rounding, and c2 / a^2 < 2e-18 lies beneath it.
// erfc amplifies an error of z 2 z^2 times (1500 at the smallest normal
// tail): z is rounded to a double, and the rest z + dz of it enters through
// erfc's derivative.
inline TTails LargeShapeGammaTails(double a, double x) {
  const TGammaExponent z2 = LargeShapeExponent(a, x);
  const double z = std::copysign(std::sqrt(z2.High), x - a);
  const double G = std::exp(-z2.High);  // e^(-z^2)
  const double E = G / (std::sqrt(2 * std::numbers::pi) * std::sqrt(a));  // 2 pi a may overflow
  double S = 0, Shift = 0;  // erfc(z + dz) / 2 = erfc(z) / 2 - Shift
  if (E > 0) {  // else |eta| may be large, and the polynomials meaningless
    const double dz = z != 0 ? (std::fma(-z, z, z2.High) + z2.Low) / (2 * z) : 0;
    const double e = z * std::sqrt(2 / a);
    const double c0 =
        -1.0 / 3 + e * (1.0 / 12 + e * (-2.0 / 135 + e * (1.0 / 864 + e * (1.0 / 2835 + e * (-139.0 / 777600)))));
    const double c1 = -1.0 / 540 + e * (-1.0 / 288 + e * (1.0 / 378));
    S = E * (c0 + c1 / a);
    Shift = G * dz / std::sqrt(std::numbers::pi);
  }
  return {0.5 * std::erfc(-z) + Shift - S, 0.5 * std::erfc(z) - Shift + S, 0};
}

// P(a, x) and Q(a, x), a > 0 finite, x >= 0 (NaN handled by the callers).
inline TTails FullGammaTails(double a, double x) {
  if (x <= 0) return {0, 1, 0};
  if (std::isinf(x)) return {1, 0, 0};
  if (a >= LargeShape) return LargeShapeGammaTails(a, x);
  const double Power = GammaPower(a, x);
  if (x < a + 1) {
    if (a < SmallShape) {
      // P = x^a / Gamma(1 + a) (1 + a sum_{n >= 1} (-x)^n / (n! (a + n)))
      const double LnP = a * std::log(x) - LnGamma1p(a) + LnShapeSeries(a, [x](int n) { return -x / n; });
      return {std::exp(LnP), -std::expm1(LnP), Power};
    }
    // P = Power / a (1 + x / (a + 1) + x^2 / ((a + 1)(a + 2)) + ...)
    double ap = a, Term = 1 / a, Sum = Term;
    for (int i = 0; i < MaxFractionSteps; ++i) {
      ap += 1;
      Term *= x / ap;
      Sum += Term;
      if (Term <= Sum * 1e-17) break;
    }
    const double P = Term <= Sum * 1e-15 ? Power * Sum : NaNValue;
    return {P, 1 - P, Power};
  }
  const double Q = Power * GammaFraction(a, x);
  return {1 - Q, Q, Power};
}

// (x^a y^b / B(a, b)) / I_x(a, b) by the continued fraction of A. R.
// DiDonato and A. H. Morris (ACM TOMS 18, 1992, BFRAC), for
// x < (a + 1) / (a + b + 2); d = x b - y a. Its terms take y = 1 - x and
// d as given: with a large, x lies within about b / a of 1, where the
// fraction of Numerical Recipes (6.4.5), formed from x alone, loses the
// digits of 1 - x that y still has (1e-9 of I at a = 5e7).
inline double BetaFraction(double a, double b, double x, double y, double d) {
  double f = a * (1 - d) / (a + 1);
  if (std::fabs(f) < LentzTiny) f = LentzTiny;
  return LentzProduct(f, f, 0, [a, b, x, y, d](int m) {
    // a + (m - 1): a may lie far below 1.
    const double Den = a + (2 * m - 1);
    return std::pair<double, double>((a + (m - 1)) * (a + b + (m - 1)) * m * (b - m) * x * x / (Den * Den),
                                     m + m * (b - m) * x / Den + (a + m) * (1 - d + m * (1 + y)) / (Den + 2));
  });
}

// ln I_z(p, q) for p < SmallShape and z <= (p + 1) / (p + q + 2):
// I_z(p, q) = z^p Gamma(p + q) / (Gamma(1 + p) Gamma(q)) (1 + p sum_{n >= 1}
// (1 - q)_n z^n / (n! (p + n))) (DLMF 8.17.8), the sum's terms falling at
// least as (qz)^n / n! or z^n.
inline double SmallShapeLnBeta(double p, double q, double z) {
  return p * std::log(z) + LnGammaStep(q, p) - LnGamma1p(p) +
         LnShapeSeries(p, [q, z](int n) { return (n - q) * z / n; });
}

// I_x(a, b) and 1 - I_x(a, b), y = 1 - x and d = x b - y a given apart;
// 0 <= x <= 1. The tail on the side of x is formed, the other as 1 minus
// it, unless the shape of that side lies below SmallShape.
inline TTails FullBetaTails(const TBetaShape& S, double x, double y, double d) {
  if (x <= 0) return {0, 1, 0};
  if (y <= 0) return {1, 0, 0};
  const double Power = S.Power(x, y, d);
  if (x < (S.a + 1) / (S.a + S.b + 2)) {
    if (S.a < SmallShape) {
      const double LnI = SmallShapeLnBeta(S.a, S.b, x);
      return {std::exp(LnI), -std::expm1(LnI), Power};
    }
    const double I = Power / BetaFraction(S.a, S.b, x, y, d);
    return {I, 1 - I, Power};
  }
  if (S.b < SmallShape) {
    const double LnJ = SmallShapeLnBeta(S.b, S.a, y);
    return {-std::expm1(LnJ), std::exp(LnJ), Power};
  }
  const double J = Power / BetaFraction(S.b, S.a, y, x, -d);
  return {1 - J, J, Power};
}
inline TTails FullBetaTails(const TBetaShape& S, double x, double y) { return FullBetaTails(S, x, y, S.Gap(x, y)); }

}  // namespace orv::detail
