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

#include "standins/cad/application.h"
#include "standins/cad/document_storage.h"
#include "standins/cad/drawing_observer.h"
#include "standins/cad/file/drawing_file.h"

namespace gw::cadview {

inline constexpr std::string_view kNoFileYetMessage =
    "The drawing has not been saved yet: SaveAs gives it a file";

class OpenDrawing final : public cad::DocumentStorage,
                          public cad::DrawingObserver,
                          public std::enable_shared_from_this<OpenDrawing> {
 public:
  // What every drawing of one program run shares.
  struct Setup {
    std::shared_ptr<cad::PickSource> picks;  // the program's picks; the scripted queue if none
    std::optional<std::string> version;      // Application.Version; the stand-in's own if none
  };

  // A new drawing from the template, named as the CAD program names new drawings.
  static std::shared_ptr<OpenDrawing> create(const Setup& setup);
  // The drawing of a DXF file. A damaged or foreign file raises DxfError naming it.
  static std::shared_ptr<OpenDrawing> open(const std::filesystem::path& path, const Setup& setup);
  ~OpenDrawing() override;
  OpenDrawing(const OpenDrawing&) = delete;
  OpenDrawing& operator=(const OpenDrawing&) = delete;

  const std::shared_ptr<cad::Application>& application() const { return app_; }
  const cad::file::DrawingFile& file() const { return file_; }
  // The file it was opened from or last saved to; nothing for a new drawing.
  const std::optional<std::filesystem::path>& path() const { return path_; }
  const std::u16string& name() const { return app_->documentName(); }
  bool modified() const { return modified_; }

  // Writes the drawing to `path` (through a temporary file beside it), which becomes its
  // file; the drawing is unmodified afterwards. Raises std::runtime_error naming the file.
  void saveTo(const std::filesystem::path& path);

  // Document.Save: to its own file; AutomationError (kNoFileYetMessage) when it has none.
  void save() override;
  // Document.SaveAs(path).
  void saveAs(const std::u16string& path) override;

  // Whom to pass the drawing's news on to; nullptr for nobody.
  void setObserver(cad::DrawingObserver* observer) { observer_ = observer; }
  // Told after every save, from the menu or through automation.
  void setSavedNotice(std::function<void()> notice) { savedNotice_ = std::move(notice); }

  void entityChanged(cad::EntityId id) override;
  void selectionsChanged() override;
  void redrawRequested() override;

 private:
  OpenDrawing(std::shared_ptr<cad::Application> app, cad::file::DrawingFile file,
              std::optional<std::filesystem::path> path);
  static std::shared_ptr<cad::Application> applicationFor(const Setup& setup);
  static std::shared_ptr<OpenDrawing> bind(std::shared_ptr<OpenDrawing> drawing);

  std::shared_ptr<cad::Application> app_;
  cad::file::DrawingFile file_;
  std::optional<std::filesystem::path> path_;
  bool modified_ = false;
  cad::DrawingObserver* observer_ = nullptr;
  std::function<void()> savedNotice_;
};

}  // namespace gw::cadview
