/*
 * Builds each OpenDrawing together with its own Application and DrawingFile, then wires them both
 * ways: the drawing reports its news to the OpenDrawing, and the application stores through it.
 * create and open share applicationFor and bind, and differ only in whether a file is read and a
 * path kept. An entity change marks the document modified before it is forwarded to the window's
 * observer; selection and redraw news is forwarded as it comes.
 */
#include "programs/cad/core/open_drawing.h"

#include "platform/text.h"

namespace gw::programs::cad {

OpenDrawing::OpenDrawing(std::shared_ptr<gw::cad::Application> app, gw::cad::file::DrawingFile file,
                         std::optional<std::filesystem::path> path)
    : OpenDocument(std::move(path), std::string(kNoFileYetMessage)),
      app_(std::move(app)),
      file_(std::move(file)) {}

// Clears the drawing's observer only if it still points here, so an observer set later by other
// code is left in place.
OpenDrawing::~OpenDrawing() {
  if (app_->drawing().observer() == this) app_->drawing().setObserver(nullptr);
}

std::shared_ptr<gw::cad::Application> OpenDrawing::applicationFor(const Setup& setup) {
  auto app = gw::cad::Application::create();
  if (setup.picks) app->usePickSource(setup.picks);
  if (setup.version) app->setVersion(std::string_view(*setup.version));
  return app;
}

// This must run after construction, because useStorage takes a shared_ptr to the drawing, which
// the constructor cannot yet provide.
std::shared_ptr<OpenDrawing> OpenDrawing::bind(std::shared_ptr<OpenDrawing> drawing) {
  drawing->app_->drawing().setObserver(drawing.get());
  drawing->app_->useStorage(drawing);
  return drawing;
}

std::shared_ptr<OpenDrawing> OpenDrawing::create(const Setup& setup) {
  auto app = applicationFor(setup);
  auto file = gw::cad::file::DrawingFile::create(app);
  return bind(std::shared_ptr<OpenDrawing>(new OpenDrawing(app, std::move(file), std::nullopt)));
}

std::shared_ptr<OpenDrawing> OpenDrawing::open(const std::filesystem::path& path,
                                               const Setup& setup) {
  auto app = applicationFor(setup);
  auto file = gw::cad::file::DrawingFile::open(app, path);
  return bind(std::shared_ptr<OpenDrawing>(new OpenDrawing(app, std::move(file), path)));
}

void OpenDrawing::writeFile(const std::filesystem::path& path) {
  file_.save(path);
}

// The document name becomes the file name without its folders, so "/work/plan.dxf" gives
// "plan.dxf".
void OpenDrawing::takeName(const std::filesystem::path& path) {
  app_->setDocumentName(utf8ToUtf16(path.filename().string()));
}

// The drawing is marked modified first, so the observer already sees the changed state when it is
// told.
void OpenDrawing::entityChanged(gw::cad::EntityId id) {
  markModified();
  if (observer_) observer_->entityChanged(id);
}

void OpenDrawing::selectionsChanged() {
  if (observer_) observer_->selectionsChanged();
}

void OpenDrawing::redrawRequested() {
  if (observer_) observer_->redrawRequested();
}

}  // namespace gw::programs::cad
