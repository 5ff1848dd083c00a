// The zip package of a workbook file, held in memory: its entries by name, read with limits,
// and rewritten with some entries replaced, added or removed while libzip copies every other
// entry as it is stored.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gw::sheet::xlsx {

// The most a single part may hold once inflated; more is taken for a damaged or hostile file.
inline constexpr std::size_t kMaxPartBytes = std::size_t{1} << 30;

class Package {
 public:
  // Opens the package bytes; `file` names the file in errors. Throws XlsxError when the bytes
  // are not a zip archive.
  Package(std::string bytes, std::string file);
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  const std::string& file() const { return file_; }
  const std::string& bytes() const { return bytes_; }
  // Entry names in the order the archive lists them.
  const std::vector<std::string>& names() const { return names_; }

  // The stored name of a part, matched without regard to case as part names are; nothing when
  // the package has no such part. A leading "/" is ignored.
  std::optional<std::string> find(std::string_view partName) const;
  // The inflated contents of a part; throws XlsxError naming it when it is missing, damaged or
  // larger than kMaxPartBytes.
  std::string read(std::string_view partName) const;

 private:
  friend std::string rewritePackage(const Package*, const struct PackageChanges&,
                                    const std::string&);

  std::string bytes_;
  std::string file_;
  void* archive_ = nullptr;  // zip_t*, kept out of this header
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::size_t> byFoldedName_;
};

// What a save changes in a package: parts written anew (replacing or adding) and parts removed.
struct PackageChanges {
  std::map<std::string, std::string> put;
  std::set<std::string> remove;
  bool empty() const { return put.empty() && remove.empty(); }
};

// The bytes of `original` with the changes made (a null original starts an empty archive).
// Untouched entries are copied without being inflated; new and replaced ones are deflated.
// Throws XlsxError naming `file` when libzip fails.
std::string rewritePackage(const Package* original, const PackageChanges& changes,
                           const std::string& file);

}  // namespace gw::sheet::xlsx
