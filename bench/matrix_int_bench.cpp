// TIntMatrix's sparse storage on a 4000 x 4000 matrix with 160,000 cells at
// random positions: random reads, insertion in random order and the
// conversions between the storages, each beside a plain sorted vector and
// Eigen's SparseMatrix<int> on the same cells; the sparse Transpose of
// 10^6 and 10^7 cells in 1 and 2 rows and in 2 columns; and a matrix of 3
// columns grown one row at a time: dense, and sparse with a cell in each new row.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "bench/support/growth.h"
#include "orvcalckit/ORV_matrix.h"

#ifdef ORV_HAVE_EIGEN
#include <Eigen/Dense>
#include <Eigen/Sparse>
#endif

namespace {

using namespace orv;

// 160,000 stored cells of 16,000,000 is 1%, so a random read of Data().Reads finds a stored cell
// about once in a hundred.
constexpr int32_t Side = 4000;
constexpr int32_t NCells = 160000;
constexpr int32_t NReads = 1000000;

struct TData {
  std::vector<TSpMatElemInt> Cells;               // unique positions, random order, values != 0
  std::vector<std::pair<int32_t, int32_t>> Reads;  // random positions, (column, row)
};

// Built once, on first use, and shared by every benchmark, so each storage is measured on the same
// cells and reads.
const TData& Data() {
  static const TData D = [] {
    TData R;
    // A fixed seed gives the same cells and reads on every run.
    std::mt19937_64 G(14);
    std::uniform_int_distribution<int32_t> Pos(1, Side), Val(1, 1000);
    std::set<std::pair<int32_t, int32_t>> Seen;
    // A position already in Seen is drawn again without a value, so the loop ends with exactly
    // NCells distinct positions.
    while (std::ssize(R.Cells) < NCells) {
      const int32_t C = Pos(G), Rw = Pos(G);
      if (Seen.emplace(C, Rw).second) R.Cells.push_back({C, Rw, Val(G)});
    }
    // Reads come from the same generator after the cells, independently of them.
    for (int32_t I = 0; I < NReads; ++I) R.Reads.emplace_back(Pos(G), Pos(G));
    return R;
  }();
  return D;
}

// Orders by column, then row, ignoring the value; the sort and the lower_bound searches must use
// this same order.
bool Before(const TSpMatElemInt& A, const TSpMatElemInt& B) {
  return A.colidx < B.colidx || (A.colidx == B.colidx && A.rowidx < B.rowidx);
}

// Cells go in in their random order, not sorted.
void MakeSparse(TIntMatrix& M) {
  for (const TSpMatElemInt& E : Data().Cells) M.SetVal(E.colidx, E.rowidx, E.value);
}

// Runs Setup untimed and Kernel timed in every iteration.
template <class SetupFn, class KernelFn>
void RunTimed(benchmark::State& St, SetupFn&& Setup, KernelFn&& Kernel) {
  // Under UseManualTime only Kernel's span counts; Setup's work falls outside T0..T1.
  for (auto _ : St) {
    Setup();
    const auto T0 = std::chrono::steady_clock::now();
    Kernel();
    const auto T1 = std::chrono::steady_clock::now();
    St.SetIterationTime(std::chrono::duration<double>(T1 - T0).count());
  }
}

// ---- random reads -------------------------------------------------------------

template <class ReadFn>
void Reads(benchmark::State& St, ReadFn&& Read) {
  for (auto _ : St) {
    int64_t S = 0;
    for (auto [C, R] : Data().Reads) S += Read(C, R);
    benchmark::DoNotOptimize(S);
  }
  St.SetItemsProcessed(St.iterations() * NReads);
}

void BM_SparseGetVal(benchmark::State& St) {
  // Constructed with 1 like every matrix here that MakeSparse fills; the reads run without any
  // conversion.
  TIntMatrix M(nullptr, 1);
  MakeSparse(M);
  Reads(St, [&M](int32_t C, int32_t R) { return M.GetVal(C, R); });
}

void BM_DenseGetVal(benchmark::State& St) {
  TIntMatrix M(nullptr, 1);
  MakeSparse(M);
  // The same cells, switched by SparseToArray before the loop, so the identical reads time the
  // other storage.
  M.SparseToArray();
  Reads(St, [&M](int32_t C, int32_t R) { return M.GetVal(C, R); });
}

void BM_PlainBinarySearch(benchmark::State& St) {
  // Copied and sorted once, outside the timing loop; a position not found reads as 0.
  std::vector<TSpMatElemInt> L = Data().Cells;
  std::sort(L.begin(), L.end(), Before);
  Reads(St, [&L](int32_t C, int32_t R) {
    const TSpMatElemInt Key{C, R, 0};
    const auto It = std::lower_bound(L.begin(), L.end(), Key, Before);
    return It != L.end() && It->colidx == C && It->rowidx == R ? It->value : 0;
  });
}

// ---- insertion in random order -------------------------------------------------

void BM_SparseSetVal(benchmark::State& St) {
  // Each iteration builds a new matrix, so its construction, 160,000 insertions and destruction
  // are all timed.
  for (auto _ : St) {
    TIntMatrix M(nullptr, 1);
    MakeSparse(M);
    benchmark::DoNotOptimize(M.SpMat.data());
  }
  St.SetItemsProcessed(St.iterations() * NCells);
}

void BM_PlainSortedInsert(benchmark::State& St) {
  for (auto _ : St) {
    std::vector<TSpMatElemInt> L;
    for (const TSpMatElemInt& E : Data().Cells) {
      // The i-th insert shifts on average about i/2 elements, about 6.4e9 moves in all for 160,000
      // cells; the update branch never runs, since the cells are distinct.
      const auto It = std::lower_bound(L.begin(), L.end(), E, Before);
      if (It != L.end() && It->colidx == E.colidx && It->rowidx == E.rowidx)
        It->value = E.value;
      else
        L.insert(It, E);
    }
    benchmark::DoNotOptimize(L.data());
  }
  St.SetItemsProcessed(St.iterations() * NCells);
}

// ---- switching storages -----------------------------------------------------------

void BM_ArrayToSparse(benchmark::State& St) {
  TIntMatrix Src(nullptr, 1);
  MakeSparse(Src);
  Src.SparseToArray();
  TIntMatrix M(nullptr);
  // Setup first undoes the previous kernel's conversion with SparseToArray, then copies Src in, so
  // each timed ArrayToSparse starts from the same contents.
  RunTimed(St, [&] { M.SparseToArray(); M.Clone(&Src); }, [&] { M.ArrayToSparse(1); });
}

void BM_SparseToArray(benchmark::State& St) {
  TIntMatrix Src(nullptr, 1);
  MakeSparse(Src);
  TIntMatrix M(nullptr, 1);
  // The mirror image: ArrayToSparse(1) and Clone before each timed SparseToArray.
  RunTimed(St, [&] { M.ArrayToSparse(1); M.Clone(&Src); }, [&] { M.SparseToArray(); });
}

// ---- sparse transposition ------------------------------------------------------------

// Every cell of Rows rows (or, Rows < 0, -Rows columns) and Cells / |Rows|
// lines stored, values 1, 2, ...
void TransposeLines(benchmark::State& St, int32_t Rows) {
  const auto Cells = static_cast<int32_t>(St.range(0));
  // For Rows = 2 and 10^6 cells, Lines = 2 and Long = 500000: columns 1..500000 of rows 1..2; for
  // Rows = -2, columns 1..2 of rows 1..500000.
  const int32_t Lines = Rows > 0 ? Rows : -Rows, Long = Cells / Lines;
  TIntMatrix Src(nullptr, 1);
  int32_t V = 0;
  for (int32_t C = 1; C <= (Rows > 0 ? Long : Lines); ++C)
    for (int32_t R = 1; R <= (Rows > 0 ? Lines : Long); ++R) Src.SetVal(C, R, ++V);
  TIntMatrix M(nullptr, 1);
  // Clone restores the untransposed Src before every timed Transpose.
  RunTimed(St, [&] { M.Clone(&Src); }, [&] { M.Transpose(); });
  St.SetItemsProcessed(St.iterations() * Cells);
}
void BM_SparseTransposeOneRow(benchmark::State& St) { TransposeLines(St, 1); }
void BM_SparseTransposeTwoRows(benchmark::State& St) { TransposeLines(St, 2); }
void BM_SparseTransposeTwoColumns(benchmark::State& St) { TransposeLines(St, -2); }

#ifdef ORV_HAVE_EIGEN
Eigen::SparseMatrix<int> EigenSparse() {
  std::vector<Eigen::Triplet<int>> T;
  // Eigen takes (row, column) from 0, these cells (column, row) from 1, hence the swap and the
  // minus ones.
  for (const TSpMatElemInt& E : Data().Cells) T.emplace_back(E.rowidx - 1, E.colidx - 1, E.value);
  Eigen::SparseMatrix<int> S(Side, Side);
  S.setFromTriplets(T.begin(), T.end());
  S.makeCompressed();
  return S;
}

void BM_EigenCoeff(benchmark::State& St) {
  const Eigen::SparseMatrix<int> S = EigenSparse();
  Reads(St, [&S](int32_t C, int32_t R) { return S.coeff(R - 1, C - 1); });
}

void BM_EigenCoeffRefReserved(benchmark::State& St) {
  for (auto _ : St) {
    Eigen::SparseMatrix<int> S(Side, Side);
    // 80 slots per column, twice the average of 40 cells per column that 160,000 cells over 4000
    // columns give.
    S.reserve(Eigen::VectorXi::Constant(Side, 2 * NCells / Side));
    for (const TSpMatElemInt& E : Data().Cells) S.coeffRef(E.rowidx - 1, E.colidx - 1) = E.value;
    benchmark::DoNotOptimize(S.valuePtr());
  }
  St.SetItemsProcessed(St.iterations() * NCells);
}

void BM_EigenSparseView(benchmark::State& St) {
  // The dense copy is made once; each iteration times only sparseView.
  const Eigen::MatrixXi D = Eigen::MatrixXi(EigenSparse());
  for (auto _ : St) {
    Eigen::SparseMatrix<int> S = D.sparseView();
    benchmark::DoNotOptimize(S.valuePtr());
  }
}

void BM_EigenToDense(benchmark::State& St) {
  const Eigen::SparseMatrix<int> S = EigenSparse();
  for (auto _ : St) {
    Eigen::MatrixXi D = Eigen::MatrixXi(S);
    benchmark::DoNotOptimize(D.data());
  }
}
#endif

// Resize(3, r) for r = 1..n; a sparse matrix stores cell (3, r) after each.
template <bool Sparse>
void BM_GrowRows(benchmark::State& St) {
  bench::GrowOneAtATime(
      St, [] { return Sparse ? std::make_unique<TIntMatrix>(nullptr, 1) : std::make_unique<TIntMatrix>(nullptr); },
      [](TIntMatrix& M, int32_t R) {
        // Three columns and R rows; the cell (3, R) gets value R, which is never 0 since R starts
        // at 1.
        M.Resize(3, R);
        if (Sparse) M.SetVal(3, R, R);
      });
}

BENCHMARK(BM_SparseGetVal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBinarySearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseGetVal)->Unit(benchmark::kMillisecond);
// Iterations(3) fixes the count instead of letting the library choose it.
BENCHMARK(BM_SparseSetVal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainSortedInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArrayToSparse)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SparseToArray)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SparseTransposeOneRow)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SparseTransposeTwoRows)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SparseTransposeTwoColumns)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_TEMPLATE(BM_GrowRows, false)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_GrowRows, true)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
#ifdef ORV_HAVE_EIGEN
BENCHMARK(BM_EigenCoeff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenCoeffRefReserved)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EigenSparseView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenToDense)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
