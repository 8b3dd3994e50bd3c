// TCurveFit: Kendall's tau, Goodman and Kruskal's gamma, Spearman's rho.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "analysis/math2_curvefit_pairs.h"
#include "orvcalckit/ORV_math2.h"
#include "orvcalckit/ORV_math1.h"
#include "support/iris.h"
#include "support/splitmix.h"

namespace orv {
namespace {

void Enter(TCurveFit& F, const std::vector<double>& X, const std::vector<double>& Y) {
  for (std::size_t I = 0; I < X.size(); ++I) F.EnterStatValue(X[I], Y[I]);
}

TEST(CurveFitRank, SmallCases) {
  double p = -1;
  {
    TCurveFit F;  // C = 5, D = 1 (by hand)
    Enter(F, {1, 2, 3, 4}, {1, 3, 2, 4});
    EXPECT_DOUBLE_EQ(F.KendallsTau(p), 4.0 / 6);
    EXPECT_DOUBLE_EQ(F.KruskalGamma(), 4.0 / 6);
    EXPECT_DOUBLE_EQ(F.SpearmanRankCorr(), 0.8);
    // Counts follow the pairs: removing (3, 2) leaves only concordant pairs.
    F.RemoveStatValue(3);
    EXPECT_DOUBLE_EQ(F.KendallsTau(p), 1);
  }
  {
    TCurveFit F;  // y constant: every pair a tie in y, nothing to correlate
    Enter(F, {1, 2, 3, 4}, {5, 5, 5, 5});
    EXPECT_EQ(F.KendallsTau(p), 0.0);
    EXPECT_EQ(p, 1.0);
    EXPECT_EQ(F.KruskalGamma(), 0.0);
    EXPECT_EQ(F.SpearmanRankCorr(), 0.0);
  }
  {
    TCurveFit F;  // C = D = 3: tau 0, p 1 (ErfApprox(0) is not quite 0)
    Enter(F, {1, 2, 3, 4}, {2, 4, 1, 3});
    EXPECT_EQ(F.KendallsTau(p), 0.0);
    EXPECT_EQ(p, 1.0);
  }
  TCurveFit G;  // ties in x: scipy.stats.spearmanr([1, 1, 2], [1, 2, 3])
  Enter(G, {1, 1, 2}, {1, 2, 3});
  EXPECT_DOUBLE_EQ(G.SpearmanRankCorr(), 0.8660254037844387);
  G.RemoveStatValue(3);  // two pairs: all three 0
  EXPECT_EQ(G.KendallsTau(p) + G.KruskalGamma() + G.SpearmanRankCorr(), 0.0);
}

// Fisher's iris, many ties: scipy.stats.kendalltau (tau-b) and spearmanr; p
// from the normal approximation without tie correction, erfc(|tau / sigma| /
// sqrt(2)) with mpmath (ErfApprox is good to 1.2e-7).
TEST(CurveFitRank, IrisAgainstScipy) {
  const struct { int A, B; double Tau, Rho, P; } Rows[] = {
      {0, 1, -0.0769967881165167, -0.166777658283235, 0.16205455130874663},
      {0, 2, 0.7185159275387326, 0.881898126434986, -1},
      {2, 3, 0.8068906859884751, 0.9376668235763412, -1},
  };
  for (const auto& R : Rows) {
    TCurveFit F;
    for (const auto& Row : test::Iris) F.EnterStatValue(Row[detail::Ix(R.A)], Row[detail::Ix(R.B)]);
    double p;
    EXPECT_NEAR(F.KendallsTau(p), R.Tau, 1e-14) << R.A << " " << R.B;
    EXPECT_NEAR(F.SpearmanRankCorr(), R.Rho, 1e-14) << R.A << " " << R.B;
    if (R.P > 0) {
      EXPECT_NEAR(p, R.P, 2e-7);
    }
  }
}

// The O(n log n) count against the visit of every two pairs, on data full of
// ties, with differences that underflow as a product, with NaN and infinities.
TEST(CurveFitRank, PairCountsAgree) {
  SetRandSeed(7);
  for (int Round = 0; Round < 40; ++Round) {
    const int N = 2 + Round * 3;
    std::vector<double> X(N), Y(N);
    for (int I = 0; I < N; ++I) {
      X[I] = static_cast<double>(Random(5)) * (Round % 3 == 0 ? 1e-160 : 1.0);
      Y[I] = static_cast<double>(Random(7)) * (Round % 3 == 0 ? 1e-160 : 1.0) - 3;
    }
    if (Round % 5 == 4) Y[N / 2] = std::numeric_limits<double>::quiet_NaN();
    if (Round % 7 == 6) X[0] = X[N - 1] = std::numeric_limits<double>::infinity();
    const auto A = detail::CountPairs(X, Y), B = detail::CountPairsPlain(X, Y);
    EXPECT_EQ(A.Concord, B.Concord) << Round;
    EXPECT_EQ(A.Discord, B.Discord) << Round;
    EXPECT_EQ(A.TiesY, B.TiesY) << Round;
    EXPECT_EQ(A.TiesX, B.TiesX) << Round;
  }
}

// Counts and products that pass 32 bits: 70,000 pairs have 2,449,965,000
// pairs of pairs; n (n^2 - 1) passes 2^31 from 1,291 pairs.
TEST(CurveFitRank, LargeCounts) {
  TCurveFit F;
  for (int I = 0; I < 70000; ++I) F.EnterStatValue(I, -0.5 * I);
  double p;
  EXPECT_EQ(F.KendallsTau(p), -1.0);
  EXPECT_EQ(F.KruskalGamma(), -1.0);
  EXPECT_LT(p, 1e-6);
  TCurveFit G;
  for (int I = 0; I < 2000; ++I) G.EnterStatValue(I, I % 2 == 0 ? I : I - 0.5);
  EXPECT_DOUBLE_EQ(G.SpearmanRankCorr(), 1.0);
}

// SpearmanRankCorr bit for bit as it was when it ranked through CalcRanks's
// stable sort of positions (the values printed by that build, %a); the
// finite ones agree with scipy.stats.spearmanr to 2e-16. x and y: SplitMix
// values of seeds 2 Seed - 1 and 2 Seed, y taken as Mix x + (1 - Mix) y,
// each in Classes equal steps (floor(u Classes); 0: the values themselves);
// with Specials every 13th x NaN, every 19th x -inf, every 17th y +inf and
// every 7th y a zero of alternating sign.
TEST(CurveFitRank, SpearmanAsRankedByTheStableSort) {
  constexpr double Inf = std::numeric_limits<double>::infinity(), NaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    uint64_t Seed;
    int32_t N, ClassesX, ClassesY;
    double Mix;
    bool Specials;
    double Rho;
  } Rows[] = {
      {1, 1000, 0, 0, 0, false, -0x1.2c8bbd493a59p-4},         {2, 1000, 7, 11, 0.5, false, 0x1.62795376073d3p-1},
      {3, 5000, 0, 0, 0.9, true, 0x1.fc03901f21221p-2},        {4, 5000, 50, 3, 0.5, true, 0x1.79a8cf0cf9004p-2},
      {5, 300, 4, 1, 0, false, 0x0p+0},                        {6, 20000, 3, 0, 0.9, true, 0x1.da9e932dbdfbfp-2},
      {7, 100000, 0, 0, 0.9, false, 0x1.fcf7632a8b52cp-1},     {8, 100000, 1000, 1000, 0.5, true, 0x1.642b66ecdeb2ap-2},
      {9, 3, 0, 0, 0, false, -0x1p-1},                         {10, 40, 2, 2, 0.9, true, 0x1.f2ee4da796225p-2},
      {11, 257, 0, 0, -0.9, false, -0x1.a35af860ec78cp-2},
  };
  for (const auto& R : Rows) {
    const std::vector<double> X = test::SplitMixValues(2 * R.Seed - 1, R.N), Y = test::SplitMixValues(2 * R.Seed, R.N);
    TCurveFit F;
    for (std::size_t I = 0; I < X.size(); ++I) {
      double x = X[I], y = R.Mix * X[I] + (1 - R.Mix) * Y[I];
      if (R.ClassesX > 0) x = std::floor(x * R.ClassesX);
      if (R.ClassesY > 0) y = std::floor(y * R.ClassesY);
      if (R.Specials) {
        x = I % 19 == 0 ? -Inf : I % 13 == 0 ? NaN : x;
        y = I % 7 == 0 ? (I % 14 == 0 ? 0.0 : -0.0) : I % 17 == 0 ? Inf : y;
      }
      F.EnterStatValue(x, y);
    }
    EXPECT_EQ(std::bit_cast<uint64_t>(F.SpearmanRankCorr()), std::bit_cast<uint64_t>(R.Rho)) << R.Seed;
  }
}

// Pair counts where infinities meet: the difference of two equal infinities
// is NaN, so such a pair counts nowhere, also where the other coordinates
// differ (as a number it would be a tie). By hand, and against the visit of
// every two pairs on draws from pools of infinities, ties and NaN.
TEST(CurveFitRank, PairCountsWithInfinities) {
  constexpr double Inf = std::numeric_limits<double>::infinity(), NaN = std::numeric_limits<double>::quiet_NaN();
  using TCounts = std::array<int64_t, 4>;  // concordant, discordant, ties in y, ties in x
  const auto Counts = [](const detail::TPairCounts& P) { return TCounts{P.Concord, P.Discord, P.TiesY, P.TiesX}; };
  const struct {
    std::vector<double> X, Y;
    TCounts Want;
  } Hand[] = {
      {{Inf, Inf, 1}, {1, 2, 3}, {0, 2, 0, 0}},
      {{1, 2, 3}, {-Inf, -Inf, 5}, {2, 0, 0, 0}},
      {{Inf, Inf, -Inf, -Inf}, {Inf, 1, Inf, 1}, {1, 1, 1, 0}},
      {{Inf, Inf, 2}, {Inf, Inf, NaN}, {0, 0, 0, 0}},
      {{-Inf, 0, -Inf, 0}, {3, 3, 4, 4}, {1, 1, 2, 1}},
  };
  for (const auto& H : Hand) {
    EXPECT_EQ(Counts(detail::CountPairs(H.X, H.Y)), H.Want) << &H - Hand;
    EXPECT_EQ(Counts(detail::CountPairsPlain(H.X, H.Y)), H.Want) << &H - Hand;
  }
  const std::vector<double> PoolX = {-Inf, -1, 0, 2, 2, Inf, Inf}, PoolY = {-Inf, 3, 3, 5, Inf, -0.0, NaN};
  for (int Round = 0; Round < 60; ++Round) {
    const int32_t N = 2 + Round * 5;
    const std::vector<double> U = test::SplitMixValues(static_cast<uint64_t>(100 + Round), 2 * N);
    std::vector<double> X(static_cast<std::size_t>(N)), Y(X.size());
    // Odd rounds: distinct finite values, a tenth of them from the pool.
    const auto Draw = [&](double V, const std::vector<double>& Pool) {
      if (Round % 2 == 1 && V >= 0.1) return V;
      return Pool[static_cast<std::size_t>((Round % 2 == 1 ? 10 * V : V) * static_cast<double>(Pool.size()))];
    };
    for (std::size_t I = 0; I < X.size(); ++I) {
      X[I] = Draw(U[I], PoolX);
      Y[I] = Draw(U[I + X.size()], PoolY);
      if (Round % 4 == 0) std::swap(X[I], Y[I]);
    }
    EXPECT_EQ(Counts(detail::CountPairs(X, Y)), Counts(detail::CountPairsPlain(X, Y))) << Round;
  }
  // 500,000 pairs of falling y, two infinite x and two infinite y: every pair
  // discordant but those two. The visit of every two pairs takes over an hour.
  const int64_t N = 500000;
  std::vector<double> X(static_cast<std::size_t>(N)), Y(X.size());
  for (std::size_t I = 0; I < X.size(); ++I) Y[I] = -(X[I] = static_cast<double>(I));
  X[X.size() - 1] = X[X.size() - 2] = Y[0] = Y[1] = Inf;
  EXPECT_EQ(Counts(detail::CountPairs(X, Y)), (TCounts{0, N * (N - 1) / 2 - 2, 0, 0}));
}

}  // namespace
}  // namespace orv
