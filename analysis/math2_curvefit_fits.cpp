// TCurveFit: line, parabola, polynomial and circle fits, and the analysis of
// variance of a regression.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/moments.h"
#include "linalg/component.h"
#include "linalg/svd.h"
#include "orvcalckit/ORV_math2.h"
#include "orvcorekit/Orv_system.h"
#include "tables/probability.h"

namespace orv {

namespace {

// A column of the pairs scaled by F = 2^-E, E the exponent that brings its
// largest finite |value| into [1, 2) (0 when every value is 0, or one is
// infinite), and the mean of the scaled values. The fits work on them:
// the scaling is exact, so every sum, product and quotient of the scaled
// values is the plain one times a fixed power of two, rounded alike, and a
// result scaled back is bit for bit the plain one wherever neither form
// leaves the normal range. Far from 1 only the scaled form stays in it (the
// fourth powers of the parabola overflow from about 1e77, the squares in
// R^2 underflow below about 1e-154). E >= -1022 keeps F a double.
struct TScaled {
  int E = 0;
  double F = 1.0, Mean = 0.0;
};

// The columns in one pass: the plain sums, scaled afterwards, are the sums
// of the scaled values (the means as TMatrix.MeanVar forms them: added in
// order from 0, over n); a sum that overflowed is taken again scaled.
template <std::size_t C>
std::array<TScaled, C> ScaledColumns(const std::array<const double*, C>& Cols, int32_t N) {
  std::array<double, C> Max{}, Sum{};
  for (int32_t I = 0; I < N; ++I)
    for (std::size_t K = 0; K < C; ++K) {
      const double V = Cols[K][I];
      Max[K] = std::max(Max[K], std::fabs(V));  // NaN is passed over
      Sum[K] += V;
    }
  std::array<TScaled, C> R;
  for (std::size_t K = 0; K < C; ++K) {
    if (Max[K] != 0 && !std::isinf(Max[K])) R[K].E = std::max(std::ilogb(Max[K]), -1022);
    R[K].F = std::ldexp(1.0, -R[K].E);
    double S = Sum[K] * R[K].F;
    if (std::isinf(Sum[K]) && !std::isinf(Max[K])) {
      S = 0;
      for (int32_t I = 0; I < N; ++I) S += Cols[K][I] * R[K].F;
    }
    R[K].Mean = S / static_cast<double>(N);
  }
  return R;
}

// V * 2^E for an exponent in 64 bits (beyond +-20000 the result is 0 or inf
// anyway, in long double as in double).
template <class T>
T Scaled(T V, int64_t E) { return std::ldexp(V, static_cast<int>(std::clamp<int64_t>(E, -20000, 20000))); }

// An R^2 that rounding took above 1 is 1: no fit explains more than all.
double AtMostOne(double Q) { return Q > 1 ? 1.0 : Q; }

// Error-free transformations in long double: A + B = S + E and A * B = P + E
// exactly (Knuth's sum; Dekker's product with Veltkamp's split of the 64-bit
// significand). T. J. Dekker, "A floating-point technique for extending the
// available precision", Numer. Math. 18 (1971) 224-242.
struct TLdPair {
  long double Hi, Lo;
};
template <class T>
TLdPair TwoSum(T A, T B) {
  const T S = A + B, Bv = S - A;
  return {S, (A - (S - Bv)) + (B - Bv)};
}
TLdPair SplitLd(long double A) {
  const long double T = 4294967297.0L * A;  // 2^32 + 1
  const long double H = T - (T - A);
  return {H, A - H};
}
TLdPair TwoProduct(long double A, long double B) {
  const TLdPair a = SplitLd(A), b = SplitLd(B);
  const long double P = A * B;
  return {P, ((a.Hi * b.Hi - P) + a.Hi * b.Lo + a.Lo * b.Hi) + a.Lo * b.Lo};
}

// An estimate of 1 - SSE/SST of f(u) = Coef[0] + Coef[1] u + ... against y
// = Y[i] Fy, u = X[i] Fx - Shift, the mean of y YMean + Delta, and a bound on
// its error. SST - SSE is summed as (f - ybar) ((y - ybar) + (y - f)), which
// keeps its digits when R^2 is small; the differences to y and ybar are
// exact and the sums of runs compensated (T. Ogita, S. M. Rump, S. Oishi,
// "Accurate sum and dot product", SIAM J. Sci. Comput. 26 (2005) 1955-1988,
// Sum2), so that f is what errs. Plain: f by Horner's rule in long double,
// off by at most d = (3 m + 2) 2^-64 sum |Coef[j] u^j| (N. J. Higham,
// "Accuracy and Stability of Numerical Algorithms", 2nd ed., 2002, 5.1; u
// itself may round), which puts SST - SSE off by at most 2 sqrt(SSE sum d^2)
// + sum d^2 (Cauchy-Schwarz). Compensated, the last resort, for terms that
// cancel to more digits than long double holds: f by the compensated Horner
// scheme (S. Graillat, Ph. Langlois, N. Louvet, "Algorithms for accurate,
// validated and fast polynomial evaluation", Japan J. Indust. Appl. Math. 26
// (2009) 191-214), as if in twice the 64 bits; no bound. NaN or inf where a
// power leaves the range.
struct TR2Estimate {
  long double R2, Bound;
};
template <bool Compensated>
TR2Estimate R2OfCoefficients(const double* X, const double* Y, int32_t N, double Fx, double Shift, double Fy,
                             double YMean, long double Delta, const std::vector<long double>& Coef) {
  const std::size_t m = Coef.size() - 1;
  std::vector<double> AbsCoef(m + 1);  // for the bound, which double holds
  for (std::size_t J = 0; J <= m; ++J) AbsCoef[J] = static_cast<double>(std::fabs(Coef[J]));
  // Sum2 of the sums of runs of 64, each off by at most 2^-58 of the sum of
  // its |terms|.
  TLdPair Fit{0, 0}, Tot{0, 0};
  long double RunFit = 0, RunTot = 0, SSE = 0;
  double D2 = 0;
  const auto Add = [](TLdPair& Sum, long double V) {
    const TLdPair P = TwoSum(Sum.Hi, V);
    Sum = {P.Hi, Sum.Lo + P.Lo};
  };
  for (int32_t I = 0; I < N; ++I) {
    const long double u = static_cast<long double>(X[I] * Fx) - Shift;
    const double y = Y[I] * Fy, AbsU = static_cast<double>(std::fabs(u));
    long double f = Coef[m], c = 0;
    double Abs = AbsCoef[m];
    for (std::size_t J = m; J-- > 0;) {
      if constexpr (Compensated) {
        const TLdPair P = TwoProduct(f, u), S = TwoSum(P.Hi, Coef[J]);
        f = S.Hi;
        c = c * u + (P.Lo + S.Lo);
      } else {
        f = f * u + Coef[J];
        Abs = Abs * AbsU + AbsCoef[J];
      }
    }
    const TLdPair e = TwoSum<long double>(y, -f), df = TwoSum<long double>(f, -YMean), dy = TwoSum(y, -YMean);
    const long double Dy = dy.Hi + (dy.Lo - Delta), E = e.Hi + (e.Lo - c);
    RunFit += (df.Hi + ((df.Lo + c) - Delta)) * (Dy + E);
    RunTot += Dy * Dy;
    SSE += E * E;
    D2 += Abs * Abs;
    if ((I & 63) == 63 || I == N - 1) {
      Add(Fit, RunFit);
      Add(Tot, RunTot);
      RunFit = RunTot = 0;
    }
  }
  const long double SSfit = Fit.Hi + Fit.Lo, SStot = Tot.Hi + Tot.Lo, R2 = SSfit / SStot;
  if constexpr (Compensated) return {R2, 0};
  const long double Gamma = (3 * static_cast<long double>(m) + 2) * 0x1p-64L, Dd = D2 * Gamma * Gamma;
  return {R2, (2 * std::sqrt(SSE * Dd) + Dd) / SStot + 0x1p-56L * (1 + std::fabs(R2))};
}

// Sums over the scaled pairs (ScaledColumns) centred on their means.
struct TCentred {
  int Ex = 0, Ey = 0;
  double xm = 0, ym = 0;
  double Su = 0, Sv = 0, Suu = 0, Svv = 0, Suv = 0, Suuv = 0, Su3 = 0, Su4 = 0;
};

TCentred CentredSums(const TMatrix& M, int32_t N) {
  TCentred C;
  const double* X = M.Mat[0].data();
  const double* Y = M.Mat[1].data();
  const auto [Sx, Sy] = ScaledColumns<2>({X, Y}, N);
  const double Fx = Sx.F, Fy = Sy.F;
  C.Ex = Sx.E;
  C.Ey = Sy.E;
  C.xm = Sx.Mean;
  C.ym = Sy.Mean;
  for (int32_t I = 0; I < N; ++I) {
    const double u = X[I] * Fx - C.xm, v = Y[I] * Fy - C.ym, uu = u * u;
    C.Su += u;
    C.Sv += v;
    C.Suu += uu;
    C.Svv += v * v;
    C.Suv += u * v;
    C.Suuv += uu * v;
    C.Su3 += uu * u;
    C.Su4 += uu * uu;
  }
  return C;
}

}  // namespace

void TCurveFit::CalcLinFit(double& k, double& d, double& FitQual) const {
  k = d = FitQual = 0.0;
  const int32_t N = FNumData;
  if (N <= 1) throw EORVMath2Error("CalcLinFit: not enough data points");
  const TCentred C = CentredSums(FData, N);
  const double n = N;
  const double D = n * C.Suu - C.Su * C.Su;
  if (D == 0) throw EORVMath2Error("CalcLinFit: slope is infinite");
  const double kk = (n * C.Suv - C.Su * C.Sv) / D;
  // The intercept of the centred data enters R^2: the back-transformed one
  // would cancel against the means and keep only a few digits for x far from 0.
  const double dc = (C.Suu * C.Sv - C.Su * C.Suv) / D;
  const double Sres = C.Svv - C.Sv * C.Sv / n;
  k = Scaled(kk, int64_t{C.Ey} - C.Ex);
  d = Scaled(dc - kk * C.xm + C.ym, C.Ey);
  FitQual = Sres == 0 ? 1.0 : AtMostOne((C.Sv * dc + kk * C.Suv - C.Sv * C.Sv / n) / Sres);
}

void TCurveFit::CalcParabolFit(double& k0, double& k1, double& k2, double& FitQual) const {
  k0 = k1 = k2 = FitQual = 0.0;
  const int32_t N = FNumData;
  if (N < 3) throw EORVMath2Error("CalcParabolFit: not enough data points");
  const TCentred C = CentredSums(FData, N);
  const double n = N;
  const double c = n * C.Suu - C.Su * C.Su;
  const double dd = n * C.Suuv - C.Suu * C.Sv;
  const double e = n * C.Su3 - C.Suu * C.Su;
  const double f = n * C.Suv - C.Su * C.Sv;
  const double g = n * C.Su4 - C.Suu * C.Suu;
  const double a2 = e * e == c * g ? 0.0 : (c * dd - e * f) / (c * g - e * e);
  const double a1 = c == 0 ? 0.0 : (f - e * a2) / c;
  const double a0 = (C.Sv - a1 * C.Su - a2 * C.Suu) / n;
  k2 = Scaled(a2, int64_t{C.Ey} - 2 * int64_t{C.Ex});
  k1 = Scaled(a1 - 2 * a2 * C.xm, int64_t{C.Ey} - C.Ex);
  k0 = Scaled(C.xm * C.xm * a2 + a0 - C.xm * a1 + C.ym, C.Ey);
  const double Sres = C.Svv - C.Sv * C.Sv / n;
  FitQual = Sres == 0 ? 1.0 : AtMostOne((C.Sv * a0 + a1 * C.Suv + a2 * C.Suuv - C.Sv * C.Sv / n) / Sres);
}

bool TCurveFit::CalcPolyFit(int32_t nOrder, TDoubleArray& kArray, double& FitQual, bool& NearSingular) {
  TDoubleArray Alpha;
  double XShift = 0;
  return PolyFit(nOrder, false, kArray, Alpha, XShift, FitQual, NearSingular);
}

bool TCurveFit::CalcPolyFit(int32_t nOrder, TDoubleArray& kArray, TDoubleArray& Alpha, double& FitQual,
                            bool& NearSingular) {
  double XShift = 0;
  return PolyFit(nOrder, false, kArray, Alpha, XShift, FitQual, NearSingular);
}

bool TCurveFit::CalcCenteredPolyFit(int32_t nOrder, TDoubleArray& kArray, double& XShift, double& FitQual,
                                    bool& NearSingular) {
  TDoubleArray Alpha;
  return PolyFit(nOrder, true, kArray, Alpha, XShift, FitQual, NearSingular);
}

bool TCurveFit::CalcCenteredPolyFit(int32_t nOrder, TDoubleArray& kArray, TDoubleArray& Alpha, double& XShift,
                                    double& FitQual, bool& NearSingular) {
  return PolyFit(nOrder, true, kArray, Alpha, XShift, FitQual, NearSingular);
}

// One body for both forms: the centred one fits y - mean(y) on powers of
// w = (x - XShift) / s_x and maps the coefficients back to powers of x - XShift.
// Both work on y scaled by 2^-Ey, the centred one on x scaled by 2^-Ex
// (ScaledColumns); the plain design keeps x as it is, since scaling its
// columns would change the decomposition and which singular values it cuts.
bool TCurveFit::PolyFit(int32_t nOrder, bool Centred, TDoubleArray& kArray, TDoubleArray& Alpha, double& XShift,
                        double& FitQual, bool& NearSingular) {
  const int32_t N = FNumData, m = nOrder;
  if (m < 0 || m >= N) return false;
  AbortMathProc = false;
  const double* X = FData.Mat[0].data();
  const double* Y = FData.Mat[1].data();
  // MathFeedBackProc, which the decomposition calls, may enter, remove or
  // clear pairs (and entering moves the storage): the fit then reads the
  // pairs from a copy taken first.
  std::vector<double> Pairs;
  if (MathFeedBackProc) {
    detail::GuardAlloc<EORVMath2Error>(*this, "not enough memory on heap", [&] {
      Pairs.reserve(2 * detail::Ix(N));
      Pairs.insert(Pairs.end(), X, X + N);
      Pairs.insert(Pairs.end(), Y, Y + N);
    });
    X = Pairs.data();
    Y = X + N;
  }
  const auto [ColX, ColY] = ScaledColumns<2>({X, Y}, N);
  const int Ey = ColY.E;
  const double Fy = ColY.F, YMean = ColY.Mean;
  int Ex = 0;
  double Fx = 1.0, Shift = 0.0, Scale = 1.0;
  if (Centred) {
    Ex = ColX.E;
    Fx = ColX.F;
    const detail::TMeanVar R = detail::MeanVarOf([&](auto&& Add) {
      for (int32_t I = 0; I < N; ++I) Add(X[I] * Fx);
    });
    double XMean = R.Mean;
    if (N < 3 || R.Variance == 0) {
      // s_x is 1 (MeanVar gives the variance 1 below three values): w in
      // x's own units. For two x closer than 2^-40 or farther apart than
      // 2^40 the cut of the singular values would drop w or the constant:
      // s_x is then the power of two of their distance.
      XMean = std::ldexp(XMean, Ex);
      Ex = 0;
      Fx = 1.0;
      const double Dist = N == 2 ? std::fabs(X[1] - X[0]) : 0.0;
      if (Dist > 0 && (Dist < 0x1p-40 || Dist > 0x1p40) && !std::isinf(Dist))
        Scale = std::ldexp(1.0, std::ilogb(Dist));
    } else {
      Scale = std::sqrt(R.Variance);
    }
    Shift = XShift == 0 ? XMean : XShift * Fx;
  }
  TMatrix A(nullptr);
  TVector B(nullptr), Sol(nullptr), StdErr(nullptr);
  A.Resize(m + 1, N);
  B.Resize(N);
  Sol.Resize(m + 1);
  StdErr.Resize(m + 1);
  long double Sv = 0;  // of y less YMean: n times the rounding of the mean
  bool VaryingY = false;
  for (int32_t I = 0; I < N; ++I) {
    const double w = Centred ? (X[I] * Fx - Shift) / Scale : X[I];
    double P = 1.0;
    for (int32_t J = 0; J < m; ++J) {
      P *= w;
      A.Mat[detail::Ix(J)][detail::Ix(I)] = P;
    }
    A.Mat[detail::Ix(m)][detail::Ix(I)] = 1.0;
    const double y = Y[I] * Fy;
    B.SetVal(I + 1, Centred ? y - YMean : y);
    Sv += static_cast<long double>(y) - YMean;
    VaryingY = VaryingY || Y[I] != Y[0];
  }
  bool Zeroed = false;
  if (!detail::SVDSolve(&A, &B, &Sol, &StdErr, Zeroed)) return false;
  const auto s = [&](int32_t J) { return Sol.GetVal(J); };  // J = 1..m + 1
  // R^2 is that of the coefficients returned, 1 - SSE/SST (below 0 where the
  // cut leaves them worse than the mean of y). The squared correlation of y
  // and the fitted values f, which the fit has always given, stays wherever
  // it agrees with that to 1e-13: it errs where the cut, or f in double, takes
  // f off the fit, and where its sums cancel (y far from 0). Beside it and
  // SSE for the p-values, the loop estimates 1 - SSE/SST from f in double
  // with a bound on the error, which settles most fits; the others take
  // R2OfCoefficients. The bound: f in double is off the value of the
  // coefficients returned by at most d = 8 (m + 1) u (sum |s(J) w^J| + |y -
  // ybar|) per pair (u = 2^-53; a coarse count of the roundings of w, its
  // powers, the sum and the coefficients), SSE so by at most 2 sqrt(SSE sum
  // d^2) + sum d^2 (Cauchy-Schwarz), and the sums of runs of 64 and the
  // differences put SSE / SST off by at most 2^-45 of it. The constant
  // returned, K0, is s(m + 1) + YMean less Drift, exactly.
  const double K0 = Centred ? s(m + 1) + YMean : s(m + 1);
  const TLdPair K0Sum = TwoSum(s(m + 1), YMean);
  const long double Drift = Centred ? (K0Sum.Hi - K0) + K0Sum.Lo : 0.0L, Delta = Sv / N;
  const double Slack = 8.0 * (m + 1) * 0x1p-53, DriftD = static_cast<double>(Drift),
               DeltaD = static_cast<double>(Delta);
  double Sy = 0, Syy = 0, Sf = 0, Sff = 0, Syf = 0, SSres = 0, D2 = 0, Se = 0, St = 0;
  long double SSE = 0, SST = 0;
  for (int32_t I = 0; I < N; ++I) {
    const double w = Centred ? (X[I] * Fx - Shift) / Scale : X[I];
    double f = s(m + 1), P = 1.0, Abs = std::fabs(f);
    for (int32_t J = 1; J <= m; ++J) {
      P *= w;
      const double T = s(J) * P;
      f += T;
      Abs += std::fabs(T);
    }
    const double y = Y[I] * Fy, v = Centred ? y - YMean : y;
    const double r = Centred ? f + YMean - y : f - y;
    Sy += v;
    Syy += v * v;
    Sf += f;
    Sff += f * f;
    Syf += v * f;
    SSres += r * r;
    const double dy = y - YMean, e = (v - f) + DriftD, t = dy - DeltaD, d = Slack * (Abs + std::fabs(dy));
    Se += e * e;
    St += t * t;
    D2 += d * d;
    if ((I & 63) == 63 || I == N - 1) {
      SSE += Se;
      SST += St;
      Se = St = 0;
    }
  }
  const int32_t Dof = N - m - 1;
  const double Sigma = Dof > 0 ? std::sqrt(SSres / Dof) : 0.0;
  double R = 0.0;
  if (Syy > 0 && Sff > 0) {
    const double n = N;
    const double Qy = Syy - Sy * Sy / n, Qf = Sff - Sf * Sf / n;
    if (Qy != 0 && Qf != 0) R = (Syf - Sy * Sf / n) / std::sqrt(std::fabs(Qy * Qf));
  }
  TDoubleArray K(kArray), P(detail::Ix(m + 1));
  if (K.size() < P.size()) K.resize(P.size());
  const auto PValue = [&](double Coef, double c) {
    if (Sigma == 0 || c == 0) return 0.0;
    return detail::ClampProbability(2.0 * tDistriUpperTail(std::fabs(Coef / Sigma / c), Dof));
  };
  // K[J] = s(J) / Scale^J scaled back: the power is kept as Pow * 2^PowExp,
  // Pow in [1, 2), so that neither it nor the quotient leaves the range
  // where the coefficient itself does not. KScaled holds K in the scaled
  // units (y by 2^-Ey, x - XShift by 2^-Ex), exactly, whatever its range.
  std::vector<long double> KScaled(detail::Ix(m + 1));
  double Pow = 1.0;
  int64_t PowExp = 0;
  for (int32_t J = 1; J <= m; ++J) {
    Pow *= Scale;
    const int E = std::ilogb(Pow);
    Pow = std::ldexp(Pow, -E);
    PowExp += E;
    const double Kj = s(J) / Pow;
    KScaled[detail::Ix(J)] = Scaled(static_cast<long double>(Kj), -PowExp);
    K[detail::Ix(J)] = Scaled(Kj, Ey - int64_t{Ex} * J - PowExp);
    P[detail::Ix(J)] = PValue(s(J), StdErr.GetVal(J));
  }
  KScaled[0] = K0;
  K[0] = Scaled(K0, Ey);
  P[0] = PValue(s(m + 1), StdErr.GetVal(m + 1));
  kArray = std::move(K);
  Alpha = std::move(P);
  if (Centred && XShift == 0) XShift = std::ldexp(Shift, Ex);
  // Corr where it is provably within 1e-13 of the R^2 of the coefficients,
  // the estimate where Corr provably is not and the estimate is within
  // 2^-52 (of max(1, |R^2|)); else the next estimate.
  const double Corr = AtMostOne(R * R);
  const auto Settle = [&](long double Est, long double Bound) -> std::optional<double> {
    const long double Off = std::fabs(Corr - Est), Tol = 1e-13;
    if (Off + Bound <= Tol) return Corr;
    if (Off - Bound > Tol && Bound <= 0x1p-52L * std::max(1.0L, std::fabs(Est)))
      return AtMostOne(static_cast<double>(Est));
    return std::nullopt;
  };
  std::optional<double> Q;
  if (!VaryingY) Q = 0.0;
  if (!Q) Q = Settle(1 - SSE / SST, (2 * std::sqrt(SSE * D2) + D2) / SST + 0x1p-45L * (SSE / SST));
  if (!Q) {
    const TR2Estimate E = R2OfCoefficients<false>(X, Y, N, Fx, Shift, Fy, YMean, Delta, KScaled);
    Q = Settle(E.R2, E.Bound);
  }
  if (!Q) {
    const double Exact =
        AtMostOne(static_cast<double>(R2OfCoefficients<true>(X, Y, N, Fx, Shift, Fy, YMean, Delta, KScaled).R2));
    Q = std::isfinite(Exact) && !(std::fabs(Corr - Exact) <= 1e-13) ? Exact : Corr;
  }
  FitQual = *Q;
  NearSingular = Zeroed;
  return true;
}

// The algebraic least-squares circle from the moments of the points (I. Kasa,
// "A circle fitting procedure and its error analysis", IEEE Trans. Instrum.
// Meas. 25(1), 1976).
void TCurveFit::CalcCircleFit(double& r, double& dx, double& dy) const {
  r = dx = dy = 0.0;
  if (FNumData <= 2) throw EORVMath2Error("CalcCircleFit: not enough data points");
  const long double n = FNumData;
  const long double t = S.sumy * S.sumy - n * S.sumyq;
  const long double m = S.sumx * S.sumx - n * S.sumxq;
  const long double s = n * S.sumxy - S.sumx * S.sumy;
  const long double u = t * m - s * s;
  if (u == 0) throw EORVMath2Error("CalcCircleFit: radius is infinite");
  const long double Sq = S.sumxq + S.sumyq;
  const long double B = Sq * S.sumy - n * (S.sumx2y + S.sumy3);
  const long double C = Sq * S.sumx - n * (S.sumxy2 + S.sumx3);
  const long double cx = (s * B + t * C) / 2 / u;
  const long double cy = (s * C + m * B) / 2 / u;
  const long double R2 = (Sq - 2 * (S.sumx * cx + S.sumy * cy) + n * (cx * cx + cy * cy)) / n;
  dx = static_cast<double>(cx);
  dy = static_cast<double>(cy);
  r = R2 < 0 ? 0.0 : static_cast<double>(std::sqrt(R2));  // rounding can leave an exact fit just below 0
}

void TCurveFit::CalcAnovaReg(int32_t NumVars, bool IncludeConst, int32_t& dfreg, int32_t& dfres, int32_t& dftotal,
                             double& SSE, double& SSR, double& SST, double& MSE, double& MSR, double& F) const {
  const long double n = FNumData;
  dfreg = NumVars;
  const long double Mean = IncludeConst && FNumData > 0 ? S.sumx / n : 0.0L;
  dftotal = IncludeConst ? FNumData - 1 : FNumData;
  dfres = static_cast<int32_t>(std::clamp<int64_t>(int64_t{dftotal} - dfreg, INT32_MIN, INT32_MAX));
  SSE = static_cast<double>(S.SumDiffq);
  SSR = static_cast<double>(S.sumyq - 2 * Mean * S.sumy + n * Mean * Mean);
  SST = static_cast<double>(S.sumxq - 2 * Mean * S.sumx + n * Mean * Mean);
  MSE = dfres > 0 ? SSE / dfres : 0.0;
  MSR = dfreg > 0 ? SSR / dfreg : 0.0;
  F = MSR == 0 ? 0.0 : MSE != 0 ? MSR / MSE : 1e10;
}

}  // namespace orv
