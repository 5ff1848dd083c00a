// One drawing open in gridwell-cad: the stand-in CAD application that serves it through
// automation, its DXF file, where that file is, and whether the drawing changed since it was
// opened or saved. It is the storage behind the document's Save and SaveAs, and the
// drawing's observer, passing on what it hears to the window.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "programs/common/core/open_document.h"
#include "standins/cad/application.h"
#include "standins/cad/drawing_observer.h"
#include "standins/cad/file/drawing_file.h"

namespace gw::programs::cad {

inline constexpr std::string_view kNoFileYetMessage =
    "The drawing has not been saved yet: SaveAs gives it a file";

class OpenDrawing final : public programs::OpenDocument,
                          public gw::cad::DrawingObserver,
                          public std::enable_shared_from_this<OpenDrawing> {
 public:
  // What every drawing of one program run shares.
  struct Setup {
    std::shared_ptr<gw::cad::PickSource> picks;  // the program's picks; the scripted queue if none
    std::optional<std::string> version;          // Application.Version; the stand-in's own if none
  };

  // A new drawing from the template, named as the CAD program names new drawings.
  static std::shared_ptr<OpenDrawing> create(const Setup& setup);
  // The drawing of a DXF file. A damaged or foreign file raises DxfError naming it.
  static std::shared_ptr<OpenDrawing> open(const std::filesystem::path& path, const Setup& setup);
  ~OpenDrawing() override;
  OpenDrawing(const OpenDrawing&) = delete;
  OpenDrawing& operator=(const OpenDrawing&) = delete;

  const std::shared_ptr<gw::cad::Application>& application() const { return app_; }
  const gw::cad::file::DrawingFile& file() const { return file_; }
  const std::u16string& name() const { return app_->documentName(); }
  // Saving (OpenDocument): Document.Save raises AutomationError (kNoFileYetMessage) while the
  // drawing has no file.

  // Whom to pass the drawing's news on to; nullptr for nobody.
  void setObserver(gw::cad::DrawingObserver* observer) { observer_ = observer; }

  void entityChanged(gw::cad::EntityId id) override;
  void selectionsChanged() override;
  void redrawRequested() override;

 private:
  OpenDrawing(std::shared_ptr<gw::cad::Application> app, gw::cad::file::DrawingFile file,
              std::optional<std::filesystem::path> path);
  static std::shared_ptr<gw::cad::Application> applicationFor(const Setup& setup);
  static std::shared_ptr<OpenDrawing> bind(std::shared_ptr<OpenDrawing> drawing);
  void writeFile(const std::filesystem::path& path) override;
  void takeName(const std::filesystem::path& path) override;

  std::shared_ptr<gw::cad::Application> app_;
  gw::cad::file::DrawingFile file_;
  gw::cad::DrawingObserver* observer_ = nullptr;
};

}  // namespace gw::programs::cad
