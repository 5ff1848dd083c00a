// What all automation objects of one CAD application share: the call hooks, the drawing, the
// version, the pick source with the prompts asked, redraw counts, and one automation object
// per entity (so that the same entity answers as the same object).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/call_hooks.h"
#include "platform/document_storage.h"
#include "platform/variant.h"
#include "standins/cad/drawing.h"
#include "standins/cad/pick_source.h"

namespace gw::cad {

struct CadSession : std::enable_shared_from_this<CadSession> {
  explicit CadSession(std::shared_ptr<CallHooks> callHooks);

  std::shared_ptr<CallHooks> hooks;
  Drawing drawing;
  std::u16string documentName = u"Drawing1.dxf";
  // The application's Version. A release whose version string contains "14" keeps an MTEXT's
  // insertion point when its attachment point changes (the text moves instead).
  std::u16string version;

  std::shared_ptr<ScriptedPicks> scriptedPicks;
  std::shared_ptr<PickSource> pickSource;  // the scripted picks unless replaced
  std::vector<std::u16string> prompts;     // each pick's prompt in order (empty if none)

  // Where Document.Save and SaveAs write; none unless a program keeps the drawing's file.
  std::weak_ptr<DocumentStorage> storage;

  std::uint64_t redraws = 0;        // Application.Update
  std::uint64_t entityUpdates = 0;  // Update of single entities

  // The automation object of an entity, made on first use.
  ObjectRef entityObject(EntityId id);

 private:
  // By entity id; ids are given out in order, so a vector holds them densely.
  std::vector<std::weak_ptr<Dispatch>> entityObjects_;
};

}  // namespace gw::cad
