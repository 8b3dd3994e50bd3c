// TDataTable element reads and writes (1000 x 1000, no handlers) beside the
// same loops on a bare TMatrix: the table adds a check of its own size and,
// on reads, the lookup of the column's scale. And a table grown one row (5
// columns) or one column (5 rows) at a time through SetNrOfRows and
// SetNrOfColumns.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/support/growth.h"
#include "bench/support/matrix_data.h"
#include "orvcalckit/ORV_datatable.h"

namespace {

using namespace orv;

constexpr int32_t Side = 1000;

TMatrix& Cells(TMatrix& M) { return M; }
TMatrix& Cells(TDataTable& T) { return *T.NumericData; }

template <class C>
void BM_ElemRead(benchmark::State& St) {
  C M(nullptr);
  M.Resize(Side, Side);
  bench::FillRandom(Cells(M));
  for (auto _ : St) benchmark::DoNotOptimize(bench::SumByElem(M, Side));
  St.SetItemsProcessed(St.iterations() * Side * Side);
}

template <class C>
void BM_ElemWrite(benchmark::State& St) {
  C M(nullptr);
  M.Resize(Side, Side);
  for (auto _ : St) {
    bench::WriteByElem(M, Side);
    benchmark::ClobberMemory();
  }
  St.SetItemsProcessed(St.iterations() * Side * Side);
}

// SetNrOfRows(r) for r = 1..n on 5 columns (ByRows), or SetNrOfColumns(c)
// for c = 1..n on 5 rows (a column carries 150 identifier slots, so fewer).
template <bool ByRows>
void BM_Grow(benchmark::State& St) {
  bench::GrowOneAtATime(
      St,
      [] {
        auto T = std::make_unique<TDataTable>(nullptr);
        T->Resize(ByRows ? 5 : 1, ByRows ? 1 : 5);
        return T;
      },
      [](TDataTable& T, int32_t I) { ByRows ? T.SetNrOfRows(I) : T.SetNrOfColumns(I); });
}

BENCHMARK_TEMPLATE(BM_ElemRead, TDataTable);
BENCHMARK_TEMPLATE(BM_ElemRead, TMatrix);
BENCHMARK_TEMPLATE(BM_ElemWrite, TDataTable);
BENCHMARK_TEMPLATE(BM_ElemWrite, TMatrix);
BENCHMARK_TEMPLATE(BM_Grow, true)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Grow, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
