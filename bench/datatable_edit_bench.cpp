// TDataTable::InsertRow(1) on a fresh table of 10^4 rows by 100 columns
// without handlers, beside a plain loop that moves the same cells (a new
// first row in every column of a vector of columns). The table also moves
// the states, names and attributes of its rows. And a table grown by
// InsertRow at the end (5 columns) or InsertColumn at the end (5 rows), with
// no handler and with an OnResize handler (which takes the way through the
// setters).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/growth.h"
#include "orvcalckit/ORV_datatable.h"

namespace {

using namespace orv;

constexpr int32_t Cols = 100, Rows = 10000;

template <class MakeFn, class InsertFn>
void Timed(benchmark::State& State, MakeFn&& Make, InsertFn&& Insert) {
  for (auto _ : State) {
    auto Subject = Make();
    const auto T0 = std::chrono::steady_clock::now();
    Insert(*Subject);
    const auto T1 = std::chrono::steady_clock::now();
    benchmark::ClobberMemory();
    State.SetIterationTime(std::chrono::duration<double>(T1 - T0).count());
  }
  State.SetItemsProcessed(State.iterations() * int64_t{Cols} * Rows);
}

void BM_InsertRow(benchmark::State& State) {
  Timed(
      State,
      [] {
        auto T = std::make_unique<TDataTable>(nullptr);
        T->Resize(Cols, Rows);
        return T;
      },
      [](TDataTable& T) { T.InsertRow(1); });
}
BENCHMARK(BM_InsertRow)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlainInsertRow(benchmark::State& State) {
  Timed(
      State, [] { return std::make_unique<TDouble2DArray>(Cols, TDoubleArray(Rows, 1.0)); },
      [](TDouble2DArray& A) {
        for (TDoubleArray& Col : A) Col.insert(Col.begin(), 0.0);
      });
}
BENCHMARK(BM_PlainInsertRow)->UseManualTime()->Unit(benchmark::kMicrosecond);

// InsertRow(r + 1) on a table of r rows for r = 1..n (ByRows), or
// InsertColumn(c + 1) alike.
template <bool ByRows, bool Handler>
void BM_GrowByInsert(benchmark::State& State) {
  int64_t Events = 0;
  bench::GrowOneAtATime(
      State,
      [&Events] {
        auto T = std::make_unique<TDataTable>(nullptr);
        T->Resize(ByRows ? 5 : 1, ByRows ? 1 : 5);
        if (Handler) T->OnResize = [&Events](TObject*, int32_t, int32_t, int32_t, int32_t) { ++Events; };
        return T;
      },
      [](TDataTable& T, int32_t I) { ByRows ? T.InsertRow(I + 1) : T.InsertColumn(I + 1); });
  benchmark::DoNotOptimize(Events);
}
BENCHMARK_TEMPLATE(BM_GrowByInsert, true, false)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GrowByInsert, true, true)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GrowByInsert, false, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GrowByInsert, false, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
