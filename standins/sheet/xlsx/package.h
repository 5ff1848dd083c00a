// The zip package of a workbook file, held in memory: its entries by name, read with limits,
// and rewritten with some entries replaced, added or removed while libzip copies every other
// entry as it is stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gw::sheet::xlsx {

// How much reading a package may take; more is taken for a damaged or hostile file. The
// limits bound the memory a workbook takes while it is read: the inflated text of a part is
// held only while that part is read, its XML tree grows with its tags, and cells of one shared
// string each hold a copy of it.
struct PackageLimits {
  std::uint64_t partBytes = std::uint64_t{1} << 30;      // one part inflated
  std::uint64_t totalBytes = std::uint64_t{2} << 30;     // all parts read, each counted once
  std::uint64_t tags = std::uint64_t{1} << 25;           // XML tags in the parts read (8M cells)
  std::uint64_t cellTextBytes = std::uint64_t{1} << 29;  // the cells' texts, in UTF-16
};

// A part's inflated text, held in memory that pugixml may take over (so that a part is parsed
// where it was inflated, without a copy).
class PartText {
 public:
  PartText() = default;
  explicit PartText(std::size_t capacity);
  PartText(PartText&& other) noexcept;
  PartText& operator=(PartText&& other) noexcept;
  ~PartText();

  std::string_view view() const { return {data_, size_}; }
  std::size_t size() const { return size_; }
  // Appends within the capacity given at construction, growing it when needed.
  void append(const char* bytes, std::size_t count);
  // Hands the memory over (to pugi::xml_document::load_buffer_inplace_own).
  char* release();

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

class Package {
 public:
  // Opens the package bytes; `file` names the file in errors. Throws XlsxError when the bytes
  // are not a zip archive.
  Package(std::string bytes, std::string file, PackageLimits limits = {});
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
  // The inflated contents of a part; throws XlsxError naming it when it is missing or
  // damaged, when it inflates to more than the part limit, or when the parts inflated so far
  // (each counted once) would pass the total limit or hold more tags than the tag limit.
  PartText read(std::string_view partName) const;
  // How many bytes the parts read so far inflated to, each part counted once.
  std::uint64_t inflatedBytes() const { return inflatedBytes_; }
  const PackageLimits& limits() const { return limits_; }

 private:
  friend std::string rewritePackage(const Package*, const struct PackageChanges&,
                                    const std::string&);

  std::string bytes_;
  std::string file_;
  PackageLimits limits_;
  void* archive_ = nullptr;  // zip_t*, kept out of this header
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::size_t> byFoldedName_;
  mutable std::vector<bool> counted_;  // by entry: its inflated size is in inflatedBytes_
  mutable std::uint64_t inflatedBytes_ = 0;
  mutable std::uint64_t tags_ = 0;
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
