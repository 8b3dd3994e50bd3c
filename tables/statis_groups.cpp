// Tests of two samples and of groups: median test, comparison of binned
// distributions, Friedman, Levene and one-way analysis of variance.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/order_stats.h"
#include "core/simd.h"
#include "linalg/vector_ops.h"
#include "orvcalckit/ORV_math2.h"
#include "orvcalckit/ORV_statis.h"
#include "orvcorekit/Orv_univconst.h"

namespace orv {

using detail::Ix;

namespace {

// ---- groups ----------------------------------------------------------------------

// Labels near the first one (within the count of values, at most 2048 away)
// index a table directly; the others go through a hash map. The window lies
// within the range of Integer, so that a label's 32-bit difference from Base,
// which wraps around, is a slot only for a label in the window; its size is
// a power of 2, so that the differences of labels in the window have no
// higher bit.
struct TLabelWindow {
  TLabelWindow(int32_t FirstLabel, int32_t N)
      : Half(std::min<int64_t>(2048, std::bit_ceil(static_cast<uint64_t>(N) + 64))),
        Base(std::clamp(int64_t{FirstLabel} - Half, int64_t{INT32_MIN}, int64_t{INT32_MAX} + 1 - 2 * Half)) {}
  // The table's slot of Label, Size() or more for a label beyond it.
  uint64_t SlotOf(int32_t Label) const { return static_cast<uint64_t>(int64_t{Label} - Base); }
  std::size_t Size() const { return Ix(2 * Half); }
  int64_t Half, Base;
};

// The table of labels in the window holds for each group GroupBytes times
// its number: the offset of its sums in an array of 64-byte records (a
// quarter of it in one of 256 bytes, an addressing mode's scale), so that a
// block's loop takes a group's sums without a multiplication.
constexpr std::ptrdiff_t GroupBytes = 64;

// Groups numbered 0, 1, ... in the order in which their labels first appear.
class TGroupIds {
 public:
  TGroupIds(int32_t FirstLabel, int32_t N) : FWindow(FirstLabel, N), FNear(FWindow.Size(), -GroupBytes) {}
  // The number of Label's group: Count(), a new group, for a label not seen before.
  int32_t Add(int32_t Label) {
    const uint64_t d = FWindow.SlotOf(Label);
    if (d < FNear.size()) {
      std::ptrdiff_t& Offset = FNear[d];
      if (Offset < 0) Offset = GroupBytes * FCount++;
      return static_cast<int32_t>(Offset / GroupBytes);
    }
    int32_t& Id = FFar.try_emplace(Label, -1).first->second;
    if (Id < 0) Id = FCount++;
    return Id;
  }
  int32_t Count() const { return FCount; }

  // The table alone, for loops that keep it in registers: Offsets[slot] is
  // the offset of the group of the label in that slot of Window, -GroupBytes
  // while it has none. Stays valid while Add numbers further groups.
  struct TNear {
    const std::ptrdiff_t* Offsets;
    TLabelWindow Window;
    // The offsets of the groups of the block of four labels at L, all in the
    // window. A slot's address is formed in integers from Offsets less Base
    // slots, which saves a subtraction per label.
    ORV_SIMD_INLINE void Block(const int32_t* L, std::ptrdiff_t (&o)[4]) const {
      const uintptr_t Biased = reinterpret_cast<uintptr_t>(Offsets) -
                               static_cast<uintptr_t>(Window.Base) * sizeof(std::ptrdiff_t);
      for (int k = 0; k < 4; ++k)
        o[k] = *reinterpret_cast<const std::ptrdiff_t*>(Biased + static_cast<uintptr_t>(intptr_t{L[k]}) *
                                                                     sizeof(std::ptrdiff_t));
    }
  };
  TNear Near() const { return {FNear.data(), FWindow}; }

