// Building blocks for automation servers: argument access and a member table per class,
// so that a server class lists its members once and dispatch finds them by name.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ascii_case.h"
#include "platform/automation_error.h"
#include "platform/call_hooks.h"
#include "platform/dispatch.h"
#include "platform/object_pool.h"

namespace gw {

// The arguments of one call, looked up by parameter position or name.
class CallArgs {
 public:
  CallArgs(std::span<Arg> args, std::string_view member) : args_(args), member_(member) {}

  std::size_t size() const { return args_.size(); }

  // The argument for parameter `index` (0-based) called `name`: a named argument of that name,
  // else the index-th positional one. Nullptr when it is absent or omitted.
  const Variant* find(std::size_t index, std::string_view name) const {
    if (Arg* a = locate(index, name)) {
      const Variant& v = a->ref ? *a->ref : a->value;
      return v.isOmitted() ? nullptr : &v;
    }
    return nullptr;
  }

  const Variant& required(std::size_t index, std::string_view name) const {
    if (const Variant* v = find(index, name)) return *v;
    throw AutomationError("Argument not optional: " + std::string(name) + " of " +
                          std::string(member_));
  }

  Variant optional(std::size_t index, std::string_view name, Variant fallback = {}) const {
    const Variant* v = find(index, name);
    return v ? *v : fallback;
  }

  // The caller's variant of a by-reference (output) parameter.
  Variant& output(std::size_t index, std::string_view name) const {
    Arg* a = locate(index, name);
    if (!a || !a->ref) {
      throw AutomationError("Parameter " + std::string(name) + " of " + std::string(member_) +
                            " must be passed by reference");
    }
    return *a->ref;
  }

 private:
  Arg* locate(std::size_t index, std::string_view name) const {
    for (Arg& a : args_)
      if (!a.name.empty() && sameMemberName(a.name, name)) return &a;
    std::size_t position = 0;
    for (Arg& a : args_) {
      if (!a.name.empty()) continue;
      if (position++ == index) return &a;
    }
    return nullptr;
  }

  std::span<Arg> args_;
  std::string_view member_;
};

// Hash and equality of member names without regard to ASCII case, so that a table keyed by
// name finds "Item", "item" and "ITEM" from the caller's own text, without a folded copy.
struct MemberNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    std::size_t h = 14695981039346656037ull;  // FNV-1a over the folded bytes
    for (char c : name) {
      h ^= static_cast<unsigned char>(foldAscii(c));
      h *= 1099511628211ull;
    }
    return h;
  }
};
struct MemberNameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    return equalIgnoringAsciiCase(a, b);
  }
};

// The members of one server class. A member may be readable, writable and callable; a get of
// a callable-only member calls it and a call of a readable-only member reads it, as late
// binding does for parameterised properties such as Item(i) or Cells(r, c).
template <class Self>
class MemberTable {
 public:
  using Getter = std::function<Variant(Self&, const CallArgs&)>;
  using Putter = std::function<void(Self&, const CallArgs&, const Variant&)>;

  struct Member {
    std::string name;
    Getter get;
    Putter put;
    Getter call;
  };

  MemberTable& prop(std::string name, Getter get, Putter put = nullptr) {
    Member& m = entry(std::move(name));
    m.get = std::move(get);
    m.put = std::move(put);
    return *this;
  }

  MemberTable& method(std::string name, Getter fn) {
    entry(std::move(name)).call = std::move(fn);
    return *this;
  }

  const Member* find(std::string_view name) const {
    auto it = members_.find(name);
    return it == members_.end() ? nullptr : &it->second;
  }

 private:
  Member& entry(std::string name) {
    auto it = members_.find(std::string_view(name));
    if (it == members_.end()) it = members_.emplace(name, Member{}).first;
    it->second.name = std::move(name);
    return it->second;
  }
  std::unordered_map<std::string, Member, MemberNameHash, MemberNameEqual> members_;
};

// Base of the stand-in applications' objects. Self provides
//   static constexpr std::string_view kClassName;
//   static const MemberTable<Self>& members();
// Every call passes through the application's CallHooks (counting, log, planted faults).
// Objects live in the object pool: make them with sharePooled(new Self(...)).
template <class Self>
class AutoObject : public Dispatch, public std::enable_shared_from_this<Self>, public PooledObject {
 public:
  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override {
    const auto* m = Self::members().find(member);
    if (!m) {
      throw AutomationError("Unknown name: " + std::string(Self::kClassName) + " has no member '" +
                            std::string(member) + "'");
    }
    if (hooks_) hooks_->before(Self::kClassName, m->name, kind);
    CallArgs callArgs(args, m->name);
    Self& self = static_cast<Self&>(*this);
    switch (kind) {
      case InvokeKind::Get:
        if (m->get) return m->get(self, callArgs);
        if (m->call) return m->call(self, callArgs);
        break;
      case InvokeKind::Call:
        if (m->call) return m->call(self, callArgs);
        if (m->get) return m->get(self, callArgs);
        break;
      case InvokeKind::Put:
        if (m->put) {
          m->put(self, callArgs, *value);
          return {};
        }
        throw AutomationError(std::string(Self::kClassName) + "." + m->name + " is read-only");
    }
    throw AutomationError(std::string(Self::kClassName) + "." + m->name + " cannot be read");
  }

  std::string_view className() const override { return Self::kClassName; }

  const std::shared_ptr<CallHooks>& hooks() const { return hooks_; }

 protected:
  explicit AutoObject(std::shared_ptr<CallHooks> hooks) : hooks_(std::move(hooks)) {}

  // This object as an automation value.
  Variant self() { return Variant(ObjectRef(this->shared_from_this())); }

 private:
  std::shared_ptr<CallHooks> hooks_;
};

}  // namespace gw
