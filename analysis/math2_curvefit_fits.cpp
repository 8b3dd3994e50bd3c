// TCurveFit: line, parabola, polynomial and circle fits, and the analysis of
// variance of a regression.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

// V * 2^E for an exponent in 64 bits (beyond +-2200 the result is 0 or inf anyway).
double Scaled(double V, int64_t E) { return std::ldexp(V, static_cast<int>(std::clamp<int64_t>(E, -2200, 2200))); }

// An R^2 that rounding took above 1 is 1: no fit explains more than all.
double AtMostOne(double Q) { return Q > 1 ? 1.0 : Q; }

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
  const auto [Sx, Sy] = ScaledColumns<2>({X, Y}, N);
  const int Ey = Sy.E;
  const double Fy = Sy.F, YMean = Sy.Mean;
  int Ex = 0;
  double Fx = 1.0, Shift = 0.0, Scale = 1.0;
  if (Centred) {
    Ex = Sx.E;
    Fx = Sx.F;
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
  double Sv = 0;  // of y less its mean: the rounding of the mean, times n
  bool VaryingY = false;
  for (int32_t I = 0; I < N; ++I) {
    const double w = Centred ? (X[I] * Fx - Shift) / Scale : X[I];
    double P = 1.0;
    for (int32_t J = 0; J < m; ++J) {
      P *= w;
      A.Mat[detail::Ix(J)][detail::Ix(I)] = P;
    }
    A.Mat[detail::Ix(m)][detail::Ix(I)] = 1.0;
    const double y = Y[I] * Fy, v = y - YMean;
    B.SetVal(I + 1, Centred ? v : y);
    Sv += v;
    VaryingY = VaryingY || Y[I] != Y[0];
  }
  bool Zeroed = false;
  if (!detail::SVDSolve(&A, &B, &Sol, &StdErr, Zeroed)) return false;
  const auto s = [&](int32_t J) { return Sol.GetVal(J); };  // J = 1..m + 1
  // R^2 = 1 - SSE / SST of the fitted values f, whatever f is (cut or not),
  // summed as (f - ybar) ((y - ybar) + (y - f)), which is
  // (y - ybar)^2 - (y - f)^2, over (y - ybar)^2: it keeps its digits when
  // R^2 is small. ybar in full is YMean + Delta.
  const double n = N, Delta = Sv / n;
  double SSres = 0, SSfit = 0, SStot = 0;
  for (int32_t I = 0; I < N; ++I) {
    const double w = Centred ? (X[I] * Fx - Shift) / Scale : X[I];
    double f = s(m + 1), P = 1.0;
    for (int32_t J = 1; J <= m; ++J) {
      P *= w;
      f += s(J) * P;
    }
    const double y = Y[I] * Fy, v = y - YMean;
    const double r = Centred ? f + YMean - y : f - y;
    SSres += r * r;
    // The centred fit's residual from v and f, which carry its digits (f +
    // YMean keeps only those of YMean).
    const double e = Centred ? v - f : -r;
    const double dy = v - Delta, df = (Centred ? f : f - YMean) - Delta;
    SSfit += df * (dy + e);
    SStot += dy * dy;
  }
  const int32_t Dof = N - m - 1;
  const double Sigma = Dof > 0 ? std::sqrt(SSres / Dof) : 0.0;
  TDoubleArray K(kArray), P(detail::Ix(m + 1));
  if (K.size() < P.size()) K.resize(P.size());
  const auto PValue = [&](double Coef, double c) {
    if (Sigma == 0 || c == 0) return 0.0;
    return detail::ClampProbability(2.0 * tDistriUpperTail(std::fabs(Coef / Sigma / c), Dof));
  };
  // K[J] = s(J) / Scale^J scaled back: the power is kept as Pow * 2^PowExp,
  // Pow in [1, 2), so that neither it nor the quotient leaves the range
  // where the coefficient itself does not.
  double Pow = 1.0;
  int64_t PowExp = 0;
  for (int32_t J = 1; J <= m; ++J) {
    Pow *= Scale;
    const int E = std::ilogb(Pow);
    Pow = std::ldexp(Pow, -E);
    PowExp += E;
    K[detail::Ix(J)] = Scaled(s(J) / Pow, Ey - int64_t{Ex} * J - PowExp);
    P[detail::Ix(J)] = PValue(s(J), StdErr.GetVal(J));
  }
  K[0] = Scaled(Centred ? s(m + 1) + YMean : s(m + 1), Ey);
  P[0] = PValue(s(m + 1), StdErr.GetVal(m + 1));
  kArray = std::move(K);
  Alpha = std::move(P);
  if (Centred && XShift == 0) XShift = std::ldexp(Shift, Ex);
  FitQual = VaryingY && SStot > 0 ? AtMostOne(SSfit / SStot) : 0.0;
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
