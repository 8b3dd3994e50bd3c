// Unit ORV_matrix: what its classes share (error class, event and enumeration
// types). Included through ORV_matrix.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "orvcalckit/ORV_export.h"
#include "orvcalckit/detail/storage_stamp.h"
#include "orvcorekit/Orv_classes.h"
#include "orvcorekit/Orv_orvbase.h"

namespace orv {

// Errors of the unit's components: Component "<Name>": <problem>.
class ORV_API EORVMatrixError : public EORVError {
 public:
  using EORVError::EORVError;
};

// The host's distance between rows Row1 and Row2 (distance mode dmUser).
using TOnCalcDistanceEvent =
    std::function<void(TObject* Sender, int32_t Row1, int32_t Row2, double& Distance)>;

enum TNormType : uint8_t { ntColwise = 0, ntRowwise = 1, ntSpectral = 2, ntFrobenius = 3 };
enum TMatXmlTag : uint8_t {
  xmlMatNumCols = 0,
  xmlMatNumRows = 1,
  xmlMatNumLayers = 2,
  xmlMatNumTimeSlots = 3,
  xmlMatCell = 4,
  xmlMatBegin = 5,
  xmlMatEnd = 6,
  xmlInvalid = 7
};

// The most storage the size tags of an XML text may size a component to,
// counted in the component's cells (its XmlCellLimit; 2^27 cells: 1 GiB of
// doubles, 512 MiB of Integers). The count is the cells of the announced
// shape (at least one per axis) and, for the matrices that keep an array per
// column (TMatrix, a dense TIntMatrix), 80 bytes in their cells for every
// column beyond the first 65536: 10 for TMatrix, 20 for TIntMatrix, what a
// column's array costs beside its cells while a resize builds it (measured
// in the 64-bit build; both builds count alike). The arrays of the first
// 65536 columns (5 MiB at most) are not counted, so shapes of up to 65536
// columns are taken or refused by their cells as they always were. So no
// shape takes much more than 1 GiB, however many columns it has: 1 x 10^8,
// 8192 x 16384, 10^5 x 100 and 10^6 x 1 (columns x rows) are taken, of one
// row at most 12261189 columns (TIntMatrix: 6453735), and 134217727 x 1 is
// refused. A reader lowers the limit
// where it knows better (say, from the size of the file or the matrices it
// expects), or raises it for larger ones.
// A text that re-sizes a component already holding cells may hold the old
// storage and the new at once: Resize builds the new beside the old, so that
// a failure leaves the component as it was (two texts of 2^27 cells read
// into one matrix peak at 2 GiB).
inline constexpr int64_t DefaultXmlCellLimit = int64_t{1} << 27;

namespace detail {

// The counts announced by the size tags of an XML text, kept aside until its
// first cell tag sizes the component (see ProcessXmlTag of TMatrix).
// Count[k] is the value of the tag of axis k when Given[k].
template <std::size_t Axes>
struct TXmlAnnounced {
  std::array<int32_t, Axes> Count{};
  std::array<bool, Axes> Given{};
};

// The operations the unit's matrix classes share (internal); each befriends it.
template <class M>
struct TMatrixOps;

}  // namespace detail

}  // namespace orv
