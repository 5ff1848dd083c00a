// Zip packages for the fuzz targets of XLSX and DOCX: a mutated byte inside a compressed or
// checksummed entry only ever reaches the zip reader, so the targets also take a part's XML
// alone and put it into a package of stored entries themselves.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gw::fuzz {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A zip archive of the entries, in order, stored without compression.
std::string storedZip(const Entries& entries);

// The entries of a zip archive, in order; none when it is none.
Entries entriesOf(const std::string& package);

// Whether the bytes begin as a zip archive does.
inline bool looksLikeZip(const std::string& bytes) {
  return bytes.rfind("PK", 0) == 0;
}

}  // namespace gw::fuzz
