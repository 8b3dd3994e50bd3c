// The orientation of three points and the segment test built on it
// (internal, header-only): CcwTriangle and SegmentsIntersect of ORV_math1,
// inline for the loops that test them point by point (the convex hull, the
// self-intersections of a polygon, the point-in-polygon tests).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "orvcorekit/Orv_orvbase.h"

namespace orv::detail {

// The sign of A B - C D, its factors rescaled by powers of two (A and C by
// one, B and D by another), so that the larger factor of each pair lies in
// [1, 2): no product overflows, and none underflows unless it is negligible
// beside the other. Scaling by a power of two is exact, so a figure scaled by
// one gets the sign it gets at ordinary scale.
[[gnu::noinline]] inline int32_t RescaledCrossSign(double A, double B, double C, double D) {
  const double Ma = std::max(std::fabs(A), std::fabs(C)), Mb = std::max(std::fabs(B), std::fabs(D));
  if (Ma == 0.0 || Mb == 0.0) return 0;  // both products exactly 0
  const int Ea = std::ilogb(Ma), Eb = std::ilogb(Mb);
  const double S = std::scalbn(A, -Ea) * std::scalbn(B, -Eb) - std::scalbn(C, -Ea) * std::scalbn(D, -Eb);
  return S > 0 ? 1 : S < 0 ? -1 : 0;
}

// The sign of (P2 - P1) x (P3 - P1) where the plain result is small, 0 or
// NaN: as written where the products are exact and for non-finite
// coordinates, else that of the rescaled differences, or of the differences
// of the halved coordinates where a difference overflowed.
[[gnu::noinline]] inline int32_t OrientationRescaled(const TPointDouble& P1, const TPointDouble& P2,
                                                     const TPointDouble& P3) {
  constexpr double Max = std::numeric_limits<double>::max(), Min = std::numeric_limits<double>::min();
  const double A = P2.X - P1.X, B = P3.Y - P1.Y, C = P3.X - P1.X, D = P2.Y - P1.Y;
  const double L = A * B, R = C * D, Cross = L - R;
  // Products that are normal, or exactly 0 through a zero factor (a point
  // repeated, an axis-parallel edge), are what rescaled ones would be.
  const auto Exact = [](double P, double F, double G) {
    return (std::fabs(P) >= Min && std::fabs(P) <= Max) || ((F == 0.0 || G == 0.0) && P == 0.0);
  };
  if ((Exact(L, A, B) && Exact(R, C, D)) ||
      !(std::isfinite(P1.X) && std::isfinite(P1.Y) && std::isfinite(P2.X) && std::isfinite(P2.Y) &&
        std::isfinite(P3.X) && std::isfinite(P3.Y)))
    return Cross > 0 ? 1 : Cross < 0 ? -1 : 0;
  if (std::isfinite(A) && std::isfinite(B) && std::isfinite(C) && std::isfinite(D))
    return RescaledCrossSign(A, B, C, D);
  return RescaledCrossSign(P2.X / 2 - P1.X / 2, P3.Y / 2 - P1.Y / 2, P3.X / 2 - P1.X / 2, P2.Y / 2 - P1.Y / 2);
}

// 1 counter-clockwise, -1 clockwise, 0 collinear (and for NaN): the sign of
// (P2 - P1) x (P3 - P1), at any scale of finite points.
inline int32_t Orientation(const TPointDouble& P1, const TPointDouble& P2, const TPointDouble& P3) {
  const double Cross = (P2.X - P1.X) * (P3.Y - P1.Y) - (P3.X - P1.X) * (P2.Y - P1.Y);
  // Underflow costs a product at most 2^-1075, so a result of at least
  // 2^-1020 has the sign of the exact value; so has an infinite one, which
  // products or differences that overflowed leave with their signs.
  if (Cross >= 0x1p-1020) return 1;
  if (Cross <= -0x1p-1020) return -1;
  if (P1 == P2 || P2 == P3 || P3 == P1) return 0;  // as where two edges meet
  return OrientationRescaled(P1, P2, P3);
}

// The segments P1 P2 and P3 P4 meet, touching included (and any four
// collinear points).
inline bool SegmentsMeet(const TPointDouble& P1, const TPointDouble& P2, const TPointDouble& P3,
                         const TPointDouble& P4) {
  if (Orientation(P1, P2, P3) * Orientation(P1, P2, P4) > 0) return false;
  return Orientation(P3, P4, P1) * Orientation(P3, P4, P2) <= 0;
}

}  // namespace orv::detail
