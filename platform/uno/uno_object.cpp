/*
 * Wraps office objects as automation objects and sends each get, put and call by name to the
 * office. invoke first offers the member to a process-wide adapter, then falls back to
 * invokeDirect. invokeDirect asks the session's MemberKinds whether the name is a method, builds
 * the argument sequence and calls the office through a late-binding adapter. That adapter is made
 * on first use and kept in invocation_. Every office call goes through guarded, which refuses a
 * gone session and turns office errors into AutomationErrors. Answers come back through toVariant,
 * whose wrapped objects share the session and binding of the object that answered.
 */
#include "platform/uno/uno_object.h"

#include <atomic>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/script/CannotConvertException.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>

#include "platform/automation_error.h"
#include "platform/automation_object.h"
#include "platform/uno/uno_values.h"

namespace gw::uno {

using css::uno::Any;
using css::uno::Sequence;

namespace {

// Read with relaxed ordering in invoke; while it is null, every member goes straight to the
// office.
std::atomic<MemberAdapter> memberAdapter{nullptr};

// Takes the text after the last dot and drops an X that is followed by a capital:
// "ooo.vba.excel.XRange" gives "Range". A name without a dot is kept whole, since npos plus one is
// zero.
std::string classNameOf(const std::string& typeName) {
  std::string name = typeName.substr(typeName.rfind('.') + 1);
  if (name.size() > 1 && name[0] == 'X' && name[1] >= 'A' && name[1] <= 'Z') name.erase(0, 1);
  return name;
}

// Objects passed as arguments go back to the office as its own objects; another application's
// objects cannot.
UnwrapObject unwrapperFor(std::string what) {
  // `what` is moved into the closure, so the message still has it after the caller's string is
  // gone. Only UnoObjects pass; any other Dispatch throws, naming the member and the object's
  // class.
  return [what = std::move(what)](const ObjectRef& object) -> Any {
    if (auto* ours = dynamic_cast<UnoObject*>(object.get())) return ours->object();
    throw AutomationError(what + ": LibreOffice cannot take a " + std::string(object->className()) +
                          " object of another application");
  };
}

}  // namespace

// Stored atomically, so objects reading it in invoke see either no adapter or the whole one.
void UnoObject::adaptMembers(MemberAdapter adapter) {
  memberAdapter = adapter;
}

// typeName_ is read from object_ and className_ from typeName_, so these members must stay
// declared in this order.
UnoObject::UnoObject(std::shared_ptr<OfficeSession> session, Any object)
    : session_(std::move(session)),
      object_(std::move(object)),
      typeName_(utf8Of(object_.getValueTypeName())),
      className_(classNameOf(typeName_)) {}

// The constructor is private, so make_shared cannot reach it; handing the raw pointer to a
// shared_ptr still sets up enable_shared_from_this.
std::shared_ptr<UnoObject> UnoObject::wrap(std::shared_ptr<OfficeSession> session, Any object) {
  return std::shared_ptr<UnoObject>(new UnoObject(std::move(session), std::move(object)));
}

// A gone session fails here without crossing the bridge; otherwise the member is named as
// Class.member, e.g. "Range.Value", in whatever error the office raises.
void UnoObject::guarded(std::string_view member, const std::function<void()>& call) const {
  if (session_->gone())
    throw AutomationError("LibreOffice has gone: " + className_ + "." + std::string(member) +
                          " cannot be reached");
  translateOfficeErrors(session_.get(), className_ + "." + std::string(member), call);
}

// Session and binding are copied into the closure, so each object wrapped from the answer keeps
// this session alive and is bound to the same entry and document.
Variant UnoObject::toVariant(const Any& value) const {
  std::shared_ptr<OfficeSession> session = session_;
  const Binding binding = binding_;
  return uno::toVariant(value, [session, binding](const Any& object) -> ObjectRef {
    auto wrapped = UnoObject::wrap(session, object);
    wrapped->binding_ = binding;
    return wrapped;
  });
}

// The callback asks the office whether the name is a method, making the invocation adapter if this
// object has not yet reached the office. It runs inside guarded, so a failure names the member.
MemberKind UnoObject::kindOf(std::string_view member) {
  return session_->kinds().of(typeName_, member, [&] {
    bool isMethod = false;
    guarded(member, [&] {
      if (!invocation_.is()) invocation_ = session_->invocationOf(object_);
      isMethod = invocation_->hasMethod(ouStringOf(member));
    });
    return isMethod;
  });
}

// Positional arguments go first, in order; a by-reference argument passes the caller's variant it
// points to. Named ones are then placed at the index of their lowercased name in parameterNames,
// the last match winning. Example: parameterNames {"start","length"} with only Length:=3 gives
// {void, 3}. An unknown name throws.
Sequence<Any> UnoObject::arguments(const MemberKind& kind, std::span<Arg> args,
                                   std::string_view member) const {
  const UnwrapObject unwrap = unwrapperFor(className_ + "." + std::string(member));
  std::vector<Any> values;
  for (const Arg& a : args) {
    if (!a.name.empty()) continue;
    values.push_back(toAny(a.ref ? *a.ref : a.value, unwrap));
  }
  for (const Arg& a : args) {
    if (a.name.empty()) continue;
    const std::string name = lowerAscii(a.name);
    std::size_t position = kind.parameterNames.size();
    for (std::size_t i = 0; i < kind.parameterNames.size(); ++i)
      if (kind.parameterNames[i] == name) position = i;
    if (position == kind.parameterNames.size())
      throw AutomationError(className_ + "." + std::string(member) + " has no parameter named " +
                            a.name);
    // Grows with void entries up to the named parameter's index.
    if (values.size() <= position) values.resize(position + 1);
    values[position] = toAny(a.ref ? *a.ref : a.value, unwrap);
  }
  // The bridge wants every parameter: the ones left out are passed as void, which the office's
  // object model takes as omitted.
  if (kind.parameterCount >= 0 && values.size() < static_cast<std::size_t>(kind.parameterCount))
    values.resize(static_cast<std::size_t>(kind.parameterCount));
  // The bridge takes a Sequence, so the vector is copied over once its final length is known.
  Sequence<Any> sequence(static_cast<sal_Int32>(values.size()));
  std::copy(values.begin(), values.end(), sequence.getArray());
  return sequence;
}

Any UnoObject::invokeDirect(InvokeKind kind, std::string_view member, std::span<Arg> args,
                            const Variant* value) {
  const MemberKind memberKind = kindOf(member);
  const rtl::OUString name = ouStringOf(memberKind.name);
  const UnwrapObject unwrap = unwrapperFor(className_ + "." + std::string(member));
  Any result;
  // Counted before a put or call, even one that then fails, so values kept against changesMade are
  // read again afterwards.
  if (kind != InvokeKind::Get) session_->noteChange();
  guarded(member, [&] {
    if (!invocation_.is()) invocation_ = session_->invocationOf(object_);
    Sequence<sal_Int16> outIndices;
    Sequence<Any> outValues;
    // A name neither the object's type declares nor the object claims as a method is not
    // asked as one: the office answers it with an error its late binding does not declare, and
    // the bridge then closes the connection, as if the office had gone.
    const auto call = [&] {
      if (!memberKind.method && !memberKind.declared) unknownMember(className_, member);
      return invocation_->invoke(name, arguments(memberKind, args, member), outIndices, outValues);
    };
    // A plain property takes the value directly; a method, or a member given arguments, is called
    // and its answer's Value property is set.
    if (kind == InvokeKind::Put) {
      if (!memberKind.method && args.empty()) {
        invocation_->setValue(name, toAny(*value, unwrap));
        return;
      }
      // An assignment to a parameterised member (Cells(r, c) = v) assigns the value of the
      // object it answers.
      Any target = call();
      session_->invocationOf(target)->setValue("Value", toAny(*value, unwrap));
      return;
    }
    // Methods and parameterised members are invoked; only a bare non-method name is read as a
    // property.
    if (memberKind.method || !args.empty()) {
      result = call();
      return;
    }
    try {
      // The property read is tried first; the office raises UnknownPropertyException for a name it
      // has no property of.
      result = invocation_->getValue(name);
    } catch (const css::beans::UnknownPropertyException&) {
      result = call();  // a method the object answers itself, taking no arguments
    }
  });
  return result;
}

// Cached after the first success; a failed query leaves cellRange_ empty, so the next call asks
// again.
css::uno::Reference<css::table::XCellRange> UnoObject::cellRange() {
  if (!cellRange_.is()) {
    // Read as a property: the office changes nothing for it.
    const Any range = invokeDirect(InvokeKind::Get, "getCellRange", {}, nullptr);
    // UNO_QUERY_THROW fails when the answer is no cell range, and guarded names getCellRange in
    // the error.
    guarded("getCellRange", [&] { cellRange_.set(range, css::uno::UNO_QUERY_THROW); });
  }
  return cellRange_;
}

const css::table::CellRangeAddress& UnoObject::cellRangeAddress() {
  // Asked again when nothing is cached or the session's change count has moved since it was
  // stored; gets never move the count, so a run of reads asks once.
  if (!cellRangeAddress_ || cellRangeAddressAsOf_ != session_->changesMade()) {
    auto addressable = cellRangeAs<css::sheet::XCellRangeAddressable>();
    cellRangeAddressAsOf_ = session_->changesMade();
    guarded("getCellRange", [&] { cellRangeAddress_ = addressable->getRangeAddress(); });
  }
  return *cellRangeAddress_;
}

// made is filled completely before being stored, so a failure leaves cellText_ empty and the next
// call starts over. The text is that of cell (0, 0), the range's top-left cell.
UnoObject::CellText& UnoObject::cellText() {
  if (!cellText_) {
    css::uno::Reference<css::table::XCellRange> cells = cellRange();
    CellText made;
    guarded("Characters", [&] {
      made.text.set(cells->getCellByPosition(0, 0), css::uno::UNO_QUERY_THROW);
      made.cursor = made.text->createTextCursor();
      made.cursorProperties.set(made.cursor, css::uno::UNO_QUERY_THROW);
    });
    cellText_ = std::move(made);
  }
  return *cellText_;
}

// A value from the adapter is returned as it is, with no office call and no reachedBy set; nullopt
// passes the member on to the office.
Variant UnoObject::invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                          const Variant* value) {
  if (const MemberAdapter adapter = memberAdapter.load(std::memory_order_relaxed))
    if (std::optional<Variant> adapted = adapter(*this, kind, member, args, value)) return *adapted;
  Variant answer = toVariant(invokeDirect(kind, member, args, value));
  // Records which member produced the object, so a range got from Columns is known as columns to
  // the adapter.
  if (answer.isObject())
    if (auto* object = dynamic_cast<UnoObject*>(answer.toObject().get()))
      object->reachedBy_ = std::string(member);
  return answer;
}

}  // namespace gw::uno
