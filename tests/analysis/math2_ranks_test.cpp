// CalcRanks: mid-ranks and the tie term.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "orvcalckit/ORV_math2.h"
#include "support/components.h"
#include "support/ranks_plain.h"
#include "support/splitmix.h"

namespace orv {
namespace {

using test::FillValues;
using test::Values;

TEST(CalcRanks, MidRanksAndTieTerm) {
  TVector Src, Dst;
  FillValues(Src, {3, 1, 3, 2});
  EXPECT_EQ(CalcRanks(&Src, &Dst), 6.0);
  EXPECT_EQ(Values(Dst), (std::vector<double>{3.5, 1, 3.5, 2}));
  // No ties: plain ranks, tie term 0.
  FillValues(Src, {0.5, -2, 10, 7});
  EXPECT_EQ(CalcRanks(&Src, &Dst), 0.0);
  EXPECT_EQ(Values(Dst), (std::vector<double>{2, 1, 4, 3}));
  // Groups of 3 and 2: 3 * 8 + 2 * 3; -0 and 0 are equal.
  FillValues(Src, {5, 0.0, 5, 9, -0.0, 5});
  EXPECT_EQ(CalcRanks(&Src, &Dst), 30.0);
  EXPECT_EQ(Values(Dst), (std::vector<double>{4, 1.5, 4, 6, 1.5, 4}));
  // A single element.
  FillValues(Src, {42});
  EXPECT_EQ(CalcRanks(&Src, &Dst), 0.0);
  EXPECT_EQ(Values(Dst), (std::vector<double>{1}));
}

TEST(CalcRanks, DestinationMayBeTheSourceAndNaNRanksLast) {
  TVector V;
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  FillValues(V, {2, NaN, 1, NaN, 2});
  int Changes = 0;
  V.OnChange = [&](TObject*) { ++Changes; };
  EXPECT_EQ(CalcRanks(&V, &V), 6.0);
  EXPECT_EQ(Values(V), (std::vector<double>{2.5, 4, 1, 5, 2.5}));
  EXPECT_EQ(Changes, 5) << "one OnChange per element, no resize";
  TVector Dst;
  EXPECT_EQ(CalcRanks(nullptr, &Dst), 0.0);
  EXPECT_EQ(CalcRanks(&V, nullptr), 0.0);
  EXPECT_EQ(Dst.NrOfElem(), 1);
}

// The ranks and the tie term bit for bit as the stable sort of positions gave
// them (tests/support/ranks_plain.h), on values drawn from pools of what the
// order must get right, at sizes on both sides of the switch between the
// small-set sort and the radix sort (256 numbers).
TEST(CalcRanks, BitIdenticalToTheStableSortOfPositions) {
  constexpr double Inf = std::numeric_limits<double>::infinity(), NaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double Tiny = std::numeric_limits<double>::denorm_min(), Least = std::numeric_limits<double>::min(),
                   Most = std::numeric_limits<double>::max();
  const double PayloadNaN = std::bit_cast<double>(uint64_t{0xFFF0000000000123});
  const std::vector<std::vector<double>> Pools = {
      {0.0, -0.0, 1, -1, 0.0},                                          // zeros of both signs
      {Inf, -Inf, 0.0, 5, -5, Inf, -0.0},                               // infinities
      {NaN, -NaN, PayloadNaN, 1, 2, 2, -3},                             // NaN of both signs, a payload
      {Tiny, -Tiny, 2 * Tiny, Least, -Least, Most, -Most, 0.0, -0.0},  // the ends of the range
      {1, std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), 1 + 0x1p-40, 1 + 0x1p-20, -1, -1 - 0x1p-52},
      {},  // distinct values in [-1, 1)
  };
  uint64_t Seed = 1;
  for (const std::vector<double>& Pool : Pools)
    for (const int32_t N : {1, 2, 3, 17, 256, 257, 1000, 5000}) {
      const std::vector<double> U = test::SplitMixValues(++Seed, N);
      std::vector<double> X(U.size());
      for (std::size_t I = 0; I < X.size(); ++I)
        X[I] = Pool.empty() ? 2 * U[I] - 1 : Pool[static_cast<std::size_t>(U[I] * static_cast<double>(Pool.size()))];
      TVector Src, Dst;
      test::FillValues(Src, X);
      const double Ties = CalcRanks(&Src, &Dst);
      const test::TPlainRanks Ref = test::PlainRanks(X);
      ASSERT_EQ(std::bit_cast<uint64_t>(Ties), std::bit_cast<uint64_t>(Ref.Ties)) << Seed;
      ASSERT_EQ(Dst.NrOfElem(), N);
      for (int32_t I = 0; I < N; ++I)
        ASSERT_EQ(std::bit_cast<uint64_t>(Dst.GetVal(I + 1)), std::bit_cast<uint64_t>(Ref.Rank[detail::Ix(I)]))
            << Seed << " at " << I;
    }
}

}  // namespace
}  // namespace orv
