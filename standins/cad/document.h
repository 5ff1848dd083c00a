// The drawing document as automation sees it: ModelSpace, Utility, SelectionSets, Name.
#pragma once

#include <memory>
#include <string_view>

#include "platform/automation_object.h"
#include "standins/cad/cad_session.h"
#include "standins/cad/model_space.h"
#include "standins/cad/selection_sets.h"
#include "standins/cad/utility.h"

namespace gw::cad {

// Holds its session and its three child objects for its whole life, so the ModelSpace, Utility and
// SelectionSets properties return the same object each time.
class Document : public AutoObject<Document> {
 public:
  static constexpr std::string_view kClassName = "Document";
  static std::shared_ptr<Document> create(std::shared_ptr<CadSession> session);
  static const MemberTable<Document>& members();

  const std::shared_ptr<ModelSpace>& modelSpace() const { return modelSpace_; }
  const std::shared_ptr<Utility>& utility() const { return utility_; }
  const std::shared_ptr<SelectionSets>& selectionSets() const { return selectionSets_; }

 private:
  // Private, so a Document is made only through create(), which hands it out through sharePooled.
  explicit Document(std::shared_ptr<CadSession> session);
  std::shared_ptr<CadSession> session_;
  std::shared_ptr<ModelSpace> modelSpace_;
  std::shared_ptr<Utility> utility_;
  std::shared_ptr<SelectionSets> selectionSets_;
};

}  // namespace gw::cad
