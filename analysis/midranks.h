// Mid-ranks of plain values (internal): the one ranking of CalcRanks and of
// TCurveFit::SpearmanRankCorr.
//
//   const double Ties = detail::MidRanks(Values, Ranks);   // spans of one length
//
// Ranks[i] := the rank of Values[i] in ascending order, equal values (==, so
// -0 and +0 together) sharing the mean of their ranks, NaN after every number,
// each on its own in input order. Returns the sum of t^3 - t over the runs of
// t >= 2 equal values, added in ascending order of the values. Ranks may be
// Values.
#pragma once

#include <span>

namespace orv::detail {

double MidRanks(std::span<const double> Values, std::span<double> Ranks);

}  // namespace orv::detail
