// The objects one connection hands out, at object paths, counted per caller. An object handed
// out twice keeps its path; it goes when every caller that received it has released it as
// often as it received it, or has left.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/variant.h"

namespace gw::bus {

class ExportTable {
 public:
  // `root`: the path under which the objects live (kProgramPath or kCallerPath).
  explicit ExportTable(std::string root) : root_(std::move(root)) {}

  const std::string& root() const { return root_; }

  // The path of `object`, counting one more reference held by `caller` (a unique bus name, or
  // "" for the one caller of a private connection).
  std::string exportTo(const ObjectRef& object, const std::string& caller);
  // The object at `path`, or nullptr.
  ObjectRef find(std::string_view path) const;
  // `caller` gives up `count` references of the object at `path`.
  void release(std::string_view path, const std::string& caller, std::uint32_t count);
  // `caller` has gone: everything it held is released.
  void dropCaller(const std::string& caller);
  void clear();

  bool holds(std::string_view path) const { return find(path) != nullptr; }
  std::size_t size() const { return entries_.size(); }
  std::vector<std::string> paths() const;

 private:
  struct Entry {
    ObjectRef object;
    std::string path;
    std::map<std::string, std::uint64_t> holders;  // caller → references held
  };
  std::map<std::string, Entry, std::less<>>::iterator erase(
      std::map<std::string, Entry, std::less<>>::iterator it);

  std::string root_;
  std::uint64_t next_ = 1;
  std::map<std::string, Entry, std::less<>> entries_;  // by path
  std::unordered_map<const Dispatch*, std::string> pathOf_;
};

// The class element of an exported object's path ("Document" of ".../Document/3"); the class
// name itself when it has no characters that need escaping.
std::string classOfPath(std::string_view path);

}  // namespace gw::bus
