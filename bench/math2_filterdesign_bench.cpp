// ChebychevFilter (4 poles, zero phase) over 10^6 points beside a plain
// forward-backward loop on std::vector<double> with the same recursion and
// zero padding; CalcChebFilterCoeffs, whose time goes mostly into running
// the recursion to test its accuracy, on designs from the usual to the
// slowest to settle, and one it refuses.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/signal_data.h"
#include "orvcalckit/ORV_math2.h"

namespace {

constexpr int32_t N = 1000000;
constexpr int32_t NPoles = 4, G = NPoles + 1;

struct TSetup {
  orv::TVector Src, Dst;
  orv::TMatrix Coeffs;
  double A0 = 0;
  std::vector<double> X;
  TSetup() : X(orv::bench::UniformSignal(N, 5)) {
    Src.Resize(N);
    Src.CopyFromArray(X, 1);
    Dst.Resize(N);
    orv::CalcChebFilterCoeffs(NPoles, false, 0.1, 0.5, A0, &Coeffs);
  }
};
TSetup& Setup() {
  static TSetup* S = new TSetup;
  return *S;
}

void BM_ChebychevFilter(benchmark::State& S) {
  TSetup& T = Setup();
  for (auto _ : S) {
    orv::ChebychevFilter(&T.Src, 1, N, &T.Dst, T.A0, &T.Coeffs);
    benchmark::ClobberMemory();
  }
}

void BM_ChebychevFilterPlainLoop(benchmark::State& S) {
  TSetup& T = Setup();
  double A[NPoles + 1], B[NPoles + 1];
  for (int32_t R = 1; R <= NPoles; ++R) {
    A[R] = T.Coeffs.GetVal(1, R);
    B[R] = T.Coeffs.GetVal(2, R);
  }
  const int32_t Len = N + 2 * G;
  for (auto _ : S) {
    // x(j - g) at U[NPoles + j - 1]; y and z with NPoles zeros on each side.
    std::vector<double> U(Len + NPoles), Y(Len + 2 * NPoles), Z(Len + NPoles);
    std::copy(T.X.begin(), T.X.end(), U.begin() + NPoles + G);
    for (int32_t J = 0; J < Len; ++J) {
      double Sum = T.A0 * U[NPoles + J];
      for (int32_t R = 1; R <= NPoles; ++R) Sum += A[R] * U[NPoles + J - R] + B[R] * Y[NPoles + J - R];
      Y[NPoles + J] = Sum;
    }
    for (int32_t J = Len - 1; J >= 0; --J) {
      double Sum = T.A0 * Y[NPoles + J];
      for (int32_t R = 1; R <= NPoles; ++R) Sum += A[R] * Y[NPoles + J + R] + B[R] * Z[J + R];
      Z[J] = Sum;
    }
    benchmark::DoNotOptimize(Z.data());
  }
}

struct TDesign {
  int32_t NPoles;
  bool HighPass;
  double CutOff, Ripple;
};
constexpr TDesign Designs[] = {
    {4, false, 0.1, 0.5}, {8, true, 0.3, 5}, {20, false, 0.2, 0}, {20, true, 0.3, 29},
    {2, false, 1e-5, 0},  // poles 4.4e-5 from the unit circle: runs of about 2^20 steps
    {10, false, 0.01, 0},  // refused as inaccurate
};

void BM_CalcChebFilterCoeffs(benchmark::State& S) {
  const TDesign& D = Designs[S.range(0)];
  S.SetLabel(std::to_string(D.NPoles) + (D.HighPass ? " HP " : " LP ") + std::to_string(D.CutOff) + " " +
             std::to_string(D.Ripple));
  orv::TMatrix Coeffs;
  double A0 = 0;
  for (auto _ : S) {
    try {
      orv::CalcChebFilterCoeffs(D.NPoles, D.HighPass, D.CutOff, D.Ripple, A0, &Coeffs);
    } catch (const orv::EORVMath2Error&) {
    }
    benchmark::DoNotOptimize(A0);
  }
}

BENCHMARK(BM_ChebychevFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChebychevFilterPlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcChebFilterCoeffs)->DenseRange(0, std::size(Designs) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
