/*
 * Constant tables of the rows each new entity record is written from, kept per entity type and
 * file generation: the group codes in file order, each with the slot its value comes from or a
 * fixed text. layoutOf scans kLayouts for the type and generation asked for and returns their
 * rows, or an empty span for a pair that is not listed. The R13-on tables are their R12 twins plus
 * the 330 owner row and the 100 subclass markers.
 */
#include "standins/cad/dxf/entity_layouts.h"

namespace gw::cad::dxf {

namespace {

using S = Slot;

// Integer constants are stored already padded to the width integerWidthOf gives their code: 66 is
// an Int16 code, so its 1 takes six characters. The polyline's own point is fixed at 0,0,0, and
// its vertices carry the coordinates.
constexpr LayoutRow kPolylineR12[] = {
    {5, S::Handle},         {8, S::Layer},
    {62, S::Color},         {66, S::Constant, "     1"},
    {10, S::Constant, "0"}, {20, S::Constant, "0"},
    {30, S::Constant, "0"}, {70, S::Flags},
};

// Z is fixed at 0 and the vertex flags at 0. The two widths are those of the segment that starts
// at this vertex.
constexpr LayoutRow kVertexR12[] = {
    {5, S::Handle},      {8, S::Layer},     {62, S::Color},
    {10, S::X},          {20, S::Y},        {30, S::Constant, "0"},
    {40, S::StartWidth}, {41, S::EndWidth}, {70, S::Constant, "     0"},
};

constexpr LayoutRow kSeqendR12[] = {{5, S::Handle}, {8, S::Layer}, {62, S::Color}};

constexpr LayoutRow kTextR12[] = {
    {5, S::Handle}, {8, S::Layer},   {62, S::Color},   {10, S::X},        {20, S::Y},
    {30, S::Z},     {40, S::Height}, {1, S::Contents}, {50, S::Rotation}, {41, S::WidthFactor},
    {7, S::Style},  {72, S::HAlign}, {11, S::AlignX},  {21, S::AlignY},   {31, S::AlignZ},
};

constexpr LayoutRow kLineR12[] = {
    {5, S::Handle}, {8, S::Layer}, {62, S::Color}, {10, S::X},    {20, S::Y},
    {30, S::Z},     {11, S::EndX}, {21, S::EndY},  {31, S::EndZ},
};

constexpr LayoutRow kLine[] = {
    {5, S::Handle}, {330, S::Owner}, {100, S::Constant, "AcDbEntity"},
    {8, S::Layer},  {62, S::Color},  {100, S::Constant, "AcDbLine"},
    {10, S::X},     {20, S::Y},      {30, S::Z},
    {11, S::EndX},  {21, S::EndY},   {31, S::EndZ},
};

// The vertices' own rows are not in this table; they follow the 90 count that is written here.
constexpr LayoutRow kLightweightPolyline[] = {
    {5, S::Handle}, {330, S::Owner}, {100, S::Constant, "AcDbEntity"},
    {8, S::Layer},  {62, S::Color},  {100, S::Constant, "AcDbPolyline"},
    {90, S::Count}, {70, S::Flags},  {38, S::Elevation},
};

constexpr LayoutRow kPolyline[] = {
    {5, S::Handle},
    {330, S::Owner},
    {100, S::Constant, "AcDbEntity"},
    {8, S::Layer},
    {62, S::Color},
    {100, S::Constant, "AcDb2dPolyline"},
    {66, S::Constant, "     1"},
    {10, S::Constant, "0"},
    {20, S::Constant, "0"},
    {30, S::Constant, "0"},
    {70, S::Flags},
};

constexpr LayoutRow kVertex[] = {
    {5, S::Handle},
    {330, S::Owner},
    {100, S::Constant, "AcDbEntity"},
    {8, S::Layer},
    {62, S::Color},
    {100, S::Constant, "AcDbVertex"},
    {100, S::Constant, "AcDb2dVertex"},
    {10, S::X},
    {20, S::Y},
    {30, S::Constant, "0"},
    {40, S::StartWidth},
    {41, S::EndWidth},
    {70, S::Constant, "     0"},
};

constexpr LayoutRow kSeqend[] = {
    {5, S::Handle}, {330, S::Owner}, {100, S::Constant, "AcDbEntity"},
    {8, S::Layer},  {62, S::Color},
};

// AcDbText appears twice: once before the text's values, and again as the last row, after the
// alignment point.
constexpr LayoutRow kText[] = {
    {5, S::Handle},
    {330, S::Owner},
    {100, S::Constant, "AcDbEntity"},
    {8, S::Layer},
    {62, S::Color},
    {100, S::Constant, "AcDbText"},
    {10, S::X},
    {20, S::Y},
    {30, S::Z},
    {40, S::Height},
    {1, S::Contents},
    {50, S::Rotation},
    {41, S::WidthFactor},
    {7, S::Style},
    {72, S::HAlign},
    {11, S::AlignX},
    {21, S::AlignY},
    {31, S::AlignZ},
    {100, S::Constant, "AcDbText"},
};

// The code 3 rows (Chunks) come before code 1 (Contents). The leading 250-character pieces are
// written first, then the last piece goes in 1. The 72 row is a fixed, padded 1.
constexpr LayoutRow kMText[] = {
    {5, S::Handle},
    {330, S::Owner},
    {100, S::Constant, "AcDbEntity"},
    {8, S::Layer},
    {62, S::Color},
    {100, S::Constant, "AcDbMText"},
    {10, S::X},
    {20, S::Y},
    {30, S::Z},
    {40, S::Height},
    {41, S::RefWidth},
    {71, S::Attachment},
    {72, S::Constant, "     1"},
    {3, S::Chunks},
    {1, S::Contents},
    {7, S::Style},
    {50, S::Rotation},
    {73, S::SpacingStyle},
    {44, S::LineSpacing},
};

struct LayoutEntry {
  std::string_view type;
  Generation generation;
  std::span<const LayoutRow> rows;
};

// Each type and generation pair appears exactly once, so the order of these entries does not
// change what layoutOf finds.
constexpr LayoutEntry kLayouts[] = {
    {"LINE", Generation::R12, kLineR12},
    {"LINE", Generation::R13On, kLine},
    {"LWPOLYLINE", Generation::R13On, kLightweightPolyline},
    {"POLYLINE", Generation::R12, kPolylineR12},
    {"VERTEX", Generation::R12, kVertexR12},
    {"SEQEND", Generation::R12, kSeqendR12},
    {"TEXT", Generation::R12, kTextR12},
    {"POLYLINE", Generation::R13On, kPolyline},
    {"VERTEX", Generation::R13On, kVertex},
    {"SEQEND", Generation::R13On, kSeqend},
    {"TEXT", Generation::R13On, kText},
    {"MTEXT", Generation::R13On, kMText},
};

}  // namespace

// A linear scan with an exact, case-sensitive match. A type that is not listed, or that is listed
// only for the other generation, gives an empty span; for example, ("MTEXT", R12) gives an empty
// span.
std::span<const LayoutRow> layoutOf(std::string_view type, Generation generation) {
  for (const LayoutEntry& e : kLayouts) {
    if (e.type == type && e.generation == generation) return e.rows;
  }
  return {};
}

}  // namespace gw::cad::dxf
