// Growing a component one step at a time, the shared loop of the growth
// benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace orv::bench {

// Per iteration: a fresh component from Make() (a std::unique_ptr), then
// Step(component, i) for i = 1..n, n the benchmark's argument; its
// destruction counts too. Items: the n steps.
template <class MakeFn, class StepFn>
void GrowOneAtATime(benchmark::State& St, MakeFn&& Make, StepFn&& Step) {
  const int32_t N = static_cast<int32_t>(St.range(0));
  for (auto _ : St) {
    auto X = Make();
    for (int32_t I = 1; I <= N; ++I) Step(*X, I);
    benchmark::DoNotOptimize(X.get());
  }
  St.SetItemsProcessed(St.iterations() * N);
}

}  // namespace orv::bench
