// Binomial coefficients from their factors, exact in integers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace orv::detail {

// C(a, j) (0 unless 0 <= j <= a), by C(a, i) = C(a, i - 1) (a - i + 1) / i for
// i = 1..min(j, a - j): every partial result is itself a binomial
// coefficient, so with T an integer type each division is exact. The
// partials grow, so the loop stops at the first one above Limit (or at a
// product beyond the range of T) and returns a value above Limit.
template <class T>
T Binomial(int64_t a, int64_t j, T Limit) {
  if (j < 0 || j > a) return 0;
  const int64_t J = std::min(j, a - j);
  T C = 1;
  for (int64_t i = 1; i <= J; ++i) {
    const T Factor = static_cast<T>(a - i + 1), Divisor = static_cast<T>(i);
    if constexpr (std::is_integral_v<T>) {
      T Product;
      if (__builtin_mul_overflow(C, Factor, &Product)) return Limit + 1;
      C = Product / Divisor;
    } else {
      // Near the top of the double range the product may overflow where
      // the coefficient does not (C(1028, 514)): divide first there.
      const T Product = C * Factor;
      C = std::isinf(Product) ? C / Divisor * Factor : Product / Divisor;
    }
    if (C > Limit) return C;
  }
  return C;
}

}  // namespace orv::detail
