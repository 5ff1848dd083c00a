// Building blocks for automation servers: argument access and a member table per class,
// so that a server class lists its members once and dispatch finds them by name.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/automation_error.h"
#include "platform/call_hooks.h"
#include "platform/dispatch.h"
#include "platform/object_pool.h"
#include "platform/recycling.h"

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
    missingArgument(name, member_);
  }

  Variant optional(std::size_t index, std::string_view name, Variant fallback = {}) const {
    const Variant* v = find(index, name);
    return v ? *v : fallback;
  }

  // The caller's variant of a by-reference (output) parameter.
  Variant& output(std::size_t index, std::string_view name) const {
    Arg* a = locate(index, name);
    if (!a || !a->ref) notByReference(name, member_);
    return *a->ref;
  }

 private:
  // The errors, out of line: reading an argument that is there stays a few instructions.
  [[noreturn]] static void missingArgument(std::string_view name, std::string_view member);
  [[noreturn]] static void notByReference(std::string_view name, std::string_view member);

  // A named argument of that name wins over the index-th positional one; one pass finds both.
  Arg* locate(std::size_t index, std::string_view name) const {
    Arg* positional = nullptr;
    std::size_t position = 0;
    for (Arg& a : args_) {
      if (a.name.empty()) {
        if (position++ == index) positional = &a;
      } else if (sameMemberName(a.name, name)) {
        return &a;
      }
    }
    return positional;
  }

  std::span<Arg> args_;
  std::string_view member_;
};

// The slots of a member table: open addressing over a power-of-two array, kept at most a quarter
// full so that nearly every lookup lands on its member at once. The hash reads the length and
// three letters of the name, folded to lower case, rather than every byte: member names of one
// class rarely share length, first, middle and last letter, and a clash costs one more probe.
class MemberNameIndex {
 public:
  static constexpr std::uint16_t kFree = 0xFFFF;

  static std::size_t hash(std::string_view name) {
    std::size_t h = name.size();
    if (!name.empty()) {
      h = h * 0x9E3779B1u + static_cast<unsigned char>(foldAscii(name.front()));
      h = h * 0x9E3779B1u + static_cast<unsigned char>(foldAscii(name[name.size() / 2]));
      h = h * 0x9E3779B1u + static_cast<unsigned char>(foldAscii(name.back()));
    }
    return (h * 0x9E3779B97F4A7C15ull) >> 32;
  }

  // Rebuilds the slots for `count` members, the name of member i given by nameOf(i).
  template <class NameOf>
  void rebuild(std::size_t count, const NameOf& nameOf) {
    std::size_t size = 8;
    while (size < count * 4) size *= 2;
    slots_.assign(size, kFree);
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t s = hash(nameOf(i)) & (size - 1);
      while (slots_[s] != kFree) s = (s + 1) & (size - 1);
      slots_[s] = static_cast<std::uint16_t>(i);
    }
  }

  // The member of that name (any case), or kFree.
  template <class NameOf>
  std::uint16_t find(std::string_view name, const NameOf& nameOf) const {
    if (slots_.empty()) return kFree;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = hash(name) & mask;; s = (s + 1) & mask) {
      std::uint16_t i = slots_[s];
      if (i == kFree || sameName(nameOf(i), name)) return i;
    }
  }

  // Equal bytes, compared in words (member names are short: no call to the library for them).
  // Every length reads two words that cover the name, overlapping in the middle, so that no
  // byte outside either name is read and a short name costs two compares, not a loop.
  [[gnu::always_inline]] static bool sameBytes(const char* a, const char* b, std::size_t n) {
    if (n >= sizeof(std::uint64_t)) {
      for (std::size_t i = 0; i + sizeof(std::uint64_t) <= n; i += sizeof(std::uint64_t))
        if (load<std::uint64_t>(a + i) != load<std::uint64_t>(b + i)) return false;
      // The last word, overlapping the one before it when n is no multiple of eight.
      return load<std::uint64_t>(a + n - 8) == load<std::uint64_t>(b + n - 8);
    }
    if (n >= sizeof(std::uint32_t))
      return load<std::uint32_t>(a) == load<std::uint32_t>(b) &&
             load<std::uint32_t>(a + n - 4) == load<std::uint32_t>(b + n - 4);
    if (n >= sizeof(std::uint16_t))
      return load<std::uint16_t>(a) == load<std::uint16_t>(b) &&
             load<std::uint16_t>(a + n - 2) == load<std::uint16_t>(b + n - 2);
    return n == 0 || *a == *b;
  }

 private:
  template <class Word>
  static Word load(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
  }

  // Callers nearly always write a member as it is listed: comparing the bytes eight at a time
  // settles that, and only a name written in other letter case is compared letter by letter.
  static bool sameName(std::string_view listed, std::string_view asked) {
    if (listed.size() != asked.size()) return false;
    return sameBytes(listed.data(), asked.data(), asked.size()) ||
           equalIgnoringAsciiCase(listed, asked);
  }

  std::vector<std::uint16_t> slots_;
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
    // Callers pass names written in their code, so the same name comes back at the same
    // address: the member last found for an address is tried first. Its bytes are compared all
    // the same, as another name may be at that address later, or another table at this one.
    // A caller that writes a name in another letter case than it is listed writes it so at
    // every call: that too is settled here, letter by letter, rather than by a look-up.
    // Without recycling every call looks its member up by name.
    if constexpr (!kRecycling) return findByName(name);
    const Remembered& last = rememberedFor(name.data());
    if (last.table == this && last.name == name.data() && last.index < members_.size()) {
      const std::string& listed = members_[last.index].name;
      if (listed.size() == name.size() &&
          (MemberNameIndex::sameBytes(listed.data(), name.data(), name.size()) ||
           equalIgnoringAsciiCase(std::string_view(listed), name)))
        return &members_[last.index];
    }
    return findByName(name);
  }

 private:
  auto nameOf() const {
    return [this](std::size_t i) -> const std::string& { return members_[i].name; };
  }
  // The look-up by name, out of line: the call that finds its member remembered stays short.
  [[gnu::noinline]] const Member* findByName(std::string_view name) const {
    std::uint16_t i = index_.find(name, nameOf());
    if (i == MemberNameIndex::kFree) return nullptr;
    if constexpr (kRecycling) rememberedFor(name.data()) = Remembered{this, name.data(), i};
    return &members_[i];
  }
  Member& entry(std::string name) {
    if (const Member* found = find(name)) {
      Member& m = members_[static_cast<std::size_t>(found - members_.data())];
      m.name = std::move(name);
      return m;
    }
    if (members_.size() >= MemberNameIndex::kFree) throw std::length_error("too many members");
    members_.push_back(Member{std::move(name), {}, {}, {}});
    index_.rebuild(members_.size(), nameOf());
    return members_.back();
  }
  // Filled while the class lists its members, unchanged after: find() hands out pointers.
  std::vector<Member> members_;
  MemberNameIndex index_;

  // The members last found per thread, by the address of the name asked for.
  struct Remembered {
    const MemberTable* table;
    const char* name;
    std::uint16_t index;
  };
  // Room for the names a class is asked for at the call sites of a conversion, spread by a
  // multiplicative hash of their addresses.
  static constexpr int kRememberedBits = 5;
  static inline thread_local Remembered remembered_[std::size_t{1} << kRememberedBits]{};
  static Remembered& rememberedFor(const char* name) {
    const auto address = reinterpret_cast<std::uintptr_t>(name);
    return remembered_[(address * 0x9E3779B97F4A7C15ull) >> (64 - kRememberedBits)];
  }
};

