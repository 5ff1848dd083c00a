// The ModelSpace collection: adds polylines, MTEXT and TEXT to the drawing and hands out
// its entities by 0-based position in drawing order.
#pragma once

#include <memory>
#include <string_view>

#include "platform/automation_object.h"
#include "standins/cad/cad_session.h"

namespace gw::cad {

class ModelSpace : public AutoObject<ModelSpace> {
 public:
  static constexpr std::string_view kClassName = "ModelSpace";
  static std::shared_ptr<ModelSpace> create(std::shared_ptr<CadSession> session);
  static const MemberTable<ModelSpace>& members();

 private:
  explicit ModelSpace(std::shared_ptr<CadSession> session);
  std::shared_ptr<CadSession> session_;
};

}  // namespace gw::cad