 private:
  TLabelWindow FWindow;
  std::vector<std::ptrdiff_t> FNear;
  std::unordered_map<int32_t, int32_t> FFar;
  int32_t FCount = 0;
};

// ---- sums per group --------------------------------------------------------------

// Both passes go block by block of four values. Element i adds into lane
// i mod 4 of its group's sums (i mod 8 in the second pass of Levene's test),
// in element order, on every path, so the path a value takes changes no bit:
// the lanes break the chain of additions into one group's sums where its
// values follow each other, and a run of blocks of one group takes one vector
// addition per sum and block. A group is found by
// a table lookup without a bounds test: the labels ahead are first tested
// ChunkLen at a time, in vectors, for labels beyond the table's window; where
// the first of them change often, the blocks go without a test for runs.
constexpr int32_t ChunkLen = 1024;

// Whether the n labels at L all lie in W.
template <int Bytes>
ORV_SIMD_INLINE bool NearLabels(const int32_t* L, int32_t n, const TLabelWindow& W) {
  using TUInts = detail::TSimdVector<uint32_t, Bytes>;
  constexpr int32_t M = Bytes / sizeof(int32_t);
  const uint32_t Base = static_cast<uint32_t>(W.Base), Size = static_cast<uint32_t>(W.Size());
  TUInts Slots = {};  // the bits of the slots
  int32_t i = 0;
  for (; i + M <= n; i += M) {
    TUInts l;
    std::memcpy(&l, L + i, sizeof l);
    Slots |= l - Base;
  }
  uint32_t Lanes[M];  // read by index after the loop: in the loop, a vector so read stays in memory
  std::memcpy(Lanes, &Slots, sizeof Slots);
  uint32_t Bits = 0;
  for (; i < n; ++i) Bits |= static_cast<uint32_t>(L[i]) - Base;
  for (const uint32_t b : Lanes) Bits |= b;
  return Bits < Size;
}

// Whether the label changes at least every 8 values on average over the
// first Sample of the n labels at L.
constexpr int32_t Sample = 32;
ORV_SIMD_INLINE bool ShortRuns(const int32_t* L, int32_t n) {
  int32_t Changes = 0;
  for (int32_t i = 1; i < std::min(n, Sample); ++i) Changes += L[i] != L[i - 1];
  return Changes * 8 > std::min(n, Sample);
}

// Where a pass of blocks stopped: at element At, which is the end, a block
// with a label not numbered yet or (Far) the first of labels beyond the
// window; or (Settle >= 0) after a chunk from Settle whose values of labels
// not numbered yet went to the pass's spare sums.
struct TStop {
  int32_t At, Settle;
  bool Far;
};

// Pass P from element i (a multiple of 4) up to End (a multiple of 4). P's
// TLanes<VB> keeps in registers, in vectors of VB bytes, what lives across
// the blocks.
template <int Bytes, class Pass>
ORV_SIMD_INLINE TStop BlockLanes(const Pass P, int32_t i, int32_t End, const TGroupIds::TNear Near) {
  constexpr int VB = Bytes < 32 ? Bytes : 32;
  typename Pass::template TLanes<VB> R(P);
  const int32_t* L = P.L;
  TStop Stop{End, -1, false};
  for (int32_t Tested = i; i < End;) {
    if (i >= Tested) {
      Tested = std::min(End, i + ChunkLen);
      if (!NearLabels<VB>(L + i, Tested - i, Near.Window)) {
        Stop = {i, -1, true};
        break;
      }
      if (ShortRuns(L + i, Tested - i)) {
        // Mostly short runs: no tests per block.
        const int32_t From = i;
        for (; i < Tested; i += 4) {
          std::ptrdiff_t o[4];
          Near.Block(L + i, o);
          R.Block(P, i, o);
        }
        if (P.Spared()) {
          Stop = {i, From, false};
          break;
        }
        continue;
      }
    }
    std::ptrdiff_t o[4];
    Near.Block(L + i, o);
    if ((o[0] | o[1] | o[2] | o[3]) < 0) {
      Stop = {i, -1, false};
      break;
    }
    if (((o[0] ^ o[1]) | (o[0] ^ o[2]) | (o[0] ^ o[3])) == 0) {
      // A run: its labels equal a label in the window, scanned or not.
      const int32_t Label = L[i];
      i = R.Run(P, i, static_cast<int32_t>(o[0] / GroupBytes), [&](int32_t j) ORV_SIMD_LAMBDA {
        return j < End && L[j] == Label && L[j + 1] == Label && L[j + 2] == Label && L[j + 3] == Label;
      });
    } else {
      R.Block(P, i, o);
      i += 4;
    }
  }
  R.Store(P);
  return Stop;
}

// Per group and lane k the sum of x - Shift and the count, V[2 k] and
// V[2 k + 1]: one vector addition takes both.
struct alignas(64) TCountedSums {
  double V[8] = {};
  // Part 0: the sum, 1: the count.
  double Total(int Part) const { return (V[Part] + V[2 + Part]) + (V[4 + Part] + V[6 + Part]); }
};
static_assert(sizeof(TCountedSums) == GroupBytes);

// The first pass of both routines into S (S[-1], the spare, takes the
// values of labels not numbered yet, which are added again once numbered);
// with Squares also the sums of (x - Shift)^2 per lane over all values into Q.
template <bool Squares>
struct TSumPass {
  static constexpr int32_t Lanes = 4;
  const double* X;
  const int32_t* L;
  double Shift;
  TCountedSums* S;
  double* Q;

