// Unit ORV_vector: what its classes share. Included through ORV_vector.h.
#pragma once

#include <cstdint>

#include "orvcalckit/ORV_export.h"
#include "orvcalckit/detail/storage_stamp.h"
#include "orvcorekit/Orv_orvbase.h"

namespace orv {

// Errors of the unit's components: Component "<Name>": <problem>.
class ORV_API EORVVectorError : public EORVError {
 public:
  using EORVError::EORVError;
};

// The most elements a range load (LoadFromStream and LoadFromFile with
// AdjustVectorSize) may size a vector to beyond the values its input carries:
// the elements below the range's Low, or all High of them when the range is
// empty (the vector's LoadGapLimit; 2^27 elements, 1 GiB of doubles, 512 MiB
// of Integers, as the matrices' DefaultXmlCellLimit). The values the input
// carries are held to its length already (a value and a separator each in a
// text file, the value's bytes in a stream), so a few bytes cannot size a
// vector beyond the limit. A reader lowers the limit where it knows better,
// or raises it for a vector saved in part far from element 1.
inline constexpr int64_t DefaultLoadGapLimit = int64_t{1} << 27;

// The rules of TVector::Integrate.
enum TIntegMethod : uint8_t { imSimple = 0, imTrapezoidal = 1, imSimpson = 2 };

class TVector;
class TIntVector;

// The core the unit's vector classes share (internal); each befriends it.
namespace detail {
template <class V>
struct TVectorOps;
}

}  // namespace orv
