// TMat4D grown one time slot at a time (the slowest axis of its storage,
// which grows in place), beside one layer at a time (every slot moves).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/support/growth.h"
#include "orvcalckit/ORV_matrix.h"

namespace {

using namespace orv;

// Resize(4, 4, 4, t) for t = 1..n (BySlots), or Resize(4, 4, l, 4) for l = 1..n.
template <bool BySlots>
void BM_Grow(benchmark::State& St) {
  bench::GrowOneAtATime(
      St, [] { return std::make_unique<TMat4D>(nullptr); },
      [](TMat4D& A, int32_t I) { A.Resize(4, 4, BySlots ? 4 : I, BySlots ? I : 4); });
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Grow, true)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Grow, false)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
