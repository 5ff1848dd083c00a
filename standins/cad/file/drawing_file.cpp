/*
 * Opens or creates the DXF document behind an application's drawing and serves saving and reading
 * it through a DrawingBinding. open does every step that can throw (loading, reading header values
 * and model-space entities, choosing text styles) before it touches the application. Only then
 * does it set the text height, current layer, entities and name, and hand the document to a
 * binding that registers as the drawing's listener. create follows the same steps from a new
 * template document with no entities. Saving and writing pass the binding as the pending entities,
 * and the read accessors forward to it.
 */
#include "standins/cad/file/drawing_file.h"

#include <stdexcept>

#include "platform/automation_error.h"
#include "platform/text.h"
#include "standins/cad/dxf/dxf_file.h"
#include "standins/cad/dxf/new_drawing.h"
#include "standins/cad/file/drawing_binding.h"
#include "standins/cad/file/layers.h"
#include "standins/cad/file/model_space_reader.h"

namespace gw::cad::file {

namespace {

void requireFreshDrawing(Application& app) {
  const Drawing& drawing = app.drawing();
  if (drawing.size() != 0)
    throw std::logic_error("a drawing file opens into an application with an empty drawing");
  if (drawing.listener() != nullptr)
    throw std::logic_error("the application's drawing is already bound to a file");
}

// The height the file gives new text ($TEXTSIZE), when it gives one.
std::optional<double> textSizeOf(const dxf::Document& document) {
  const dxf::Tag* size = document.headerValue("$TEXTSIZE", 40);
  std::optional<double> h = size ? size->toDouble() : std::nullopt;
  if (h && *h > 0.0) return h;
  return std::nullopt;
}

// The layer the file makes current ($CLAYER), when it names one new entities can go on.
std::optional<std::u16string> currentLayerOf(const dxf::Document& document) {
  const dxf::Tag* layer = document.headerValue("$CLAYER", 8);
  if (layer == nullptr) return std::nullopt;
  // Trimmed and decoded with the document's codec, as the reader decodes entity layers.
  std::u16string name = document.codec().decode(layer->trimmed());
  try {
    checkLayerName(document, name);
  } catch (const AutomationError&) {
    return std::nullopt;  // a name the CAD program would refuse: new entities go on layer 0
  }
  return name;
}

}  // namespace

DrawingFile::DrawingFile(std::unique_ptr<DrawingBinding> binding) : binding_(std::move(binding)) {}
DrawingFile::DrawingFile(DrawingFile&&) noexcept = default;
DrawingFile& DrawingFile::operator=(DrawingFile&&) noexcept = default;
DrawingFile::~DrawingFile() = default;

DrawingFile DrawingFile::open(std::shared_ptr<Application> app, const std::filesystem::path& path) {
  requireFreshDrawing(*app);
  dxf::Document document = dxf::loadPackedDocument(path);
  const std::optional<double> textSize = textSizeOf(document);
  std::optional<std::u16string> currentLayer = currentLayerOf(document);
  // Entities without a height of their own get the file's $TEXTSIZE, or else the drawing's current
  // default.
  ModelSpaceEntities model = readModelSpace(document, path.string(),
                                            textSize.value_or(app->drawing().defaultTextHeight()));
  TextStyles styles(document, model.firstTextStyle);

  // Nothing above touched the application; from here on nothing fails.
  Drawing& drawing = app->drawing();
  if (textSize) drawing.setDefaultTextHeight(*textSize);
  if (currentLayer) drawing.setCurrentLayer(std::move(*currentLayer));
  // The entities go in before the binding listens, so they do not pass through adding; the
  // binding's constructor then checks that model.places holds one place per entity.
  drawing.addAll(std::move(model.entities));
  app->setDocumentName(utf8ToUtf16(path.filename().string()));
  return DrawingFile(std::make_unique<DrawingBinding>(std::move(app), std::move(document),
                                                      std::move(model.places), std::move(styles)));
}

DrawingFile DrawingFile::create(std::shared_ptr<Application> app) {
  requireFreshDrawing(*app);
  dxf::Document document = dxf::newDocument();
  TextStyles styles(document, {});
  if (std::optional<double> textSize = textSizeOf(document))
    app->drawing().setDefaultTextHeight(*textSize);
  if (std::optional<std::u16string> layer = currentLayerOf(document))
    app->drawing().setCurrentLayer(std::move(*layer));
  return DrawingFile(std::make_unique<DrawingBinding>(
      std::move(app), std::move(document), std::vector<EntityPlace>{}, std::move(styles)));
}

// New entities go straight into the file's bytes, made from the drawing as it is.
void DrawingFile::save(const std::filesystem::path& path) const {
  // Through writeEntity, the binding supplies the bytes for each placeholder kept for a new
  // entity.
  dxf::saveDocument(binding_->document(), path, binding_.get());
}

void DrawingFile::write(files::ReplacingFile& file) const {
  dxf::writeDocumentTo(binding_->document(), file, binding_.get());
}

const dxf::Document& DrawingFile::document() const {
  // Unlike headerAndTables, this can build the records of every new entity and copy the whole
  // document when something has changed.
  return binding_->wholeDocument();
}

const dxf::Document& DrawingFile::headerAndTables() const {
  return binding_->document();
}

Application& DrawingFile::application() const {
  return binding_->application();
}

const dxf::Entity* DrawingFile::fileEntity(EntityId id) const {
  return binding_->fileEntity(id);
}

}  // namespace gw::cad::file
