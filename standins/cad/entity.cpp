/*
 * Builds the shared properties of other-kind entities, and answers for an entity its EntityType
 * number, DXF type name and object class name, its polyline segment count and its z range. The
 * five built-in kinds answer fixed values. Other reads them from its OtherEntityProps, and an
 * Other entity without props answers 0 or an empty name.
 */
#include "standins/cad/entity.h"

#include <algorithm>

namespace gw::cad {

boost::intrusive_ptr<const OtherEntityProps> makeOtherEntityProps(std::string dxfName,
                                                                  std::string objectName,
                                                                  std::int32_t entityType) {
  // Filled while still mutable, then returned as a pointer to const so that no holder can change
  // the shared props.
  boost::intrusive_ptr<OtherEntityProps> props(new OtherEntityProps);
  props->dxfName = std::move(dxfName);
  props->objectName = std::move(objectName);
  props->entityType = entityType;
  return props;
}

std::size_t Entity::segmentCount() const {
  if (vertices.size() < 2) return 0;
  // Example: four vertices give three segments when open and four when closed; one vertex or none
  // give 0.
  return closed ? vertices.size() : vertices.size() - 1;
}

std::int32_t entityTypeOf(const Entity& e) {
  switch (e.kind) {
    case EntityKind::Polyline:
      return kEntityTypePolyline;
    case EntityKind::LightweightPolyline:
      return kEntityTypeLightweightPolyline;
    case EntityKind::Line:
      return kEntityTypeLine;
    case EntityKind::Text:
      return kEntityTypeText;
    case EntityKind::MText:
      return kEntityTypeMText;
    case EntityKind::Other:
      return e.other ? e.other->entityType : 0;
  }
  return 0;
}

std::string_view dxfNameOf(const Entity& e) {
  switch (e.kind) {
    case EntityKind::Polyline:
      return "POLYLINE";
    case EntityKind::LightweightPolyline:
      return "LWPOLYLINE";
    case EntityKind::Line:
      return "LINE";
    case EntityKind::Text:
      return "TEXT";
    case EntityKind::MText:
      return "MTEXT";
    case EntityKind::Other:
      // The view points into the props' own string, so it is valid only as long as those props
      // live.
      return e.other ? std::string_view(e.other->dxfName) : std::string_view();
  }
  return {};
}

// The class names are the subclass markers the drawing file format uses for these entities.
std::string_view objectNameOf(const Entity& e) {
  switch (e.kind) {
    case EntityKind::Polyline:
      return "AcDb2dPolyline";
    case EntityKind::LightweightPolyline:
      return "AcDbPolyline";
    case EntityKind::Line:
      return "AcDbLine";
    case EntityKind::Text:
      return "AcDbText";
    case EntityKind::MText:
      return "AcDbMText";
    case EntityKind::Other:
      return e.other ? std::string_view(e.other->objectName) : std::string_view();
  }
  return {};
}

std::pair<double, double> zRangeOf(const Entity& e) {
  // Text kinds and entities with no vertices answer the insertion point's z for both ends.
  if (e.isText() || e.vertices.empty()) return {e.text.insertion.z, e.text.insertion.z};
  auto [low, high] =
      std::minmax_element(e.vertices.begin(), e.vertices.end(),
                          [](const Vertex& a, const Vertex& b) { return a.at.z < b.at.z; });
  return {low->at.z, high->at.z};
}

}  // namespace gw::cad
