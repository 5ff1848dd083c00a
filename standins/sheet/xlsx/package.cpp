/*
 * Holds a workbook's zip package in memory through libzip. Package opens the bytes once, lists the
 * entry names and maps their folded forms to entry indexes. read inflates one entry into a
 * PartText and charges its bytes and tags against PackageLimits. PartText owns memory from
 * pugixml's allocator, so a parser can take the buffer without a copy. rewritePackage builds a new
 * archive from a Package and a PackageChanges, copies untouched entries in their stored form, and
 * reads the finished archive back into a string.
 */
#include "standins/sheet/xlsx/package.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <pugixml.hpp>
#include <utility>

#include "platform/files/whole_file.h"

#include "standins/sheet/xlsx/xlsx_error.h"

namespace gw::sheet::xlsx {

namespace {

// A zip entry's DOS date holds (year - 1980) << 9 | month << 5 | day; its time counts from 00:00.
constexpr zip_uint16_t kFirstDosDate = (1 << 5) | 1;
constexpr zip_uint16_t kFirstDosTime = 0;

zip_t* zipOf(void* archive) {
  return static_cast<zip_t*>(archive);
}

// Drops one leading "/" and lowercases only A to Z, so "/XL/Workbook.xml" and "xl/workbook.xml"
// give the same key; other bytes, including UTF-8, stay as they are.
std::string folded(std::string_view name) {
  if (!name.empty() && name.front() == '/') name.remove_prefix(1);
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return out;
}

std::string zipErrorText(int code) {
  // The error struct is built from the code only to get its message, and is freed before
  // returning.
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

struct SourceCloser {
  // zip_source_free drops one reference, so a source kept with zip_source_keep outlives the
  // archive until this pointer lets go too.
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceCloser>;

// The bytes a (kept) source holds after its archive was closed.
std::string readSource(zip_source_t* source, const std::string& file) {
  // The source is reopened for reading after the archive was closed into it; it is read in 64 KiB
  // pieces until zip_source_read returns 0.
  if (zip_source_open(source) < 0) throw XlsxError(file, "", "cannot read the written package");
  std::string out;
  char buffer[1 << 16];
  for (;;) {
    zip_int64_t n = zip_source_read(source, buffer, sizeof buffer);
    if (n < 0) {
      zip_source_close(source);
      throw XlsxError(file, "", "cannot read the written package");
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  zip_source_close(source);
  return out;
}

// Deflate gives at most about 1032 bytes for each stored byte; a size declared beyond that is
// no size the entry can have, and reserving it would trust the file too far.
bool plausibleSize(const zip_stat_t& st) {
  // Without both sizes the declared size is ignored, and read grows its buffer as it inflates
  // instead.
  if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE)) return false;
  if (st.valid & ZIP_STAT_COMP_METHOD && st.comp_method == ZIP_CM_STORE)
    return st.size == st.comp_size;
  // Example: 1000 compressed bytes allow a declared size of at most 1000*1032+1024 = 1,033,024.
  // The cap on comp_size keeps that product within 64 bits.
  return st.comp_size <= (std::uint64_t{1} << 40) && st.size <= st.comp_size * 1032 + 1024;
}

}  // namespace

// A capacity of 0, or a failed allocation, leaves no buffer and capacity 0; append allocates later
// and throws bad_alloc if that fails too.
PartText::PartText(std::size_t capacity)
    : data_(capacity ? static_cast<char*>(pugi::get_memory_allocation_function()(capacity))
                     : nullptr),
      capacity_(data_ ? capacity : 0) {}

// The moved-from text is left empty, so its destructor frees nothing.
PartText::PartText(PartText&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

// Frees its own buffer with pugixml's deallocator before taking the other's; moving into itself
// changes nothing.
PartText& PartText::operator=(PartText&& other) noexcept {
  if (this != &other) {
    if (data_) pugi::get_memory_deallocation_function()(data_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

PartText::~PartText() {
  if (data_) pugi::get_memory_deallocation_function()(data_);
}

void PartText::append(const char* bytes, std::size_t count) {
  if (size_ + count > capacity_) {
    // Grows to half again the capacity plus 4096, or to exactly what is needed when that is
    // larger. Example: capacity 65536, all used, plus 100 bytes grows to max(65636, 102400) =
    // 102400.
    std::size_t grown = std::max(size_ + count, capacity_ + capacity_ / 2 + 4096);
    auto* moved = static_cast<char*>(pugi::get_memory_allocation_function()(grown));
    if (!moved) throw std::bad_alloc();
    if (size_) std::memcpy(moved, data_, size_);
    if (data_) pugi::get_memory_deallocation_function()(data_);
    data_ = moved;
    capacity_ = grown;
  }
  std::memcpy(data_ + size_, bytes, count);
  size_ += count;
}

char* PartText::release() {
  // The caller owns the returned buffer from here, allocated by pugixml's allocation function; its
  // length is size() as read before this call, since size is now 0.
  size_ = capacity_ = 0;
  return std::exchange(data_, nullptr);
}

Package::Package(std::string bytes, std::string file, PackageLimits limits)
    : bytes_(std::move(bytes)), file_(std::move(file)), limits_(limits) {
  if (bytes_.empty()) throw XlsxError(file_, "", "not a workbook file: the file is empty");
  zip_error_t error;
  zip_error_init(&error);
  // The buffer source points into bytes_ without copying or owning it, so bytes_ must stay
  // unchanged for as long as the archive is open.
  zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
  if (!source) throw XlsxError(file_, "", "cannot read the package: out of memory");
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive) {
    int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    // The archive never took the source, so it is freed here; a file that is no zip at all gets
    // its own message.
    zip_source_free(source);
    if (code == ZIP_ER_NOZIP)
      throw XlsxError(file_, "", "not a workbook file: it is no zip package");
    throw XlsxError(file_, "", "damaged zip package: " + zipErrorText(code));
  }
  zip_error_fini(&error);
  // archive_ is set only once opening succeeds, so the destructor discards only an open archive.
  archive_ = archive;
  zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    // A null name is stored as "" so that names_ keeps the archive's indexes.
    names_.emplace_back(name ? name : "");
    // try_emplace keeps the first of several names that fold alike, so find and read reach the
    // earlier entry.
    byFoldedName_.try_emplace(folded(names_.back()), static_cast<std::size_t>(i));
  }
  counted_.assign(names_.size(), false);
}

Package::~Package() {
  if (archive_) zip_discard(zipOf(archive_));
}

std::optional<std::string> Package::find(std::string_view partName) const {
  auto it = byFoldedName_.find(folded(partName));
  if (it == byFoldedName_.end()) return std::nullopt;
  return names_[it->second];
}

PartText Package::read(std::string_view partName) const {
  auto it = byFoldedName_.find(folded(partName));
  // Only for messages: the part name with one leading "/" dropped.
  std::string shown(partName.substr(!partName.empty() && partName.front() == '/' ? 1 : 0));
  if (it == byFoldedName_.end()) throw XlsxError(file_, shown, "the part is missing");
  const std::size_t index = it->second;
  // A part read again (a save rewriting it) was counted the first time.
  const bool counted = counted_[index];
  // A part not yet counted may use only what remains of the total, and never more than one part's
  // limit; a counted part gets the whole part limit. Example: with the default limits and 1.5 GiB
  // already inflated, left is min(1 GiB, 0.5 GiB) = 0.5 GiB. Since only bytes within left are
  // charged, inflatedBytes_ never passes totalBytes and the subtraction cannot wrap.
  const std::uint64_t left = counted
                                 ? limits_.partBytes
                                 : std::min(limits_.partBytes, limits_.totalBytes - inflatedBytes_);
  const std::uint64_t tagsLeft = counted ? limits_.tags : limits_.tags - tags_;
  std::uint64_t tags = 0;
  // When left equals the part limit the message names that limit, even when the total left happens
  // to equal it; otherwise it names the total.
  auto tooLarge = [&]() -> XlsxError {
    if (left == limits_.partBytes)
      return XlsxError(file_, shown,
                       "the part inflates to more than " + files::readableSize(limits_.partBytes));
    return XlsxError(file_, shown,
                     "the parts of the package inflate to more than " +
                         files::readableSize(limits_.totalBytes) + " in all");
  };
  zip_t* archive = zipOf(archive_);
  zip_stat_t st;
  zip_stat_init(&st);
  // A declared size is used only when plausibleSize accepts it; a part declared too large then
  // fails before any inflating.
  const bool declared = zip_stat_index(archive, index, 0, &st) == 0 && plausibleSize(st);
  if (declared && st.size > left) throw tooLarge();
  zip_file_t* entry = zip_fopen_index(archive, index, 0);
  if (!entry)
    throw XlsxError(file_, shown, "cannot open the part: " + std::string(zip_strerror(archive)));
  // A declared size preallocates the whole text; otherwise the buffer starts at 64 KiB and append
  // grows it.
  PartText contents(declared ? static_cast<std::size_t>(st.size) : std::size_t{1} << 16);
  char buffer[1 << 16];
  for (;;) {
    zip_int64_t n = zip_fread(entry, buffer, sizeof buffer);
    if (n < 0) {
      std::string why = zip_file_strerror(entry);
      zip_fclose(entry);
      throw XlsxError(file_, shown, "damaged part: " + why);
    }
    if (n == 0) break;
    // The real inflated bytes are checked as well, since the declared size may be missing or
    // wrong.
    if (contents.size() + static_cast<std::uint64_t>(n) > left) {
      zip_fclose(entry);
      throw tooLarge();
    }
    // Every tag becomes a node of the part's XML tree: count them before the tree is built.
    tags += static_cast<std::uint64_t>(std::count(buffer, buffer + n, '<'));
    if (tags > tagsLeft) {
      zip_fclose(entry);
      throw XlsxError(file_, shown,
                      "the parts of the package hold more than " + std::to_string(limits_.tags) +
                          " XML tags in all, more than a workbook may");
    }
    contents.append(buffer, static_cast<std::size_t>(n));
  }
  zip_fclose(entry);
  // Totals are charged only when a part is read through to the end, so a read that throws charges
  // nothing and the part is still uncounted next time.
  if (!counted) {
    counted_[index] = true;
    inflatedBytes_ += contents.size();
    tags_ += tags;
  }
  return contents;
}

std::string rewritePackage(const Package* original, const PackageChanges& changes,
                           const std::string& file) {
  // A new archive in memory: the original's entries in their order, each copied as stored
  // unless replaced or removed, then the added ones. (Writing into the original's own buffer
  // would let libzip share that memory with the result.)
  zip_error_t error;
  zip_error_init(&error);
  // An empty buffer source opened with ZIP_TRUNCATE gives an empty archive, which zip_close writes
  // into that source.
  SourcePtr source(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!source) throw XlsxError(file, "", "cannot write the package: out of memory");
  zip_t* archive = zip_open_from_source(source.get(), ZIP_TRUNCATE, &error);
  if (!archive) {
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw XlsxError(file, "", "cannot write the package: " + why);
  }
  zip_error_fini(&error);
  // The archive now shares the source; keep it past zip_close to read the result back.
  zip_source_keep(source.get());
  auto fail = [&](const std::string& part, const std::string& what) {
    std::string why = what + ": " + zip_strerror(archive);
    // The unfinished archive is discarded before the throw, and SourcePtr frees the source while
    // the stack unwinds.
    zip_discard(archive);
    throw XlsxError(file, part, why);
  };
  auto addNew = [&](const std::string& name, const std::string& contents) {
    // The buffer source points into contents, which belong to changes and so stay alive until
    // zip_close has read them.
    zip_source_t* data = zip_source_buffer(archive, contents.data(), contents.size(), 0);
    zip_int64_t index = data ? zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      zip_source_free(data);
      fail(name, "cannot write the part");
    }
    const auto at = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 6);
    // 1980-01-01 00:00, the first date a zip entry can hold, as the desktop spreadsheet stamps
    // its parts: the same workbook then saves to the same bytes whenever it is saved.
    zip_file_set_dostime(archive, at, kFirstDosTime, kFirstDosDate, 0);
  };
  // Names added so far: a name the original lists twice is copied once, and a put that replaced an
  // original entry is not added again at the end.
  std::set<std::string> written;
  if (original) {
    zip_t* from = zipOf(original->archive_);
    for (std::size_t i = 0; i < original->names_.size(); ++i) {
      const std::string& name = original->names_[i];
      // put and remove match entries only by their exact stored names, so a part should be keyed
      // by the name find returns, not by a name that differs in case.
      if (changes.remove.count(name) || !written.insert(name).second) continue;
      if (auto replaced = changes.put.find(name); replaced != changes.put.end()) {
        addNew(name, replaced->second);
        continue;
      }
      zip_stat_t st;
      // If stat fails, no source is made and the rewrite fails naming this part.
      zip_source_t* data = zip_stat_index(from, i, 0, &st) == 0
                               ? zip_source_zip(archive, from, i, 0, 0, -1)
                               : nullptr;
      zip_int64_t index = data ? zip_file_add(archive, name.c_str(), data, 0) : -1;
      if (index < 0) {
        zip_source_free(data);
        fail(name, "cannot copy the part");
      }
      const auto at = static_cast<zip_uint64_t>(index);
      // The same method keeps the stored bytes: nothing is inflated or deflated again.
      zip_set_file_compression(archive, at, st.comp_method, 0);
      // The copy keeps the entry's time, external attributes and comment as the original stored
      // them.
      if (st.valid & ZIP_STAT_MTIME) zip_file_set_mtime(archive, at, st.mtime, 0);
      zip_uint8_t system = 0;
      zip_uint32_t attributes = 0;
      if (zip_file_get_external_attributes(from, i, 0, &system, &attributes) == 0)
        zip_file_set_external_attributes(archive, at, 0, system, attributes);
      zip_uint32_t commentLength = 0;
      const char* comment = zip_file_get_comment(from, i, &commentLength, ZIP_FL_ENC_RAW);
      if (comment && commentLength > 0)
        zip_file_set_comment(archive, at, comment, static_cast<zip_uint16_t>(commentLength), 0);
    }
  }
  // Added parts follow the original entries in the map's sorted name order, so the same changes
  // give the same entry order.
  for (const auto& [name, contents] : changes.put)
    if (written.insert(name).second) addNew(name, contents);
  if (zip_close(archive) != 0) fail("", "cannot write the package");
  // zip_close has written the archive into the kept source; its bytes are now the result.
  return readSource(source.get(), file);
}

}  // namespace gw::sheet::xlsx
