#include "platform/uno/member_kinds.h"

#include <com/sun/star/reflection/ParamInfo.hpp>
#include <com/sun/star/reflection/XIdlClass.hpp>
#include <com/sun/star/reflection/XIdlField.hpp>
#include <com/sun/star/reflection/XIdlMethod.hpp>

#include "platform/dispatch.h"
#include "platform/uno/office_session.h"

namespace gw::uno {

using css::uno::Reference;

MemberKind MemberKinds::of(const std::string& typeName, std::string_view member,
                           const std::function<bool()>& askIsMethod) {
  const std::string key = typeName + "\n" + lowerAscii(member);
  {
    std::lock_guard lock(mutex_);
    if (auto it = kinds_.find(key); it != kinds_.end()) return it->second;
  }
  MemberKind kind;
  kind.name = std::string(member);
  if (reflection_.is() && !typeName.empty()) {
    Reference<css::reflection::XIdlClass> type = reflection_->forName(ouStringOf(typeName));
    if (type.is()) {
      kind.declared = false;
      for (const Reference<css::reflection::XIdlField>& field : type->getFields())
        if (sameMemberName(utf8Of(field->getName()), member)) kind.declared = true;
      for (const Reference<css::reflection::XIdlMethod>& method : type->getMethods()) {
        const std::string name = utf8Of(method->getName());
        if (!sameMemberName(name, member)) continue;
        // A range lists Characters twice, in two spellings; the capitalised one raises
        // whatever it is given, the lower-case one answers.
        if (kind.method && name != lowerAscii(name)) continue;
        kind.method = true;
        kind.declared = true;
        kind.name = name;
        kind.parameterNames.clear();
        const auto parameters = method->getParameterInfos();
        kind.parameterCount = parameters.getLength();
        for (const css::reflection::ParamInfo& p : parameters)
          kind.parameterNames.push_back(lowerAscii(utf8Of(p.aName)));
      }
    }
  }
  // A name the type does not list as a method may still be one: objects that answer names
  // of their own (the application, a worksheet) do. The object is asked once per type.
  if (!kind.method) kind.method = askIsMethod();
  std::lock_guard lock(mutex_);
  kinds_.emplace(key, kind);
  return kind;
}

}  // namespace gw::uno
