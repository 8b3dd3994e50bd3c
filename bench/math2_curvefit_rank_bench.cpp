// TCurveFit's rank statistics on fresh pairs: SpearmanRankCorr of 10^5 and
// 10^6 pairs (x from FillRandom seed 2k - 1, y from seed 2k in iteration k;
// bench/compare_numpy.py times scipy.stats.spearmanr on the same), and
// KendallsTau (the pair count that KruskalGamma shares) of 3 * 10^4 and
// 3 * 10^5 pairs, all finite and with x_1 = +inf.
#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>
#include <vector>

#include "bench/support/fresh_data.h"
#include "orvcalckit/ORV_math2.h"

namespace {

using namespace orv;

// Per iteration: fresh pairs entered untimed, Kernel(F) timed.
template <class KernelFn>
void RunPairs(benchmark::State& S, bool Infinite, KernelFn&& Kernel) {
  const auto N = static_cast<std::size_t>(S.range(0));
  std::vector<double> X(N), Y(N);
  uint64_t Seed = 0;
  TCurveFit F;
  for (auto _ : S) {
    bench::FillRandom(X, ++Seed);
    bench::FillRandom(Y, ++Seed);
    if (Infinite) X[0] = std::numeric_limits<double>::infinity();
    F.Init();
    for (std::size_t I = 0; I < N; ++I) F.EnterStatValue(X[I], Y[I]);
    const auto T0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Kernel(F));
    const auto T1 = std::chrono::steady_clock::now();
    S.SetIterationTime(std::chrono::duration<double>(T1 - T0).count());
  }
  S.SetItemsProcessed(S.iterations() * S.range(0));
}

void BM_SpearmanRankCorr(benchmark::State& S) {
  RunPairs(S, false, [](TCurveFit& F) { return F.SpearmanRankCorr(); });
}
double Tau(TCurveFit& F) {
  double p;
  return F.KendallsTau(p);
}
void BM_KendallsTau(benchmark::State& S) { RunPairs(S, false, Tau); }
void BM_KendallsTauInfinite(benchmark::State& S) { RunPairs(S, true, Tau); }

BENCHMARK(BM_SpearmanRankCorr)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_KendallsTau)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_KendallsTauInfinite)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