// The errors of a call that finds no member, or one that cannot be used the way asked; out of
// line, so that the path of a call that succeeds stays short.
[[noreturn]] void unknownMember(std::string_view className, std::string_view member);
[[noreturn]] void readOnlyMember(std::string_view className, std::string_view member);
[[noreturn]] void unreadableMember(std::string_view className, std::string_view member);

// Base of the stand-in applications' objects. Self provides
//   static constexpr std::string_view kClassName;
//   static const MemberTable<Self>& members();
// Every call passes through the application's CallHooks (counting, log, planted faults).
// Objects live in the object pool: make them with makePooled<Self>(...) (or
// sharePooled(new Self(...))).
template <class Self>
class AutoObject : public Dispatch, public std::enable_shared_from_this<Self>, public PooledObject {
 public:
  Variant invoke(InvokeKind kind, std::string_view member, std::span<Arg> args,
                 const Variant* value) override {
    const auto* m = Self::members().find(member);
    if (!m) unknownMember(Self::kClassName, member);
    if (CallHooks* hooks = hooks_->get()) hooks->before(Self::kClassName, m->name, kind);
    CallArgs callArgs(args, m->name);
    Self& self = static_cast<Self&>(*this);
    switch (kind) {
      [[likely]] case InvokeKind::Get : if (m->get) return m->get(self, callArgs);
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
        readOnlyMember(Self::kClassName, m->name);
    }
    unreadableMember(Self::kClassName, m->name);
  }

  std::string_view className() const override { return Self::kClassName; }

  const std::shared_ptr<CallHooks>& hooks() const { return *hooks_; }

  AutoObject(const AutoObject&) = delete;
  AutoObject& operator=(const AutoObject&) = delete;

 protected:
  explicit AutoObject(std::shared_ptr<CallHooks> hooks)
      : ownedHooks_(std::move(hooks)), hooks_(&ownedHooks_) {}

  // The hooks of an object that holds their owner (its application, itself an AutoObject) for
  // as long as it lives, read through the owner's own reference: such objects are made by the
  // thousand, and a reference count of their own costs two atomic operations each.
  struct BorrowedHooks {
    const std::shared_ptr<CallHooks>& ownersHooks;
  };
  explicit AutoObject(BorrowedHooks borrowed) : hooks_(&borrowed.ownersHooks) {}

  // This object as an automation value.
  Variant self() { return Variant(ObjectRef(this->shared_from_this())); }

 private:
  std::shared_ptr<CallHooks> ownedHooks_;    // empty when borrowed
  const std::shared_ptr<CallHooks>* hooks_;  // ownedHooks_, or the owner's
};

}  // namespace gw
