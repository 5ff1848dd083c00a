// The drawing's entities as the CAD program keeps them: kind, handle, layer, colour, the
// geometry of polylines and lines, the properties of TEXT and MTEXT, and the group-code tags
// an entity was read with, so that a file reader and writer can keep what is not interpreted.
#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <boost/smart_ptr/intrusive_ref_counter.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "standins/cad/geometry.h"

namespace gw::cad {

enum class EntityKind { Polyline, LightweightPolyline, Line, Text, MText, Other };

// The numbers the EntityType member answers.
inline constexpr std::int32_t kEntityTypeLine = 19;
inline constexpr std::int32_t kEntityTypeMText = 21;
inline constexpr std::int32_t kEntityTypePolyline = 23;
inline constexpr std::int32_t kEntityTypeLightweightPolyline = 24;
inline constexpr std::int32_t kEntityTypeText = 32;

// Colour numbers with a meaning of their own.
inline constexpr std::int16_t kColorByBlock = 0;
inline constexpr std::int16_t kColorByLayer = 256;

// A polyline vertex; the widths are those of the segment that starts at it.
struct Vertex {
  Point3 at;
  double startWidth = 0.0;
  double endWidth = 0.0;
  bool operator==(const Vertex&) const = default;
};

// TEXT and MTEXT. `contents` is the text string as stored (MTEXT with its inline codes).
struct TextProps {
  std::u16string contents;
  Point3 insertion;
  double height = 2.5;
  double widthFactor = 1.0;  // TEXT only
  double rotation = 0.0;     // radians, about the insertion point
  // TEXT only: the second point of an aligned or fitted text, which runs along its baseline
  // from the insertion point to this point (its own rotation is then that of the two points).
  std::optional<Point3> spanEnd;
  double referenceWidth = 0.0;  // MTEXT only: wrap width, 0 = no wrapping
  int attachment = 1;           // MTEXT only: 1..9, top-left to bottom-right
  double lineSpacing = 1.0;     // MTEXT only: line-spacing factor
};

// An entity of another kind as a loader brings it in: the type name that selection filters
// match (group code 0), the object class name (ObjectName) and the EntityType number. Its tags
// stay in the drawing's file, which writes them back. Counted where it lives, so that a pointer
// to it takes one word.
struct OtherEntityProps : boost::intrusive_ref_counter<OtherEntityProps> {
  std::string dxfName;
  std::string objectName;
  std::int32_t entityType = 0;
};

boost::intrusive_ptr<const OtherEntityProps> makeOtherEntityProps(std::string dxfName,
                                                                  std::string objectName,
                                                                  std::int32_t entityType);

// The small members come last, side by side, so that no padding is spent between the large
// ones: a drawing holds millions of entities.
struct Entity {
  std::string handle;  // upper-case hexadecimal
  std::u16string layer = u"0";

  std::vector<Vertex> vertices;  // polylines and lines (a line has two)

  TextProps text;  // TEXT and MTEXT

  // Entities of other kinds; nothing changes these after loading, so copies of an entity
  // share them, and the many entities of the kinds above spend one pointer on them.
  boost::intrusive_ptr<const OtherEntityProps> other;

  EntityKind kind = EntityKind::Other;
  std::int16_t color = kColorByLayer;
  bool closed = false;  // polylines: a segment joins the last vertex to the first

  bool isPolyline() const {
    return kind == EntityKind::Polyline || kind == EntityKind::LightweightPolyline;
  }
  bool isText() const { return kind == EntityKind::Text || kind == EntityKind::MText; }
  // Polylines: segment i runs from vertex i to vertex i+1 (to vertex 0 for the closing one).
  std::size_t segmentCount() const;
};

// The EntityType number, the type name that selection filters match (group code 0), and the
// object class name (ObjectName) of an entity.
std::int32_t entityTypeOf(const Entity& e);
std::string_view dxfNameOf(const Entity& e);
std::string_view objectNameOf(const Entity& e);

// The lowest and highest z of an entity's vertices or insertion point.
std::pair<double, double> zRangeOf(const Entity& e);

}  // namespace gw::cad
