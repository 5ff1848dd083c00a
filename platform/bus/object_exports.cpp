/*
 * Maps exported objects to paths under root_ and back, counting references per caller. exportTo
 * reuses an object's path and adds one for the caller, or builds a new path from the escaped class
 * name and an increasing serial. release and dropCaller lower or clear those counts. Once no
 * holder remains, they remove the entry through erase(), so pathOf_ stays in step. classOfPath
 * undoes the escaping of the class element.
 */
#include "platform/bus/object_exports.h"

#include "platform/dispatch.h"

namespace gw::bus {

namespace {

// A class name as one element of an object path: [A-Za-z0-9] as they are, every other byte
// "_xx" (an element holds only [A-Za-z0-9_]).
std::string pathElement(std::string_view className) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char ch : className) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out += ch;
    } else {
      out += '_';
      // For example, "Sheet 1" becomes "Sheet_201", since a space is 0x20.
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  // An empty class name still yields a non-empty element.
  return out.empty() ? "Object" : out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string ExportTable::exportTo(const ObjectRef& object, const std::string& caller) {
  auto known = pathOf_.find(object.get());
  if (known != pathOf_.end()) {
    // A known object always has an entry, since pathOf_ and entries_ change together.
    ++entries_.find(known->second)->second.holders[caller];
    return known->second;
  }
  // The serial keeps two objects of one class at distinct paths, such as .../Document/1 and
  // .../Document/2.
  std::string path = root_ + "/" + pathElement(object->className()) + "/" + std::to_string(next_++);
  Entry& e = entries_[path];
  e.object = object;
  e.path = path;
  e.holders[caller] = 1;
  pathOf_[object.get()] = path;
  return path;
}

ObjectRef ExportTable::find(std::string_view path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? nullptr : it->second.object;
}

std::map<std::string, ExportTable::Entry, std::less<>>::iterator ExportTable::erase(
    std::map<std::string, Entry, std::less<>>::iterator it) {
  pathOf_.erase(it->second.object.get());
  return entries_.erase(it);
}

void ExportTable::release(std::string_view path, const std::string& caller, std::uint32_t count) {
  auto it = entries_.find(path);
  if (it == entries_.end()) return;
  auto holder = it->second.holders.find(caller);
  if (holder == it->second.holders.end()) return;
  // Releasing as many or more than held removes the caller: holding 2 and releasing 5 does not
  // underflow.
  if (holder->second > count) {
    holder->second -= count;
    return;
  }
  it->second.holders.erase(holder);
  if (it->second.holders.empty()) erase(it);
}

void ExportTable::dropCaller(const std::string& caller) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    it->second.holders.erase(caller);
    if (it->second.holders.empty())
      it = erase(it);
    else
      ++it;
  }
}

void ExportTable::clear() {
  entries_.clear();
  pathOf_.clear();
}

std::vector<std::string> ExportTable::paths() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [path, e] : entries_) out.push_back(path);
  return out;
}

std::string classOfPath(std::string_view path) {
  const std::size_t last = path.rfind('/');
  // A path with fewer than two elements has no class element.
  if (last == std::string_view::npos || last == 0) return "Object";
  const std::size_t before = path.rfind('/', last - 1);
  const std::string_view element = path.substr(before + 1, last - before - 1);
  std::string out;
  for (std::size_t i = 0; i < element.size(); ++i) {
    // Only lowercase hex is decoded, as pathElement writes it; a "_" without two such digits after
    // it is kept as it is.
    if (element[i] == '_' && i + 2 < element.size() && hexValue(element[i + 1]) >= 0 &&
        hexValue(element[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(element[i + 1]) * 16 + hexValue(element[i + 2]));
      i += 2;
    } else {
      out += element[i];
    }
  }
  return out.empty() ? "Object" : out;
}

}  // namespace gw::bus
