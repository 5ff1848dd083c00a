/*
 * Builds and reads zip packages in memory with libzip. storedZip writes the given entries, in
 * order, into a fresh archive with no compression and returns its bytes; entriesOf returns the
 * name and contents of each entry of an archive it can open. An unreadable archive gives no
 * entries, and an entry that cannot be added or opened is skipped.
 */
#include "zip_entries.h"

#include <zip.h>

#include <cstdlib>

namespace gw::fuzz {

std::string storedZip(const Entries& entries) {
  zip_error_t error;
  zip_error_init(&error);
  // The buffer source starts empty and receives what zip_close writes; zip_source_keep holds it
  // past the archive's end, so the bytes can be read back.
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
  if (!archive) std::abort();
  zip_source_keep(source);
  for (const auto& [name, contents] : entries) {
    // The contents are not copied here; they are read at zip_close, while the entries are still
    // held.
    zip_source_t* data = zip_source_buffer(archive, contents.data(), contents.size(), 0);
    // A repeated name replaces the earlier entry rather than failing.
    zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_OVERWRITE);
    if (index < 0) {
      // A failed add leaves the source with the caller, so it is freed here.
      zip_source_free(data);
      continue;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) std::abort();
  std::string out;
  // If the written buffer cannot be opened, the result is an empty string.
  if (zip_source_open(source) == 0) {
    char buffer[1 << 14];
    for (zip_int64_t n; (n = zip_source_read(source, buffer, sizeof buffer)) > 0;)
      out.append(buffer, static_cast<std::size_t>(n));
    zip_source_close(source);
  }
  zip_source_free(source);
  return out;
}

Entries entriesOf(const std::string& package) {
  Entries out;
  zip_error_t error;
  zip_error_init(&error);
  // The archive reads from the package without a copy, so the package must outlive it.
  zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!archive) {
    // A failed open leaves the source unowned, so it is freed by hand.
    if (source) zip_source_free(source);
    return out;
  }
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    // An entry that cannot be opened is left out, so the result may hold fewer entries than count.
    if (!file) continue;
    std::string contents;
    char buffer[1 << 14];
    for (zip_int64_t n; (n = zip_fread(file, buffer, sizeof buffer)) > 0;)
      contents.append(buffer, static_cast<std::size_t>(n));
    zip_fclose(file);
    out.emplace_back(zip_get_name(archive, index, 0), std::move(contents));
  }
  zip_discard(archive);
  return out;
}

}  // namespace gw::fuzz
