#include "standins/cad/file/model_space_reader.h"

#include "standins/cad/file/entity_reader.h"

namespace gw::cad::file {

ModelSpaceEntities readModelSpace(const dxf::Document& document, std::string_view source,
                                  double textHeight) {
  ModelSpaceEntities out;
  const dxf::Entities* section = document.entities();
  if (section == nullptr) return out;
  const ReadContext context{document, source, textHeight};
  out.entities.reserve(section->entities.size());
  out.places.reserve(section->entities.size());
  for (std::size_t i = 0; i < section->entities.size(); ++i) {
    const dxf::Entity& e = section->entities[i];
    if (inPaperSpace(e, source)) continue;
    out.entities.push_back(readEntity(context, e));
    out.places.push_back({i, 1});
    if (out.firstTextStyle.empty() && out.entities.back().isText()) {
      if (const dxf::Tag* style = e.main.find(7))
        out.firstTextStyle = std::string(style->trimmed());
    }
  }
  return out;
}

}  // namespace gw::cad::file