  bool Spared() const { return S[-1].Total(1) != 0; }

  ORV_SIMD_INLINE void Add(int32_t i, int32_t g, int32_t k) const {
    using TPair = detail::TSimdVector<double, 16>;
    TPair P;
    std::memcpy(&P, S[g].V + 2 * k, sizeof P);
    P += TPair{X[i], 0.0} - TPair{Shift, -1.0};  // x - Shift, 1
    std::memcpy(S[g].V + 2 * k, &P, sizeof P);
  }
  void AddSquare(int32_t i, int32_t k) const {
    if constexpr (Squares) {
      const double v = X[i] - Shift;
      Q[k] += v * v;
    }
  }

  template <int VB>
  struct TLanes {
    using TV = detail::TSimdVector<double, VB>;
    static constexpr int W = VB / sizeof(double);  // lanes per vector
    static constexpr int H = 4 / W;                // vectors
    TV Sq[H];                                      // with Squares

    explicit ORV_SIMD_INLINE TLanes(const TSumPass& P) {
      if constexpr (Squares)
        for (int K = 0; K < H; ++K) Gather(Sq[K], P.Q + K * W, 1);
    }
    // T := W values of X, Step apart (by reference: a vector result would
    // change the ABI of a function built without the variant's instructions).
    static ORV_SIMD_INLINE void Gather(TV& T, const double* X, int Step) {
      if constexpr (W == 2) {
        T = TV{X[0], X[Step]};
      } else {
        T = TV{X[0], X[Step], X[2 * Step], X[3 * Step]};
      }
    }
    ORV_SIMD_INLINE void AddSquares(const TSumPass& P, int32_t i, int K) {
      if constexpr (Squares) {
        TV v;
        std::memcpy(&v, P.X + i + K * W, sizeof v);
        v -= P.Shift;
        Sq[K] += v * v;
      }
    }
    // The block of four values at i, of the groups at offsets o: each
    // x - Shift, taken from vectors, with a count of 1 into its group's lane.
    ORV_SIMD_INLINE void Block(const TSumPass& P, int32_t i, const std::ptrdiff_t (&o)[4]) {
      using TPair = detail::TSimdVector<double, 16>;
      const TPair Ones = {1.0, 1.0};
      for (int K = 0; K < H; ++K) {
        TV v;
        std::memcpy(&v, P.X + i + K * W, sizeof v);
        v -= P.Shift;
        if constexpr (Squares) Sq[K] += v * v;
        for (int h = 0; h < W / 2; ++h) {
          const TPair Half = h == 0 ? (TPair)__builtin_shufflevector(v, v, 0, 1)
                                    : (TPair)__builtin_shufflevector(v, v, W - 2, W - 1);
          for (int e = 0; e < 2; ++e) {
            const int k = K * W + 2 * h + e;
            double* const Lane = reinterpret_cast<TCountedSums*>(reinterpret_cast<char*>(P.S) + o[k])->V + 2 * k;
            TPair S;
            std::memcpy(&S, Lane, sizeof S);
            S += e == 0 ? __builtin_shufflevector(Half, Ones, 0, 2) : __builtin_shufflevector(Half, Ones, 1, 3);
            std::memcpy(Lane, &S, sizeof S);
          }
        }
      }
    }
    // The blocks of group g from i while More(i); returns the first block not taken.
    template <class F>
    ORV_SIMD_INLINE int32_t Run(const TSumPass& P, int32_t i, int32_t g, F&& More) {
      TCountedSums& S = P.S[g];
      TV A[H], B[H];
      for (int K = 0; K < H; ++K) {
        Gather(A[K], S.V + 2 * K * W, 2);
        Gather(B[K], S.V + 2 * K * W + 1, 2);
      }
      do {
        for (int K = 0; K < H; ++K) {
          TV v;
          std::memcpy(&v, P.X + i + K * W, sizeof v);
          A[K] += v - P.Shift;
          B[K] += 1.0;
          AddSquares(P, i, K);
        }
        i += 4;
      } while (More(i));
      for (int K = 0; K < H; ++K)
        for (int w = 0; w < W; ++w) {
          S.V[2 * (K * W + w)] = A[K][w];
          S.V[2 * (K * W + w) + 1] = B[K][w];
        }
      return i;
    }
    ORV_SIMD_INLINE void Store(const TSumPass& P) const {
      if constexpr (Squares)
        for (int K = 0; K < H; ++K)
          for (int w = 0; w < W; ++w) P.Q[K * W + w] = Sq[K][w];
    }
  };
};

// S += V with Kahan's compensation E ("Further remarks on reducing
// truncation errors", CACM 8(1), 1965): the sum of deviations from a value
// that may lie far from their mean grows large beside what it must resolve.
// T is double or a vector of them.
template <class T>
ORV_SIMD_INLINE void KahanAdd(T& S, T& E, const T& V) {
  const T Y = V - E;
  const T U = S + Y;
  E = (U - S) - Y;
  S = U;
}

// The second pass of Levene's test per group: per lane the sums A of
// v = |x - Shift - Mean| - C (compensated by E) and B of v^2; Mean the
// group's mean less Shift, C the z of its first value. Eight lanes, element
// i in lane i mod 8: a compensated addition is a chain of four, and a run of
// one group keeps two such chains of four lanes going.
constexpr int32_t DeviationLanes = 8;
struct alignas(64) TDeviationSums {
  double A[DeviationLanes] = {}, E[DeviationLanes] = {}, B[DeviationLanes] = {};
  double Mean = 0, C = 0;
  static double Total(const double (&X)[DeviationLanes]) {
    return ((X[0] + X[1]) + (X[2] + X[3])) + ((X[4] + X[5]) + (X[6] + X[7]));
  }
};
static_assert(sizeof(TDeviationSums) % GroupBytes == 0);

struct TDeviationPass {
  static constexpr int32_t Lanes = DeviationLanes;
  const double* X;
  const int32_t* L;
  double Shift;
  TDeviationSums* S;

