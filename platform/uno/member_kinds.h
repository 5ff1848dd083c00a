// What each member of the office's object model is, per interface type: a method (with its
// parameters' names and count) or a property. Looked up once per type and member in the type
// descriptions this process has of the office's interfaces, so that a late-bound step costs the
// office one call instead of several questions first.
#pragma once

#include <com/sun/star/reflection/XIdlReflection.hpp>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gw::uno {

struct MemberKind {
  bool method = false;
  // The name to call it by: the type's own spelling where the type describes it.
  std::string name;
  // The parameters' names when known (methods described by the type); unknown: -1.
  std::int32_t parameterCount = -1;
  std::vector<std::string> parameterNames;  // lower case
  // Whether the type's description lists the member, as a method or an attribute; true where
  // the type is not described here.
  bool declared = true;
};

class MemberKinds {
 public:
  void setReflection(
      com::sun::star::uno::Reference<com::sun::star::reflection::XIdlReflection> reflection) {
    reflection_ = std::move(reflection);
  }

  // The kind of `member` of objects of interface `typeName`. `askIsMethod` asks the object
  // itself, for members its type does not describe (objects that answer names of their own).
  MemberKind of(const std::string& typeName, std::string_view member,
                const std::function<bool()>& askIsMethod);

 private:
  std::mutex mutex_;
  std::map<std::string, MemberKind> kinds_;  // "type\nmember in lower case"
  com::sun::star::uno::Reference<com::sun::star::reflection::XIdlReflection> reflection_;
};

}  // namespace gw::uno
