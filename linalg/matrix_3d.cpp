// TMat3D: life cycle, size, cells, fills, search, layer copies, checksum and
// the XML step.
#include <algorithm>
#include <cmath>

#include "linalg/component.h"
#include "linalg/matrix_xml.h"
#include "orvcalckit/ORV_math1.h"
#include "orvcalckit/ORV_matrix.h"
#include "orvcorekit/Orv_system.h"
#include "orvcorekit/Orv_univconst.h"

namespace orv {

using detail::Ix;

namespace {
// The problem both layer copies report when Layer lies outside 1..NumZ.
constexpr std::string_view LayerBeyondRange = "specified layer beyond data range";
}

// Storage starts as one cell holding 0.0; a failed allocation is raised as EORVMatrixError with
// the heap message, and nothing else is built.
TMat3D::TMat3D(TComponent* AOwner) : TComponent(AOwner) {
  detail::GuardAlloc<EORVMatrixError>(*this, detail::NoHeap, [&] { FCells.assign(1, 0.0); });
}

TMat3D::~TMat3D() = default;

std::string TMat3D::ClassName() const { return "TMat3D"; }

// Resize can fire Changed, and an OnChange handler may resize again, so the cells are copied in
// one block only when all three extents match the source afterwards. Cloning itself makes Resize a
// no-op and skips the copy. Changed fires once at the end.
void TMat3D::Clone(const TMat3D* MatSource) {
  if (MatSource == nullptr) return;
  Resize(MatSource->FNumX, MatSource->FNumY, MatSource->FNumZ);
  if (FNumX == MatSource->FNumX && FNumY == MatSource->FNumY && FNumZ == MatSource->FNumZ) {
    if (MatSource != this) std::copy(MatSource->FCells.begin(), MatSource->FCells.end(), FCells.begin());
  } else {
    // Resize's handler changed a size: copy what both arrays hold.
    for (int32_t X = 1; X <= MatSource->FNumX; ++X)
      for (int32_t Y = 1; Y <= MatSource->FNumY; ++Y)
        for (int32_t Z = 1; Z <= MatSource->FNumZ; ++Z) SetVal(X, Y, Z, MatSource->GetVal(X, Y, Z));
  }
  Changed();
}

// Resize ignores a non-positive extent, so each setter lifts its value to at least 1 to keep a
// request of 0 from being silently dropped.
void TMat3D::SetNCols(int32_t Nc) { Resize(std::max(Nc, 1), FNumY, FNumZ); }

void TMat3D::SetNRows(int32_t Nr) { Resize(FNumX, std::max(Nr, 1), FNumZ); }

void TMat3D::SetNLayers(int32_t Nl) { Resize(FNumX, FNumY, std::max(Nl, 1)); }

// Always returns true. A non-positive extent or an unchanged shape leaves everything as it is,
// with no Changed. Columns are the slowest axis and layers the fastest, so a change of NumX alone
// keeps every cell in place. Example: 2x3x4 to 3x3x4 grows the array from 24 to 36 cells with
// capacity 48, since twice 24 exceeds 36. During an XML read (FirstCell set) it takes exactly 36.
bool TMat3D::Resize(int32_t Nc, int32_t Nr, int32_t Nl) {
  if (Nc <= 0 || Nr <= 0 || Nl <= 0 || (Nc == FNumX && Nr == FNumY && Nl == FNumZ)) return true;
  detail::GuardAlloc<EORVMatrixError>(*this, detail::NoHeap, [&] {
    detail::ResizeDense(FCells, std::array{FNumX, FNumY, FNumZ}, std::array{Nc, Nr, Nl},
                        FirstCell ? detail::TGrowth::Exact : detail::TGrowth::Amortised);
  });
  // The extents are set only after ResizeDense succeeded, so an allocation failure leaves both the
  // shape and the cells unchanged.
  FNumX = Nc;
  FNumY = Nr;
  FNumZ = Nl;
  Changed();
  return true;
}

// Zeros every cell even when Resize changed nothing.
bool TMat3D::ResizeAndClear(int32_t Nc, int32_t Nr, int32_t Nl) {
  const bool Result = Resize(Nc, Nr, Nl);
  Fill(0.0);
  return Result;
}

// Bounds (0, 0) select the whole axis. Other bounds are clamped into 1..NumX and swapped when
// reversed.
void TMat3D::MakeValidColRange(int32_t& LowCol, int32_t& HighCol) const {
  detail::MakeValidRange(LowCol, HighCol, FNumX);
}

void TMat3D::MakeValidRowRange(int32_t& LowRow, int32_t& HighRow) const {
  detail::MakeValidRange(LowRow, HighRow, FNumY);
}

void TMat3D::MakeValidLayerRange(int32_t& LowLayer, int32_t& HighLayer) const {
  detail::MakeValidRange(LowLayer, HighLayer, FNumZ);
}

void TMat3D::Fill(double Value) {
  // A new storage of zeros holds +0.0, also where -0.0 was asked for.
  std::fill(FCells.begin(), FCells.end(), Value == 0.0 ? 0.0 : Value);
}

// Sets only the cells (I, I, I) up to the smallest extent. A 3x5x2 array gets (1,1,1) and (2,2,2);
// every other cell keeps its value.
void TMat3D::FillDiag(double Value) {
  const int32_t N = std::min({FNumX, FNumY, FNumZ});
  for (int32_t I = 1; I <= N; ++I) FCells[Offset(I, I, I)] = Value;
  Changed();
}

// Reversed bounds just reverse the mapping; no check is made.
void TMat3D::FillRandomUniform(double RangeLow, double RangeHigh) {
  for (double& Cell : FCells) Cell = RangeLow + Random() * (RangeHigh - RangeLow);
  Changed();
}

void TMat3D::FillRandomGauss(double Mean, double StdDev) {
  for (double& Cell : FCells) Cell = GRandom() * StdDev + Mean;
  Changed();
}

// All three outputs stay 0 when no cell qualifies. The layer range is validated here because the
// layer index is derived from LowLayer.
void TMat3D::Find(int32_t LowCol, int32_t HighCol, int32_t LowRow, int32_t HighRow, int32_t LowLayer,
                  int32_t HighLayer, double Value, int32_t& ColIx, int32_t& RowIx, int32_t& LayerIx) const {
  ColIx = RowIx = LayerIx = 0;
  MakeValidLayerRange(LowLayer, HighLayer);
  // A cell whose distance is NaN never compares below Nearest, so it never becomes the result. The
  // strict < keeps the first of equally near cells in visit order.
  double Nearest = uc_MaxDouble;
  VisitBlock(LowCol, HighCol, LowRow, HighRow, LowLayer, HighLayer,
             [&](int32_t C, int32_t R, std::span<const double> Run) {
               for (std::size_t K = 0; K < Run.size(); ++K)
                 if (const double D = std::fabs(Run[K] - Value); D < Nearest) {
                   Nearest = D;
                   ColIx = C;
                   RowIx = R;
                   // Each run holds layers LowLayer..HighLayer of column C, row R, so its element
                   // K lies in layer LowLayer + K.
                   LayerIx = LowLayer + static_cast<int32_t>(K);
                 }
             });
}

// The column and row bounds are clamped, but a bad Layer raises an error. DestMat becomes NC x NR,
// and its cell (1,1) takes (LowCol, LowRow, Layer). Example: columns 2..4 and row 3 give a 3x1
// matrix.
void TMat3D::CopyLayerToMatrix(TMatrix* DestMat, int32_t LowCol, int32_t HighCol, int32_t LowRow, int32_t HighRow,
                               int32_t Layer) const {
  if (DestMat == nullptr) return;
  MakeValidColRange(LowCol, HighCol);
  MakeValidRowRange(LowRow, HighRow);
  if (!detail::InAxis(Layer, FNumZ)) detail::RaiseComponentError<EORVMatrixError>(*this, LayerBeyondRange);
  const int32_t NC = HighCol - LowCol + 1, NR = HighRow - LowRow + 1;
  DestMat->Resize(NC, NR);
  // With no handler and the size as asked, cells go straight into Mat, which is 0-based
  // [column][row].
  if (!DestMat->OnChange && DestMat->NrOfColumns() == NC && DestMat->NrOfRows() == NR) {
    for (int32_t C = 0; C < NC; ++C)
      for (int32_t R = 0; R < NR; ++R) DestMat->Mat[Ix(C)][Ix(R)] = FCells[Offset(LowCol + C, LowRow + R, Layer)];
    return;
  }
  // A handler may watch every write and change either size: cell by cell, checked.
  for (int32_t C = LowCol; C <= HighCol; ++C)
    for (int32_t R = LowRow; R <= HighRow; ++R)
      DestMat->SetVal(C - LowCol + 1, R - LowRow + 1, GetVal(C, R, Layer));
}

// Source cell (C, R) goes to layer cell (C + DC, R + DR). Example: source columns 1..10, LayLowCol
// 5, NumX 8 gives DC 4, C1 = 1 and C2 = 4, so source columns 1..4 fill layer columns 5..8. The
// 64-bit arithmetic keeps extreme bounds from overflowing.
void TMat3D::CopyMatrixToLayer(const TMatrix* SrcMat, int32_t SrcLowCol, int32_t SrcHighCol, int32_t SrcLowRow,
                               int32_t SrcHighRow, int32_t Layer, int32_t LayLowCol, int32_t LayLowRow) {
  if (SrcMat == nullptr) return;
  if (!detail::InAxis(Layer, FNumZ)) detail::RaiseComponentError<EORVMatrixError>(*this, LayerBeyondRange);
  // Only the source cells whose targets lie in the layer: the others would be
  // dropped, and bounds far outside must not cost a visit each.
  const int64_t DC = int64_t{LayLowCol} - SrcLowCol, DR = int64_t{LayLowRow} - SrcLowRow;
  const int64_t C1 = std::max<int64_t>(SrcLowCol, 1 - DC), C2 = std::min<int64_t>(SrcHighCol, FNumX - DC);
  const int64_t R1 = std::max<int64_t>(SrcLowRow, 1 - DR), R2 = std::min<int64_t>(SrcHighRow, FNumY - DR);
  for (int64_t C = C1; C <= C2; ++C)
    for (int64_t R = R1; R <= R2; ++R)
      FCells[Offset(static_cast<int32_t>(C + DC), static_cast<int32_t>(R + DR), Layer)] =
          SrcMat->GetVal(static_cast<int32_t>(C), static_cast<int32_t>(R));
}

// Register j takes byte j of every cell, in storage order. The text has 64 hex digits and depends
// only on the cells, not on the extents.
std::string TMat3D::CRCofData() const {
  detail::TLaneCRC<8> Crc;
  for (double Cell : FCells) Crc.AddValue(Cell);
  return Crc.Text();
}

// XmlStep reads the shape and index tags. Shape tags go through Resize, which sizes exactly while
// FirstCell is set. Each cell's text is parsed as a real and stored with SetVal.
int32_t TMat3D::ProcessXmlTag(TMatXmlTag Tag, std::string_view Attributes, std::string_view Content) {
  static constexpr detail::TXmlAxes<3> Axes{{xmlMatNumCols, xmlMatNumRows, xmlMatNumLayers}, {"ix", "iy", "iz"}, 1};
  return detail::XmlStep(
      Axes, FXmlAnnounced, FirstCell, XmlCellLimit, {FNumX, FNumY, FNumZ}, Tag, Attributes, Content,
      [this](const std::array<int32_t, 3>& N) { Resize(N[0], N[1], N[2]); },
      [this](const std::array<int32_t, 3>& I, std::string_view Text) {
        SetVal(I[0], I[1], I[2], detail::XmlRealValue(Text));
      });
}

// Forwards progress to OnPercentDone, with this as sender, when a handler is set.
void TMat3D::PercDone(TObject*, int32_t Percent) { detail::Fire(OnPercentDone, this, Percent); }

}  // namespace orv