  void AddSquare(int32_t, int32_t) const {}
  bool Spared() const { return false; }
  ORV_SIMD_INLINE void Add(int32_t i, int32_t g, int32_t k) const { Add(i, S[g], k); }
  ORV_SIMD_INLINE void Add(int32_t i, TDeviationSums& G, int32_t k) const {
    const double v = std::fabs(X[i] - Shift - G.Mean) - G.C;
    KahanAdd(G.A[k], G.E[k], v);
    G.B[k] += v * v;
  }

  template <int VB>
  struct TLanes {
    using TV = detail::TSimdVector<double, VB>;
    using TBits = detail::TSimdVector<int64_t, VB>;
    static constexpr int W = VB / sizeof(double);
    static constexpr int H = Lanes / W;

    explicit ORV_SIMD_INLINE TLanes(const TDeviationPass&) {}
    ORV_SIMD_INLINE void Block(const TDeviationPass& P, int32_t i, const std::ptrdiff_t (&o)[4]) {
      constexpr std::ptrdiff_t Scale = sizeof(TDeviationSums) / GroupBytes;
      const int32_t Lane = static_cast<int32_t>(static_cast<uint32_t>(i) % Lanes);
      for (int32_t k = 0; k < 4; ++k)
        P.Add(i + k, *reinterpret_cast<TDeviationSums*>(reinterpret_cast<char*>(P.S) + Scale * o[k]), Lane + k);
    }
    ORV_SIMD_INLINE void Store(const TDeviationPass&) const {}
    // The block of four at i, which lies in half Half of its eight lanes,
    // into the vectors of those lanes.
    template <int Half>
    ORV_SIMD_INLINE void RunBlock(const TDeviationPass& P, int32_t i, double Mean, double C, TV (&A)[H], TV (&E)[H],
                                  TV (&B)[H]) const {
      for (int K = Half * 4 / W; K < (Half + 1) * 4 / W; ++K) {
        TV v;
        std::memcpy(&v, P.X + i + (K - Half * 4 / W) * W, sizeof v);
        v = (TV)((TBits)(v - P.Shift - Mean) & std::numeric_limits<int64_t>::max()) - C;
        KahanAdd(A[K], E[K], v);
        B[K] += v * v;
      }
    }
    template <class F>
    ORV_SIMD_INLINE int32_t Run(const TDeviationPass& P, int32_t i, int32_t g, F&& More) {
      TDeviationSums& S = P.S[g];
      const double Mean = S.Mean, C = S.C;
      TV A[H], B[H], E[H];
      for (int K = 0; K < H; ++K) {
        TV T;  // copies: loading into an array sends it through memory
        std::memcpy(&T, S.A + K * W, sizeof T);
        A[K] = T;
        std::memcpy(&T, S.B + K * W, sizeof T);
        B[K] = T;
        std::memcpy(&T, S.E + K * W, sizeof T);
        E[K] = T;
      }
      // Blocks of eight where the run covers them, so that both halves' chains
      // go on together; the block at i belongs to the run.
      bool Go = true;
      if (i % Lanes != 0) {
        RunBlock<1>(P, i, Mean, C, A, E, B);
        i += 4;
        Go = More(i);
      }
      while (Go && More(i + 4)) {
        RunBlock<0>(P, i, Mean, C, A, E, B);
        RunBlock<1>(P, i + 4, Mean, C, A, E, B);
        i += 8;
        Go = More(i);
      }
      if (Go) {
        RunBlock<0>(P, i, Mean, C, A, E, B);
        i += 4;
      }
      for (int K = 0; K < H; ++K) {
        TV T = A[K];
        std::memcpy(S.A + K * W, &T, sizeof T);
        T = B[K];
        std::memcpy(S.B + K * W, &T, sizeof T);
        T = E[K];
        std::memcpy(S.E + K * W, &T, sizeof T);
      }
      return i;
    }
  };
};

// The blocks of either pass, built per vector width.
template <int Bytes, class Pass>
ORV_SIMD_INLINE TStop GroupBlocksLanes(const Pass P, int32_t i, int32_t End, const TGroupIds::TNear Near) {
  return BlockLanes<Bytes>(P, i, End, Near);
}
ORV_SIMD_BY_WIDTH(TStop, GroupBlocks, (const TSumPass<false> P, int32_t i, int32_t End, const TGroupIds::TNear Near),
                  (P, i, End, Near))
ORV_SIMD_BY_WIDTH(TStop, GroupBlocks, (const TSumPass<true> P, int32_t i, int32_t End, const TGroupIds::TNear Near),
                  (P, i, End, Near))
ORV_SIMD_BY_WIDTH(TStop, GroupBlocks, (const TDeviationPass P, int32_t i, int32_t End, const TGroupIds::TNear Near),
                  (P, i, End, Near))

// Pass over the values in element order: blocks while their labels are
// near and numbered, the others one by one through Group(i), which numbers a
// new label. A stop before far labels sends ChunkLen values one by one, a stop
// before a new label its block; after a chunk that spared values, Respare()
// empties the spare and the values of the labels numbered since are added.
template <class MakePass, class GroupFn, class SpareFn>
void RunPass(int32_t N, const TGroupIds& Ids, MakePass&& Pass, GroupFn&& Group, SpareFn&& Respare) {
  constexpr int32_t Lanes = decltype(Pass())::Lanes;
  const int32_t End = N - N % 4;
  for (int32_t i = 0; i < N;) {
    const int32_t Known = Ids.Count();
    const TStop Stop = i < End ? GroupBlocks(Pass(), i, End, Ids.Near()) : TStop{i, -1, true};
    if (Stop.Settle >= 0) {
      Respare();
      for (int32_t j = Stop.Settle; j < Stop.At; ++j)
        if (const int32_t g = Group(j); g >= Known) Pass().Add(j, g, j % Lanes);
      i = Stop.At;
      continue;
    }
    const int32_t Next = std::min(N, Stop.At + (Stop.Far ? ChunkLen : 4));
    for (i = Stop.At; i < Next; ++i) {
      const int32_t g = Group(i);
      Pass().Add(i, g, i % Lanes);
      Pass().AddSquare(i, i % 4);
    }
  }
}

struct TSquares {
  double SSB, SSW, SST;
  int32_t Groups;
};

// Step 5 shared by Levene and Anova1F: F and the p-value or code.
double FTestResult(const TSquares& Q, int32_t N, double& F) {
  const int32_t g = Q.Groups;
  const double MSB = Q.SSB / (g - 1), MSW = Q.SSW / (N - g);
  if (MSW != 0) {
    F = MSB / MSW;
    return FDistriUpperTail(F, g - 1, N - g);
  }
  if (MSB != 0) {
    F = uc_MaxReal;
    return 0;
  }
  F = 0;
  return -3;
}

// The codes of both after the data's layout: -1, -2 or 0.
int32_t GroupCode(int32_t Groups, int32_t N) { return Groups <= 1 ? -1 : Groups >= N ? -2 : 0; }

bool Mismatched(const TVector* Data, const TIntVector* Groups) {
  return Data == nullptr || Groups == nullptr || Data->NrOfElem() != Groups->NrOfElem();
}

// The data of both routines and their first pass: the groups numbered in the
// order in which their labels appear, with the element each first appears
// at; per group the counted sums of x - Shift, Shift the first value; with
// Squares per lane the sums of (x - Shift)^2 over all values.
struct TGroupData {
  const double* X = nullptr;
  const int32_t* L = nullptr;
  int32_t N = 0;
  double Shift = 0;
  std::optional<TGroupIds> Ids;
  std::vector<TCountedSums> Sums;  // group g at Sums[g + 1], Sums[0] the spare
  std::vector<int32_t> First;
  double Q[4] = {};

