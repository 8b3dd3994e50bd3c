// CalcRanks of 10^5 and 10^6 fresh values (distinct, and in 1000 classes of
// ties, NaN among them) beside the plain ranks through a stable sort of
// positions (tests/support/ranks_plain.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <vector>

#include "bench/support/fresh_data.h"
#include "orvcalckit/ORV_math2.h"
#include "tests/support/ranks_plain.h"

namespace {

using namespace orv;

// Ties: values floored into 1000 classes, every 97th NaN.
void MakeTies(std::vector<double>& W) {
  // Positions 0, 97, 194, ... become NaN, so index 0 always does; of 10^5 values 1031 are NaN. The
  // rest are floored after dividing by 2000, so 4500 and 5999 both land in class 2.
  for (std::size_t I = 0; I < W.size(); ++I)
    W[I] = I % 97 == 0 ? std::numeric_limits<double>::quiet_NaN() : std::floor(W[I] / 2000);
}

void Ranks(benchmark::State& S, bool Ties) {
  TVector Src(nullptr), Dst(nullptr);
  bench::RunFresh(
      S,
      [&](std::vector<double>& W) {
        if (Ties) MakeTies(W);
        // Src is resized to W each time, so the int32_t cast takes W's size as it is; TVector
        // positions start at 1, hence I + 1 against W[I] below.
        Src.Resize(static_cast<int32_t>(W.size()));
        for (int32_t I = 0; I < Src.NrOfElem(); ++I) Src.SetVal(I + 1, W[static_cast<std::size_t>(I)]);
      },
      [&](std::vector<double>&) { benchmark::DoNotOptimize(CalcRanks(&Src, &Dst)); });
}

// Only the Ties member of the plain result is kept from being optimized away.
void PlainRanks(benchmark::State& S, bool Ties) {
  bench::RunFresh(
      S, [&](std::vector<double>& W) { if (Ties) MakeTies(W); },
      [](std::vector<double>& W) { benchmark::DoNotOptimize(test::PlainRanks(W).Ties); });
}

void BM_CalcRanks(benchmark::State& S) { Ranks(S, false); }
void BM_CalcRanksTies(benchmark::State& S) { Ranks(S, true); }
void BM_PlainRanks(benchmark::State& S) { PlainRanks(S, false); }
void BM_PlainRanksTies(benchmark::State& S) { PlainRanks(S, true); }

// Under UseManualTime only the time each iteration sets through SetIterationTime is reported, not
// the whole callback time.
BENCHMARK(BM_CalcRanks)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PlainRanks)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_CalcRanksTies)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PlainRanksTies)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
