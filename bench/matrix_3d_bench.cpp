// TMat3D grown one column at a time (the slowest axis of its storage, which
// grows in place), beside one row at a time (every column moves).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/support/growth.h"
#include "orvcalckit/ORV_matrix.h"

namespace {

using namespace orv;

// Resize(c, 4, 4) for c = 1..n (ByColumns), or Resize(4, r, 4) for r = 1..n.
template <bool ByColumns>
void BM_Grow(benchmark::State& St) {
  bench::GrowOneAtATime(
      St, [] { return std::make_unique<TMat3D>(nullptr); },
      [](TMat3D& A, int32_t I) { A.Resize(ByColumns ? I : 4, ByColumns ? 4 : I, 4); });
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Grow, true)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Grow, false)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
