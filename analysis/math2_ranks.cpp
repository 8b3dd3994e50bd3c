// CalcRanks: mid-ranks of the elements of a vector.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/midranks.h"
#include "orvcalckit/ORV_math2.h"

namespace orv {

using detail::Ix;

namespace {

struct TKeyPos {
  uint64_t Key;
  int32_t Pos;
};

// A number's place in ascending order as an unsigned integer: the sign bit
// set for the positive halves, every bit flipped for the negative ones; both
// zeros take the key of +0, as they compare equal.
uint64_t OrderKey(double V) {
  const uint64_t U = std::bit_cast<uint64_t>(V == 0 ? 0.0 : V);
  return U >> 63 != 0 ? ~U : U | uint64_t{1} << 63;
}

// Least-significant-digit radix sort of the keys, 11 bits a pass (D. E.
// Knuth, "The Art of Computer Programming", vol. 3, 2nd ed., Addison-Wesley
// 1998, section 5.2.5, sorting by distribution). Each pass is stable, so
// equal keys keep the input order; a pass whose digit is the same in every
// key moves nothing and is skipped. The result is in A.
void RadixSort(std::vector<TKeyPos>& A) {
  constexpr int Bits = 11, Passes = 6;
  constexpr std::size_t Buckets = std::size_t{1} << Bits;
  constexpr uint64_t Mask = Buckets - 1;
  std::vector<std::array<uint32_t, Buckets>> Count(Passes);
  for (const TKeyPos& E : A)
    for (int D = 0; D < Passes; ++D) ++Count[Ix(D)][(E.Key >> (Bits * D)) & Mask];
  std::vector<TKeyPos> B(A.size());
  for (int D = 0; D < Passes; ++D) {
    std::array<uint32_t, Buckets>& C = Count[Ix(D)];
    const int Shift = Bits * D;
    if (C[(A[0].Key >> Shift) & Mask] == A.size()) continue;
    uint32_t Start = 0;
    for (uint32_t& K : C) Start += std::exchange(K, Start);
    for (const TKeyPos& E : A) B[C[(E.Key >> Shift) & Mask]++] = E;
    A.swap(B);
  }
}

}  // namespace

double detail::MidRanks(std::span<const double> Values, std::span<double> Ranks) {
  const std::size_t N = Values.size();
  // Numbers in ascending order, equal ones by position: the order of a stable
  // sort, read from the values once; NaN after them in input order.
  std::vector<TKeyPos> Sorted;
  std::vector<int32_t> NaNs;
  Sorted.reserve(N);
  for (std::size_t I = 0; I < N; ++I) {
    const auto Pos = static_cast<int32_t>(I);
    if (std::isnan(Values[I]))
      NaNs.push_back(Pos);
    else
      Sorted.push_back({OrderKey(Values[I]), Pos});
  }
  // Small sets (a row of the Friedman test) do not repay the radix sort's counts.
  if (Sorted.size() <= 256)
    std::sort(Sorted.begin(), Sorted.end(),
              [](const TKeyPos& L, const TKeyPos& R) { return L.Key < R.Key || (L.Key == R.Key && L.Pos < R.Pos); });
  else
    RadixSort(Sorted);
  const auto M = static_cast<int32_t>(Sorted.size());
  double Ties = 0.0;
  for (int32_t First = 0; First < M;) {
    int32_t Last = First;
    while (Last + 1 < M && Sorted[Ix(Last + 1)].Key == Sorted[Ix(First)].Key) ++Last;
    const double T = Last - First + 1;
    const double Mid = (static_cast<double>(First + 1) + static_cast<double>(Last + 1)) / 2.0;
    for (int32_t K = First; K <= Last; ++K) Ranks[Ix(Sorted[Ix(K)].Pos)] = Mid;
    if (T >= 2.0) Ties += T * (T * T - 1.0);
    First = Last + 1;
  }
  for (std::size_t K = 0; K < NaNs.size(); ++K) Ranks[Ix(NaNs[K])] = static_cast<double>(Ix(M) + K + 1);
  return Ties;
}

double CalcRanks(const TVector* Src, TVector* Dst) {
  if (Src == nullptr || Dst == nullptr) return 0.0;
  const int32_t N = Src->NrOfElem();
  std::vector<double> Rank(Ix(N));
  for (int32_t I = 0; I < N; ++I) Rank[Ix(I)] = Src->GetVal(I + 1);
  const double Ties = detail::MidRanks(Rank, Rank);
  Dst->Resize(N);
  for (int32_t I = 0; I < N; ++I) Dst->SetVal(I + 1, Rank[Ix(I)]);
  return Ties;
}

}  // namespace orv
