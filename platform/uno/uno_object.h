// An object of LibreOffice's spreadsheet or word-processor object model as an automation object:
// every get, put and call by member name goes over the bridge to the office, through the office's
// late-binding adapter. How late binding reaches the office lives here (members that are methods,
// omitted arguments, assignments to parameterised members); what members mean where the office
// answers them differently is the member adapter's, set by the layer above (member_adapter.h).
#pragma once

#include <any>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/script/XInvocation.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <cppu/unotype.hxx>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch.h"
#include "platform/uno/member_adapter.h"
#include "platform/uno/office_session.h"

namespace gw::uno {

class UnoObject : public Dispatch, public std::enable_shared_from_this<UnoObject> {
 public:
  // The adapter every object asks before the office (none at first). Set once, before the first
  // call.
  static void adaptMembers(MemberAdapter adapter);

  // `object` holds an interface of the office's object model.
  static std::shared_ptr<UnoObject> wrap(std::shared_ptr<OfficeSession> session,
                                         css::uno::Any object);

  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override;
  // The interface's name without its module and leading X: Range, Font, Application …
  std::string_view className() const override { return className_; }

  // The interface type's full name (ooo.vba.excel.XRange).
  const std::string& typeName() const { return typeName_; }
  // The member whose answer this object is (Columns, Rows, Range …), empty for the application
  // object: a range reached as columns or rows is one to the object model's members.
  const std::string& reachedBy() const { return reachedBy_; }
  const css::uno::Any& object() const { return object_; }
  OfficeSession& session() const { return *session_; }

  // The office's own cell range behind a spreadsheet range (asked once per object).
  css::uno::Reference<css::table::XCellRange> cellRange();
  // The address of that cell range (its sheet and corners). Asked once and kept while this
  // process changes nothing through the session: a range moves only when cells are inserted or
  // deleted before it.
  const css::table::CellRangeAddress& cellRangeAddress();
  // That cell range as another of its interfaces, queried once per object: each query of an
  // interface crosses to the office, and a range read asks for several, again and again.
  template <class Interface>
  css::uno::Reference<Interface> cellRangeAs() {
    const css::uno::Type& type = cppu::UnoType<Interface>::get();
    for (const css::uno::Any& known : cellRangeInterfaces_)
      if (known.getValueType() == type) return known.get<css::uno::Reference<Interface>>();
    css::uno::Reference<css::table::XCellRange> cells = cellRange();
    css::uno::Reference<Interface> queried;
    guarded("getCellRange", [&] { queried.set(cells, css::uno::UNO_QUERY_THROW); });
    cellRangeInterfaces_.emplace_back(queried);
    return queried;
  }

  // The object model's entry this object was reached from, and the document it is bound to.
  // Both live as long as this object or any object reached from it: the application object
  // answers only while its entry lives.
  struct Binding {
    css::uno::Any entry;
    css::uno::Any document;
  };
  void bind(Binding binding) { binding_ = std::move(binding); }
  const Binding& binding() const { return binding_; }

  // The text of the range's first cell and a cursor in it, made on first use and kept with the
  // range. The cursor is this process's own: where it stands is known here, so a read of the
  // characters it already spans, or of the next ones, moves it without starting over.
  struct CellText {
    css::uno::Reference<css::text::XText> text;
    css::uno::Reference<css::text::XTextCursor> cursor;
    css::uno::Reference<css::beans::XPropertySet> cursorProperties;
    std::int32_t spanStart = 0;  // what the cursor spans (1-based); 0: not placed yet
    std::int32_t spanLength = 0;
  };
  CellText& cellText();

  // What the member adapter worked out about this object, kept for its next answers while this
  // process changes nothing through the session: null when nothing of type T is kept, or it may
  // no longer hold. One thing is kept at a time. Edits made in the office's own window meanwhile
  // are not seen: a reader keeps its range objects for one run, which reads a sheet as it stood.
  template <class T>
  T* kept() {
    return keptAsOf_ == session_->changesMade() ? std::any_cast<T>(&kept_) : nullptr;
  }
  template <class T>
  T& keep(T value) {
    kept_ = std::move(value);
    keptAsOf_ = session_->changesMade();
    return *std::any_cast<T>(&kept_);
  }

  // The office's own answer, without the computed members: the member as a method (with the
  // arguments completed to the method's count) or as a property.
  css::uno::Any invokeDirect(InvokeKind kind, std::string_view member, std::span<Arg> args,
                             const Variant* value);
  // An office value as an automation value, its objects wrapped as UnoObjects.
  Variant toVariant(const css::uno::Any& value) const;
  // Runs `call` with the office's errors turned into automation errors naming `member`.
  void guarded(std::string_view member, const std::function<void()>& call) const;

 private:
  UnoObject(std::shared_ptr<OfficeSession> session, css::uno::Any object);
  css::uno::Sequence<css::uno::Any> arguments(const MemberKind& kind, std::span<Arg> args,
                                              std::string_view member) const;
  MemberKind kindOf(std::string_view member);

  std::shared_ptr<OfficeSession> session_;
  css::uno::Any object_;
  css::uno::Reference<css::script::XInvocation> invocation_;
  std::string typeName_;
  std::string className_;
  std::string reachedBy_;
  std::optional<CellText> cellText_;
  css::uno::Reference<css::table::XCellRange> cellRange_;
  std::vector<css::uno::Any> cellRangeInterfaces_;  // each a Reference of its own interface
  std::optional<css::table::CellRangeAddress> cellRangeAddress_;
  std::uint64_t cellRangeAddressAsOf_ = 0;  // the session's changesMade() when asked
  Binding binding_;
  std::any kept_;
  std::uint64_t keptAsOf_ = 0;  // the session's changesMade() when kept
};

}  // namespace gw::uno