  // The code of both routines after the first pass: -4, -1, -2, or 0 with
  // the groups collected.
  template <bool Squares>
  int32_t Collect(const TVector* Data, const TIntVector* Groups) {
    if (Mismatched(Data, Groups)) return -4;
    N = Data->NrOfElem();
    if (N == 0) return GroupCode(0, N);
    X = detail::TVectorOps<TVector>::Data(*Data);
    L = detail::TVectorOps<TIntVector>::Data(*Groups);
    Shift = X[0];
    Ids.emplace(L[0], N);
    Sums.assign(1, TCountedSums{});
    RunPass(
        N, *Ids, [&] { return TSumPass<Squares>{X, L, Shift, Sums.data() + 1, Q}; },
        [&](int32_t i) {
          const int32_t g = Ids->Add(L[i]);
          if (g == std::ssize(First)) {
            First.push_back(i);
            Sums.emplace_back();
          }
          return g;
        },
        [&] { Sums[0] = TCountedSums{}; });
    return GroupCode(Ids->Count(), N);
  }
  int32_t Groups() const { return Ids->Count(); }
  const TCountedSums& Group(int32_t g) const { return Sums[Ix(g + 1)]; }
};

// ---- binned distributions --------------------------------------------------------

int32_t SaturatedInt(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

int32_t MedianTest(const TDoubleArray& Data1, const TDoubleArray& Data2, double& Chi2, double& p,
                   double& Chi2Yates, double& pYates, double& pFisher) {
  Chi2 = p = 0;
  pFisher = -1;
  const int64_t N1 = std::ssize(Data1), N2 = std::ssize(Data2);
  if (N1 == 0 || N2 == 0 || N1 + N2 > INT32_MAX) return -1;
  std::vector<double> All(Data1.begin(), Data1.end());
  All.insert(All.end(), Data2.begin(), Data2.end());
  detail::TRankSelector<double> Sel(All);
  double Q1, Median, Q3;
  detail::QuartilesByRank(N1 + N2, Sel, Q1, Median, Q3);
  const auto Above = [&](const TDoubleArray& D) {
    return static_cast<int32_t>(std::count_if(D.begin(), D.end(), [&](double x) { return x > Median; }));
  };
  // Columns: the samples; rows: above the median, not above.
  const int32_t a = Above(Data1), c = Above(Data2);
  const int32_t b = static_cast<int32_t>(N1) - a, d = static_cast<int32_t>(N2) - c;
  const TInt2DArray Table = {{a, b, a + b}, {c, d, c + d}, {a + c, b + d, a + b + c + d}};
  Chi2OfContTab(Table, Chi2, p);
  int32_t Result = 0;
  if (Chi2OfContTabYates(Table, Chi2Yates, pYates) != 0) {
    Chi2Yates = pYates = 0;
    Result = -2;
  }
  double Low, High, Two;
  if (FisherExactTest({{a, b}, {c, d}}, Low, High, Two) == 0) pFisher = std::min(Low, High);
  return Result;
}

int32_t PerformChi2DistComp(const TIntArray& Counts1, const TIntArray& Counts2, double& Chi2, double& p,
                            int32_t& df, int32_t& N1, int32_t& N2) {
  int32_t Result = 0;
  if (Counts1.size() != Counts2.size()) Result = -1;
  if (Counts1.empty() || Counts2.empty()) Result = -2;
  const size_t n = std::min(Counts1.size(), Counts2.size());
  int64_t Sum1 = 0, Sum2 = 0;
  for (size_t i = 0; i < n; ++i) {
    Sum1 += Counts1[i];
    Sum2 += Counts2[i];
  }
  N1 = SaturatedInt(Sum1);
  N2 = SaturatedInt(Sum2);
  if (Sum1 == 0 || Sum2 == 0) Result = -3;
  if (Result != 0) return Result;

  const double f1 = std::sqrt(static_cast<double>(Sum2) / static_cast<double>(Sum1));
  const double f2 = std::sqrt(static_cast<double>(Sum1) / static_cast<double>(Sum2));
  // A closed bin waits as Pending until the next one closes, so that a last
  // bin without second counts can still join it.
  double Sum = 0;
  int32_t Bins = 0;
  int64_t A = 0, B = 0, PendA = 0, PendB = 0;
  bool Pending = false;
  const auto Close = [&] {
    if (Pending) {
      const double Dev = static_cast<double>(PendA) * f1 - static_cast<double>(PendB) * f2;
      Sum += Dev * Dev / static_cast<double>(PendB);
      ++Bins;
    }
    PendA = A;
    PendB = B;
    Pending = true;
    A = B = 0;
  };
  for (size_t i = 0; i < n; ++i) {
    A += Counts1[i];
    B += Counts2[i];
    if (B > 5 && i + 1 < n && Counts2[i + 1] != 0) Close();
  }
  if (A + B > 0) {
    if (B == 0 && Pending) {
      PendA += A;
      PendB += B;
      A = B = 0;
    } else {
      Close();
    }
  }
  if (Pending) Close();
  Chi2 = Sum;
  df = Bins - 1;
  p = df > 0 ? Chi2DistriUpperTail(Sum, df) : 1;
  return 0;
}

double FriedmanTest(const TMatrix* Data, double& Q) {
  if (Data == nullptr) return -1;
  const int32_t k = Data->NrOfColumns(), n = Data->NrOfRows();
  if (k < 3 || n < 1) return -1;
  TVector Row(nullptr), Ranks(nullptr);
  Row.Resize(k);
  std::vector<double> R(Ix(k), 0.0);
  double T = 0;
  for (int32_t r = 1; r <= n; ++r) {
    for (int32_t j = 1; j <= k; ++j) Row.SetVal(j, Data->GetVal(j, r));
    T += CalcRanks(&Row, &Ranks);
    for (int32_t j = 1; j <= k; ++j) R[Ix(j - 1)] += Ranks.GetVal(j);
  }
  double SumSq = 0;
  for (const double Rj : R) SumSq += Rj * Rj;
  const double dn = n, dk = k;
  double Stat = 12 * SumSq / (dn * dk * (dk + 1)) - 3 * dn * (dk + 1);
  if (T > 0) {
    const double Den = dn - T / ((dk * dk - 1) * dk);
    // Every row one tie: the treatments cannot differ.
    if (Den <= 0) {
      Q = 0;
      return 1;
    }
    Stat = Stat * dn / Den;
  }
  Q = Stat;
  return Chi2DistriUpperTail(Stat, dk - 1);
}

// Two passes: the group sums and counts give the means, then the
// deviations z = |x - mean| are summed per group. The sums of squares come
// from the group terms: SSW = sum over the groups of Q - T^2 / n, with T and
// Q the sums of z - c and its square, c the z of the group's first value (so
// a group of equal deviations adds exactly 0), and SSB = sum n (zg - z)^2
// over the group means zg of z around the mean z of all values; the raw
// sum_z^2 - (sum z)^2 / N cancels most digits away, z being positive.
double LeveneTest(const TVector* Data, const TIntVector* Groups, double& F) {
  TGroupData D;
  if (const int32_t Code = D.Collect<false>(Data, Groups); Code != 0) return Code;
  const int32_t G = D.Groups();
  std::vector<TDeviationSums> Sums(Ix(G));
  std::vector<double> Count(Ix(G));
  for (int32_t g = 0; g < G; ++g) {
    TDeviationSums& S = Sums[Ix(g)];
    Count[Ix(g)] = D.Group(g).Total(1);
    S.Mean = D.Group(g).Total(0) / Count[Ix(g)];
    S.C = std::fabs(D.X[D.First[Ix(g)]] - D.Shift - S.Mean);
  }
  RunPass(
      D.N, *D.Ids, [&] { return TDeviationPass{D.X, D.L, D.Shift, Sums.data()}; },
      [&](int32_t i) { return D.Ids->Add(D.L[i]); }, [] {});
  // SSW: the group terms Q - T^2 / n, T and Q the sums of z - c and of its
  // square. SSB: sum n (zg - z)^2 over the group means zg of z.
  double SSW = 0, Total = 0;
  std::vector<double> MeanZ(Ix(G));
  for (int32_t g = 0; g < G; ++g) {
    const TDeviationSums& S = Sums[Ix(g)];
    const double n = Count[Ix(g)];
    const double T = TDeviationSums::Total(S.A) - TDeviationSums::Total(S.E), Q = TDeviationSums::Total(S.B);
    SSW += std::max(0.0, Q - T * T / n);
    MeanZ[Ix(g)] = S.C + T / n;
    Total += n * MeanZ[Ix(g)];
  }
  const double Z = Total / D.N;
  double SSB = 0;
  for (int32_t g = 0; g < G; ++g) SSB += Count[Ix(g)] * ((MeanZ[Ix(g)] - Z) * (MeanZ[Ix(g)] - Z));
  return FTestResult({SSB, SSW, 0.0, G}, D.N, F);
}

// The sums of squares of a one-way layout, from sums of the values less the
// first one: S, Q2 and the group sums carry no common offset, so neither
// SSW = Q2 - G nor SSB = G - S^2 / N cancels it away.
double Anova1F(const TVector* Data, const TIntVector* Groups, double& SSB, double& SSW, double& SST, int32_t& dfB,
               int32_t& dfW, int32_t& dfT, double& F) {
  TGroupData D;
  if (const int32_t Code = D.Collect<true>(Data, Groups); Code != 0) return Code;
  const int32_t G = D.Groups(), N = D.N;
  double S = 0, Between = 0;
  for (int32_t g = 0; g < G; ++g) {
    const double T = D.Group(g).Total(0);
    Between += T * T / D.Group(g).Total(1);
    S += T;
  }
  const double Q2 = (D.Q[0] + D.Q[1]) + (D.Q[2] + D.Q[3]), Total = S * S / N;
  SSB = Between - Total;
  SSW = Q2 - Between;
  SST = Q2 - Total;
  dfB = G - 1;
  dfW = N - G;
  dfT = N - 1;
  return FTestResult({SSB, SSW, SST, G}, N, F);
}

}  // namespace orv
