// A DXF drawing open in the stand-in CAD program: the document at tag level, bound to an
// Application's drawing so that everything done through automation lands in the document.
//
//   auto app = gw::cad::Application::create();
//   auto file = gw::cad::file::DrawingFile::open(app, "in.dxf");   // or create(app)
//   ... run a conversion against app->asVariant() ...
//   file.save("out.dxf");
//
// Opening fills the drawing with the model-space entities of the file: LINE, LWPOLYLINE,
// 2-D POLYLINE, TEXT and MTEXT as the drawing interprets them, everything else as entities
// of another kind (with their tags; POINT, CIRCLE, ARC, SOLID, TRACE and 3DFACE with an
// extent). Paper-space entities stay in the file only. New entities are written as the CAD
// program writes them, from their state when the document is saved or asked for, with the handles
// given them when they were added
// (which the drawing's entities answer as Handle), model space as owner, and $HANDSEED kept past
// them; texts take the style text_styles.h chooses; layers that entities are put on are added to
// the LAYER table. A change of an entity rewrites only the tags that changed, so that what nobody
// touched is saved byte for byte. A change the file cannot hold (a TEXT string with a line break)
// raises AutomationError and leaves drawing and document as they were.
//
// The binding lasts as long as the DrawingFile; the application's drawing must not be
// changed behind its back (entities are never removed from a drawing).
#pragma once

#include <filesystem>
#include <memory>

#include "platform/files/replacing_file.h"
#include "standins/cad/application.h"
#include "standins/cad/dxf/document.h"
#include "standins/cad/dxf/record.h"

namespace gw::cad::file {

class DrawingBinding;

class DrawingFile {
 public:
  // Opens a DXF file of R12 to R2018 into `app`, whose drawing must be empty and not bound
  // to another file (std::logic_error otherwise). A damaged or foreign file raises DxfError
  // naming it, and the application stays as it was. The drawing's name becomes the file's
  // name, its text height for new MTEXT the file's $TEXTSIZE and the layer new entities go on
  // the file's current layer ($CLAYER).
  static DrawingFile open(std::shared_ptr<Application> app, const std::filesystem::path& path);
  // A new drawing from the R2000 template, with the same conditions on `app`.
  static DrawingFile create(std::shared_ptr<Application> app);

  DrawingFile(DrawingFile&&) noexcept;
  DrawingFile& operator=(DrawingFile&&) noexcept;
  ~DrawingFile();

  // Writes to a temporary file beside `path` and renames it over `path`; on failure `path`
  // is left as it was (std::runtime_error naming the file).
  void save(const std::filesystem::path& path) const;
  // Writes the drawing into a file that the caller then commits (or discards).
  void write(files::ReplacingFile& file) const;

  // The whole document, every entity as a record (a copy, brought up to date on each call).
  const dxf::Document& document() const;
  // The document's header, tables and text codec as they stand, its entities left as they are
  // kept: what a viewer drawing entity by entity needs, at no cost per call.
  const dxf::Document& headerAndTables() const;
  Application& application() const;
  // The file's entity behind a drawing entity; nullptr for an R12 MTEXT without lines (in
  // R12 an MTEXT is TEXT lines, this is the first). That of a new entity holds until the next
  // call or change.
  const dxf::Entity* fileEntity(EntityId id) const;

 private:
  explicit DrawingFile(std::unique_ptr<DrawingBinding> binding);
  std::unique_ptr<DrawingBinding> binding_;
};

}  // namespace gw::cad::file
