// The stand-in CAD program's Application object, and the C++ side of it that tests and
// tools use: the drawing, the pick queue, the prompts asked, the version, the call hooks,
// and registration in the table of running objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation_object.h"
#include "platform/running_objects.h"
#include "standins/cad/cad_session.h"
#include "standins/cad/document.h"

namespace gw::cad {

// A plain release string; callers that look for particular major versions find none here.
inline constexpr std::string_view kDefaultVersion = "18.0s";
inline constexpr std::string_view kApplicationName = "CAD";

class Application : public AutoObject<Application> {
 public:
  static constexpr std::string_view kClassName = "Application";
  // A new application with an empty drawing. All its objects share `hooks`.
  static std::shared_ptr<Application> create(
      std::shared_ptr<CallHooks> hooks = std::make_shared<CallHooks>());
  static const MemberTable<Application>& members();

  Drawing& drawing() { return session_->drawing; }
  const std::shared_ptr<Document>& document() const { return document_; }
  // The automation object of an entity of the drawing.
  ObjectRef entityObject(EntityId id) { return session_->entityObject(id); }

  // The scripted pick queue (answers picks unless another source is in use).
  ScriptedPicks& picks() { return *session_->scriptedPicks; }
  // Puts another pick source in place; nullptr returns to the scripted queue.
  void usePickSource(std::shared_ptr<PickSource> source);
  const std::vector<std::u16string>& prompts() const { return session_->prompts; }

  const std::u16string& version() const { return session_->version; }
  void setVersion(std::u16string version) { session_->version = std::move(version); }
  void setVersion(std::string_view utf8);
  void setDocumentName(std::u16string name) { session_->documentName = std::move(name); }
  const std::u16string& documentName() const { return session_->documentName; }
  // Where the document's Save and SaveAs write (nothing expired: they raise).
  void useStorage(std::weak_ptr<DocumentStorage> storage) {
    session_->storage = std::move(storage);
  }

  std::uint64_t redrawCount() const { return session_->redraws; }
  std::uint64_t entityUpdateCount() const { return session_->entityUpdates; }
  bool visible() const { return visible_; }

  // This application as an automation value.
  Variant asVariant() { return self(); }

 private:
  explicit Application(std::shared_ptr<CallHooks> hooks);
  std::shared_ptr<CadSession> session_;
  std::shared_ptr<Document> document_;
  bool visible_ = true;
};

// Registers the application in gw::runningObjects() under `progId`
// (e.g. "AutoCAD.Application" or a versioned name); revoke with the cookie.
RunningObjectTable::Cookie registerRunning(const std::shared_ptr<Application>& app,
                                           std::string_view progId);

}  // namespace gw::cad
