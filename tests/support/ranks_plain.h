// Mid-ranks as CalcRanks gave them through a stable sort of positions:
// positions in ascending order of their values, NaN last in input order, runs
// of equal values (==, so -0 and +0 together) given the mean of their ranks.
// The reference CalcRanks is held to bit for bit, and the benchmark's
// baseline (bench/math2_ranks_bench.cpp includes it by path).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

namespace orv::test {

struct TPlainRanks {
  std::vector<double> Rank;
  double Ties = 0;  // sum of t^3 - t over the runs of t >= 2 equal values, in ascending order
};

inline TPlainRanks PlainRanks(const std::vector<double>& Value) {
  const std::size_t N = Value.size();
  std::vector<std::size_t> Order(N);
  std::iota(Order.begin(), Order.end(), std::size_t{0});
  std::stable_sort(Order.begin(), Order.end(), [&](std::size_t L, std::size_t R) {
    return std::isnan(Value[R]) ? !std::isnan(Value[L]) : Value[L] < Value[R];
  });
  TPlainRanks P;
  P.Rank.resize(N);
  for (std::size_t First = 0; First < N;) {
    const double V = Value[Order[First]];
    std::size_t Last = First;
    while (Last + 1 < N && Value[Order[Last + 1]] == V) ++Last;
    const double T = static_cast<double>(Last - First + 1);
    const double Mid = (static_cast<double>(First + 1) + static_cast<double>(Last + 1)) / 2.0;
    for (std::size_t K = First; K <= Last; ++K) P.Rank[Order[K]] = Mid;
    if (T >= 2.0) P.Ties += T * (T * T - 1.0);
    First = Last + 1;
  }
  return P;
}

}  // namespace orv::test
