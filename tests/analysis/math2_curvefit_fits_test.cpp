// TCurveFit: polynomial, circle and regression analysis of variance against
// NIST StRD certified values and closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "orvcalckit/ORV_math2.h"
#include "support/raises.h"

namespace orv {
namespace {

void Enter(TCurveFit& F, const std::vector<double>& X, const std::vector<double>& Y) {
  for (std::size_t I = 0; I < X.size(); ++I) F.EnterStatValue(X[I], Y[I]);
}

testing::AssertionResult Digits(double Got, double Want, double Rel) {
  if (std::fabs(Got - Want) <= Rel * std::fabs(Want)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << Got << " vs " << Want << " (rel " << std::fabs(Got - Want) / std::fabs(Want)
                                     << ")";
}

// NIST StRD linear regression data sets (public domain), data and certified
// values from their files. Filip: y on x^0..x^10.
const std::vector<double> FilipX = {
    -6.860120914, -4.324130045, -4.358625055, -4.358426747, -6.955852379, -6.661145254, -6.355462942, -6.118102026,
    -7.115148017, -6.815308569, -6.519993057, -6.204119983, -5.853871964, -6.109523091, -5.79832982, -5.482672118,
    -5.171791386, -4.851705903, -4.517126416, -4.143573228, -3.709075441, -3.499489089, -6.300769497, -5.953504836,
    -5.642065153, -5.031376979, -4.680685696, -4.329846955, -3.928486195, -8.56735134, -8.363211311, -8.107682739,
    -7.823908741, -7.522878745, -7.218819279, -6.920818754, -6.628932138, -6.323946875, -5.991399828, -8.781464495,
    -8.663140179, -8.473531488, -8.247337057, -7.971428747, -7.676129393, -7.352812702, -7.072065318, -6.774174009,
    -6.478861916, -6.159517513, -6.835647144, -6.53165267, -6.224098421, -5.910094889, -5.598599459, -5.290645224,
    -4.974284616, -4.64454848, -4.290560426, -3.885055584, -3.408378962, -3.13200249, -8.726767166, -8.66695597,
    -8.511026475, -8.165388579, -7.886056648, -7.588043762, -7.283412422, -6.995678626, -6.691862621, -6.392544977,
    -6.067374056, -6.684029655, -6.378719832, -6.065855188, -5.752272167, -5.132414673, -4.811352704, -4.098269308,
    -3.66174277, -3.2644011};
const std::vector<double> FilipY = {
    0.8116, 0.9072, 0.9052, 0.9039, 0.8053, 0.8377, 0.8667, 0.8809, 0.7975, 0.8162, 0.8515, 0.8766, 0.8885, 0.8859,
    0.8959, 0.8913, 0.8959, 0.8971, 0.9021, 0.909, 0.9139, 0.9199, 0.8692, 0.8872, 0.89, 0.891, 0.8977, 0.9035,
    0.9078, 0.7675, 0.7705, 0.7713, 0.7736, 0.7775, 0.7841, 0.7971, 0.8329, 0.8641, 0.8804, 0.7668, 0.7633, 0.7678,
    0.7697, 0.77, 0.7749, 0.7796, 0.7897, 0.8131, 0.8498, 0.8741, 0.8061, 0.846, 0.8751, 0.8856, 0.8919, 0.8934,
    0.894, 0.8957, 0.9047, 0.9129, 0.9209, 0.9219, 0.7739, 0.7681, 0.7665, 0.7703, 0.7702, 0.7761, 0.7809, 0.7961,
    0.8253, 0.8602, 0.8809, 0.8301, 0.8664, 0.8834, 0.8898, 0.8964, 0.8963, 0.9074, 0.9119, 0.9228};
// Pontius: y on x^0..x^2, 40 pairs.
const std::vector<double> PontiusY = {
    .11019,  .21956,  .32949,  .43899,  .54803,  .65694,  .76562,  .87487,  .98292,  1.09146,
    1.20001, 1.30822, 1.41599, 1.52399, 1.63194, 1.73947, 1.84646, 1.95392, 2.06128, 2.16844,
    .11052,  .22018,  .32939,  .43886,  .54798,  .65739,  .76596,  .87474,  .98300,  1.09150,
    1.20004, 1.30818, 1.41613, 1.52408, 1.63159, 1.73965, 1.84696, 1.95445, 2.06177, 2.16829};

TEST(CurveFitPoly, SmallCasesAndArguments) {
  TCurveFit F;
  Enter(F, {1, 2, 4}, {2, 1, 5});
  TDoubleArray K, Alpha;  // empty: the fit sizes it
  double Q = -1;
  bool Near = true;
  ASSERT_TRUE(F.CalcPolyFit(2, K, Alpha, Q, Near));
  // Through the three points: y = 5 - 4 x + x^2 (closed form).
  ASSERT_EQ(K.size(), 3u);
  EXPECT_NEAR(K[0], 5, 1e-13);
  EXPECT_NEAR(K[1], -4, 1e-13);
  EXPECT_NEAR(K[2], 1, 1e-13);
  EXPECT_DOUBLE_EQ(Q, 1);
  EXPECT_FALSE(Near);
  EXPECT_EQ(Alpha, (TDoubleArray{0, 0, 0}));  // exact fit: no degrees of freedom
  // A longer kArray keeps its further cells.
  TDoubleArray Long(5, 9.0);
  ASSERT_TRUE(F.CalcPolyFit(1, Long, Q, Near));
  EXPECT_EQ(Long[2], 9.0);
  // Order not below the number of pairs, or negative: false, nothing written.
  K = {7};
  EXPECT_FALSE(F.CalcPolyFit(3, K, Q, Near));
  EXPECT_FALSE(F.CalcPolyFit(-1, K, Q, Near));
  EXPECT_EQ(K, TDoubleArray{7});
  // The centred form: XShift 0 takes the mean of x, another value stays.
  double Shift = 0;
  ASSERT_TRUE(F.CalcCenteredPolyFit(2, K, Shift, Q, Near));
  EXPECT_DOUBLE_EQ(Shift, 7.0 / 3);
  Shift = 5;
  ASSERT_TRUE(F.CalcCenteredPolyFit(2, K, Shift, Q, Near));
  EXPECT_EQ(Shift, 5);
  // y = 5 - 4 x + x^2 = 10 + 6 (x - 5) + (x - 5)^2
  EXPECT_NEAR(K[0], 10, 1e-12);
  EXPECT_NEAR(K[1], 6, 1e-12);
  EXPECT_NEAR(K[2], 1, 1e-13);
}

TEST(CurveFitPoly, NistCertifiedValues) {
  std::vector<double> X;
  for (int I = 0; I < 40; ++I) X.push_back(150000.0 * (I % 20 + 1));
  TCurveFit P;
  Enter(P, X, PontiusY);
  TDoubleArray K, Alpha;
  double Q;
  bool Near;
  ASSERT_TRUE(P.CalcPolyFit(2, K, Alpha, Q, Near));
  EXPECT_TRUE(Digits(K[0], 0.673565789473684E-03, 1e-11));
  EXPECT_TRUE(Digits(K[1], 0.732059160401003E-06, 1e-11));
  EXPECT_TRUE(Digits(K[2], -0.316081871345029E-14, 1e-11));
  EXPECT_TRUE(Digits(Q, 0.999999900178537, 1e-11));
  // Two-sided p-values, scipy.stats.t.sf(|b / sd|, 37) * 2 on the certified
  // coefficients and standard deviations.
  EXPECT_TRUE(Digits(Alpha[0], 2.970542032527809e-07, 1e-7));
  EXPECT_TRUE(Digits(Alpha[2], 9.83563372794902e-40, 1e-5));
  EXPECT_FALSE(Near);

  // Wampler1 and Wampler2: y = sum of c^k x^k, k = 0..5, x = 0..20; every
  // certified coefficient c^k, R^2 = 1.
  for (const double C : {1.0, 0.1}) {
    TCurveFit W;
    for (int I = 0; I <= 20; ++I) {
      double Y = 0, T = 1;
      for (int J = 0; J <= 5; ++J, T *= C * I) Y += T;
      W.EnterStatValue(I, Y);
    }
    ASSERT_TRUE(W.CalcPolyFit(5, K, Q, Near));
    const double Tol = C == 1 ? 1e-8 : 1e-10;
    for (int J = 0; J <= 5; ++J) EXPECT_TRUE(Digits(K[J], std::pow(C, J), Tol)) << "c " << C << " power " << J;
    EXPECT_TRUE(Digits(Q, 1, 1e-14));
  }

  // Filip, order 10, centred at XShift -6. Reference: the exact least-squares
  // solution in powers of (x + 6) from the published decimal data (mpmath, 60
  // digits); it agrees with the certified coefficients converted to that basis
  // as far as their 15 printed digits carry through the conversion (8 digits
  // for the power 1, 11 and more from the power 4 on).
  const double Shifted[11] = {0.88604832232643522,   0.044391717963502521,  -0.068482381073353905,
                              0.0066358593127778541, 0.03598465357793561,   -0.0050885824835579218,
                              -0.0086262514775933751, 0.00089864671709554096, 0.00096273774639223911,
                              -5.0035632272364481e-5, -4.0296252508040367e-5};
  TCurveFit Fi;
  Enter(Fi, FilipX, FilipY);
  double Shift = -6;
  ASSERT_TRUE(Fi.CalcCenteredPolyFit(10, K, Alpha, Shift, Q, Near));
  for (int J = 0; J <= 10; ++J) EXPECT_TRUE(Digits(K[J], Shifted[J], 1e-10)) << "power " << J;
  EXPECT_TRUE(Digits(Q, 0.996727416185620, 1e-10));
  EXPECT_FALSE(Near);
  // In plain powers of x the design's condition (1.8e15) passes the 1e-14
  // cut of the singular values: the fit says so.
  ASSERT_TRUE(Fi.CalcPolyFit(10, K, Q, Near));
  EXPECT_TRUE(Near);
}

// Far from 1 the sums of squares, cubes and fourth powers of the pairs leave
// the double range: the fits must give the digits they give near 1 (rows
// with every output). R^2 never exceeds 1, and that of the polynomial fits is
// the one of the coefficients returned, 1 - SSE/SST: the squared correlation
// of y and the fitted values, which they have always given, stays bit for bit
// wherever it is within 1e-13 of that (Kept), else that R^2 (rows with R^2
// alone). References: exact least squares and 1 - SSE/SST (Python
// fractions) on the doubles entered and returned, kArray of the centred fits
// in powers of x less the mean of x as the fit forms it; the p-values from
// the exact t statistics through mpmath's regularised incomplete beta (30
// digits). All but the Kept rows and the last failed before ("once": the
// former R^2).
using TGen = double (*)(int I, double S);  // value i of a column at scale s
std::vector<double> Gen(int N, double S, TGen F) {
  std::vector<double> V;
  for (int I = 1; I <= N; ++I) V.push_back(F(I, S));
  return V;
}
double Times(int I, double S) { return I * S; }
double Plus(int I, double S) { return S + I; }
double LineY(int I, double S) { return std::array{1.0, 2.1, 2.9, 4.2, 5.0}[I - 1] * S; }
double OddY(int I, double S) { return I * S + (I % 2) * (S / 10); }
double CubicY(int I, double S) { return I * S + (I % 3) * (S / 10) + (I * I * I / 100.0) * S; }
double Quad(int I, double) { return 1 - 3.0 * I + 0.5 * I * I; }
double FarY(int I, double) { return 1e8 + I * 0.25 + (I % 3) * 0.01; }
double OnLine(int I, double) { return 0.3 * (I * 0.1) + 2.8; }

enum TFit { Line, Parabola, Poly, Centred };
struct TFitRow {
  const char* Name;
  TFit Fit;
  int32_t Order;  // of Poly and Centred
  std::vector<double> X, Y;
  std::vector<double> Want;        // the outputs in argument order (kArray's), R^2 last; or R^2 alone
  std::vector<double> Alpha = {};  // of the centred fit, where given
  bool Cut = false, Kept = false;  // NearSingular; R^2 bit for bit
};

TEST(CurveFitFits, FarScalesAndRSquaredOfTheCoefficients) {
  const TFitRow Rows[] = {
      // The line's d is 1/300 of the y values: its back-transform keeps
      // about 13 digits, as at s = 1.
      {"line at 1e150", Line, 1, Gen(5, 1e150, Times), Gen(5, 1e150, LineY),
       {1.01, 9.9999999999999984e+147, 0.99502536090518923}},
      {"line at 1e-200", Line, 1, Gen(5, 1e-200, Times), Gen(5, 1e-200, LineY),
       {1.01, 1.0000000000000081e-202, 0.99502536090518922}},
      {"line y = x at 1e150", Line, 1, Gen(5, 1e150, Times), Gen(5, 1e150, Times), {1, 0, 1}},
      {"line, x at 1e160, y at 1e-40", Line, 1, Gen(5, 1e160, Times), Gen(5, 1e-40, LineY),
       {1.0099999999999999e-200, 1.0000000000000082e-42, 0.99502536090518924}},
      {"parabola at 1e100", Parabola, 2, Gen(5, 1e100, Times), Gen(5, 1e100, OddY),
       {1.6000000000000030e+99, 0.91428571428571397, 1.4285714285714345e-102, 0.99908681011357799}},
      {"parabola at 1e-100", Parabola, 2, Gen(5, 1e-100, Times), Gen(5, 1e-100, OddY),
       {1.6000000000000014e-101, 0.91428571428571419, 1.4285714285714293e+98, 0.99908681011357800}},
      {"centred order 1 at 1e100", Centred, 1, Gen(5, 1e100, Times), Gen(5, 1e100, OddY),
       {3.0599999999999999e+100, 1, 0.99880143827407111}, {0.99999999999999494, 1.7617152041271984e-5}},
      {"centred order 1 at 1e-100", Centred, 1, Gen(5, 1e-100, Times), Gen(5, 1e-100, OddY),
       {3.06e-100, 0.99999999999999995, 0.99880143827407112}, {1, 1.7617152041271914e-5}},
      {"centred order 3 at 1e-120", Centred, 3, Gen(7, 1e-120, Times), Gen(7, 1e-120, CubicY),
       {4.7400000000000002e-120, 1.4728571428571432, 1.1999999999999997e+119, 9.9999999999999644e+237,
        0.99943211503077937},
       {0.0052412894668426272, 0.00013462817210240574, 0.0023272934677284477, 0.28562854100412877}},
      // Two pairs: s_x 1 would leave the slope to the cut.
      {"centred order 1, two pairs 1e-100 apart", Centred, 1, Gen(2, 1e-100, Times), {1, 2},
       {1.5, 9.9999999999999998e+99, 1}},
      // Exact 0.3186047108797155, 0.8956161274955853, -2.0e-30, 0.9765258649678328.
      {"order 5 at -1e4 + i", Poly, 5, Gen(6, -1e4, Plus), Gen(6, 1, Quad), {0.31860471087979475}, {}, true, true},
      {"order 3 at 1e4 + i", Poly, 3, Gen(20, 1e4, Plus), Gen(20, 1, Quad), {0.89561612749567}, {}, true, true},
      {"order 0", Poly, 0, Gen(20, 1, Times), Gen(20, 1, OddY), {2.739235605068676e-15}, {}, false, true},
      {"centred order 2, ties", Centred, 2, Gen(12, 1e4, [](int I, double S) { return S + 37 * (I / 2); }),
       Gen(12, 1, OddY), {0.9765258649678323}, {}, false, true},
      // The cut leaves the coefficients far off the least-squares line (R^2
      // 0.9969): once 1.316, and 1.
      {"order 1 at 1e8 + i", Poly, 1, Gen(5, 1e8, Plus), Gen(5, 1, OddY), {6.112664545309637e-08}, {}, true},
      {"order 1 at 1e8 + i, y near 1e8", Poly, 1, Gen(5, 1e8, Plus), Gen(5, 1, FarY), {-7.901249798329647}, {}, true},
      // y far from 0: the sums of the correlation cancel (once 4 and 4).
      {"order 1, y near 1e8", Poly, 1, Gen(7, 1, Times), Gen(7, 1, FarY), {0.9997783761638934}},
      {"order 0, y near 1e8", Poly, 0, Gen(7, 1, Times), Gen(7, 1, FarY), {-4.66587474128464e-15}},
      // f in double keeps 6 digits of terms that cancel (once 0.3269212539).
      {"order 4 at 1 + i / 1000", Poly, 4, Gen(9, 1, [](int I, double S) { return S + 0.001 * I; }),
       Gen(9, 1, [](int I, double) { return (I % 3) * 0.5 + I * 0.1; }), {0.3269230761117478}},
      // The constant returned holds y near 1e8 to 7e-9 (once 0.9999999999999998).
      {"centred order 1, two pairs", Centred, 1, {1e8, 1e8 + 37}, {1e8 + 0.01, 1e8 + 0.03}, {0.9999999999994449}},
      // y that does not vary: 0 (once up to 2 from the plain fit).
      {"y constant", Poly, 1, Gen(5, 0.7, [](int I, double S) { return S * (I - 1); }),
       Gen(5, 3.3, [](int, double S) { return S; }), {0}},
      // 0.3 x + 2.8 at x = 0.1, 0.2, 0.3 rounds onto a line (exact R^2 1):
      // rounding took every R^2 but the centred one above 1.
      {"line through three points", Line, 1, Gen(3, 0.1, Times), Gen(3, 0, OnLine), {1}},
      {"parabola through three points", Parabola, 2, Gen(3, 0.1, Times), Gen(3, 0, OnLine), {1}},
      {"order 2 through three points", Poly, 2, Gen(3, 0.1, Times), Gen(3, 0, OnLine), {1}},
      {"centred order 1 through three points", Centred, 1, Gen(3, 0.1, Times), Gen(3, 0, OnLine), {1}},
  };
  for (const TFitRow& R : Rows) {
    TCurveFit F;
    Enter(F, R.X, R.Y);
    std::vector<double> Got(3);
    TDoubleArray K, Alpha;
    double Q = 9, Shift = 0;
    bool Near = R.Fit >= Poly && !R.Cut, Done = true;
    try {  // the line once found its x all equal, wrongly
      if (R.Fit == Line) F.CalcLinFit(Got[0], Got[1], Q);
      if (R.Fit == Parabola) F.CalcParabolFit(Got[0], Got[1], Got[2], Q);
      if (R.Fit == Poly) Done = F.CalcPolyFit(R.Order, K, Alpha, Q, Near);
      if (R.Fit == Centred) Done = F.CalcCenteredPolyFit(R.Order, K, Alpha, Shift, Q, Near);
    } catch (const EORVMath2Error& E) {
      ADD_FAILURE() << R.Name << ": " << E.what();
    }
    ASSERT_TRUE(Done) << R.Name;
    if (R.Fit >= Poly) Got.assign(K.begin(), K.end());
    Got.resize(R.Want.size() - 1);  // the coefficients the row gives
    EXPECT_EQ(Near, R.Cut) << R.Name;
    EXPECT_LE(Q, 1.0) << R.Name;
    if (R.Kept)
      EXPECT_EQ(Q, R.Want.back()) << R.Name;
    else
      EXPECT_NEAR(Q, R.Want.back(), 1e-15 * std::max(1.0, std::fabs(R.Want.back()))) << R.Name;
    for (std::size_t J = 0; J < Got.size(); ++J)
      if (R.Want[J] == 0)
        EXPECT_LE(std::fabs(Got[J]), 1e-12 * std::fabs(R.Y.back())) << R.Name << ", output " << J;
      else
        EXPECT_TRUE(Digits(Got[J], R.Want[J], 1e-12)) << R.Name << ", output " << J;
    for (std::size_t J = 0; J < R.Alpha.size(); ++J)
      EXPECT_TRUE(Digits(Alpha[J], R.Alpha[J], 1e-11)) << R.Name << ", p-value " << J;
  }
}

TEST(CurveFitCircle, CentreAndRadius) {
  TCurveFit F;
  double r = 9, dx = 9, dy = 9;
  test::ExpectRaises<EORVMath2Error>([&] { F.CalcCircleFit(r, dx, dy); }, "CalcCircleFit: not enough data points");
  EXPECT_EQ(r + dx + dy, 0.0);
  Enter(F, {1, 0, -1, 0}, {0, 1, 0, -1});
  F.CalcCircleFit(r, dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  EXPECT_DOUBLE_EQ(r, 1);
  // Centre (3, -2), radius 5: the points (3 +- 5, -2), (3, -2 +- 5), (6, 2).
  TCurveFit G;
  Enter(G, {8, -2, 3, 3, 6}, {-2, -2, 3, -7, 2});
  G.CalcCircleFit(r, dx, dy);
  EXPECT_NEAR(dx, 3, 1e-12);
  EXPECT_NEAR(dy, -2, 1e-12);
  EXPECT_NEAR(r, 5, 1e-12);
  TCurveFit L;
  Enter(L, {1, 2, 3}, {1, 2, 3});
  test::ExpectRaises<EORVMath2Error>([&] { L.CalcCircleFit(r, dx, dy); }, "CalcCircleFit: radius is infinite");
}

TEST(CurveFitAnova, RegressionTable) {
  // Longley (NIST StRD): observed values and the fitted values of the
  // certified coefficients (mpmath, 60 digits) as pairs; certified SS and F.
  const std::vector<double> Obs = {60323, 61122, 60171, 61187, 63221, 63639, 64989, 63761,
                                   66019, 67857, 68169, 66513, 68655, 69564, 69331, 70551};
  const std::vector<double> Fit = {60055.65997023501,  61216.013942393569, 60124.712832237193, 61597.11462192563,
                                   62911.285409234499, 63888.311215324452, 65153.048956390331, 63774.180356861087,
                                   66004.695227394668, 67401.60590544286,  68186.268927109546, 66552.055042517399,
                                   68810.549973590026, 69649.671308036832, 68989.068486033926, 70757.757825188441};
  TCurveFit F;
  Enter(F, Obs, Fit);
  int32_t Dreg, Dres, Dtot;
  double SSE, SSR, SST, MSE, MSR, Fv;
  F.CalcAnovaReg(6, true, Dreg, Dres, Dtot, SSE, SSR, SST, MSE, MSR, Fv);
  EXPECT_EQ(Dreg, 6);
  EXPECT_EQ(Dres, 9);
  EXPECT_EQ(Dtot, 15);
  EXPECT_TRUE(Digits(SSE, 836424.055505915, 1e-10));
  EXPECT_TRUE(Digits(SSR, 184172401.944494, 1e-10));
  EXPECT_TRUE(Digits(SST, 185008826.0, 1e-12));
  EXPECT_TRUE(Digits(Fv, 330.285339234588, 1e-10));
  // Identical values: SSE and MSE 0, F the stand-in 1e10.
  TCurveFit G;
  Enter(G, {1, 2, 4}, {1, 2, 4});
  G.CalcAnovaReg(1, true, Dreg, Dres, Dtot, SSE, SSR, SST, MSE, MSR, Fv);
  EXPECT_EQ(SSE + MSE, 0.0);
  EXPECT_EQ(Fv, 1e10);
  // No degrees of freedom left, no regressors, no pairs: zeros, never inf or NaN.
  G.CalcAnovaReg(2, true, Dreg, Dres, Dtot, SSE, SSR, SST, MSE, MSR, Fv);
  EXPECT_EQ(Dres, 0);
  EXPECT_EQ(MSE, 0.0);
  EXPECT_EQ(Fv, 1e10);
  G.CalcAnovaReg(0, false, Dreg, Dres, Dtot, SSE, SSR, SST, MSE, MSR, Fv);
  EXPECT_EQ(MSR + Fv, 0.0);
  TCurveFit E;
  E.CalcAnovaReg(1, true, Dreg, Dres, Dtot, SSE, SSR, SST, MSE, MSR, Fv);
  EXPECT_EQ(Dtot, -1);
  EXPECT_EQ(SSE + SSR + SST + MSE + MSR + Fv, 0.0);
}

}  // namespace
}  // namespace orv
