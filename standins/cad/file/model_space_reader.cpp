#include "standins/cad/file/model_space_reader.h"

#include "standins/cad/dxf/document_reader.h"
#include "standins/cad/dxf/packed_entity.h"
#include "standins/cad/file/entity_reader.h"

namespace gw::cad::file {

ModelSpaceEntities readModelSpace(dxf::Document& document, std::string_view source,
                                  double textHeight) {
  ModelSpaceEntities out;
  dxf::Entities* section = document.entities();
  if (section == nullptr) return out;
  (void)document.codec();
  document.reserveHandles(0);
  const ReadContext context{document, source, textHeight};
  out.entities.reserve(section->entities.size());
  out.places.reserve(section->entities.size());
  dxf::Entity unpacked;
  for (std::size_t i = 0; i < section->entities.size(); ++i) {
    dxf::Entity& stored = section->entities[i];
    // A packed entity is read from its records made for the moment and left packed.
    const dxf::Entity& e = stored.packed.empty()
                               ? stored
                               : (unpacked = dxf::parseEntity(stored.packed.view(), source));
    if (inPaperSpace(e, source)) continue;
    out.entities.push_back(readEntity(context, e));
    out.places.push_back(EntityPlace::of(i, 1));
    if (out.firstTextStyle.empty() && out.entities.back().isText()) {
      if (const dxf::Tag* style = e.main.find(7))
        out.firstTextStyle = std::string(style->trimmed());
    }
    // Packed as soon as it is read, so that the memory its tags free serves the next ones.
    dxf::packEntity(stored);
  }
  return out;
}

}  // namespace gw::cad::file
