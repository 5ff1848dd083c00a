// The lock file LibreOffice keeps beside a document it has open (".~lock.NAME#"). One left by a
// LibreOffice that was killed makes the next one ask, in a dialog, whether to open the document
// anyway; started for Gridwell, nobody may see that dialog, and LibreOffice would wait on it for
// ever. So gridwell-office looks for the lock file first.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace gw::office {

// The lock file of `document`, whether or not it exists.
std::filesystem::path lockFileOf(const std::filesystem::path& document);

// Who the lock file says holds the document: "NAME (USER on HOST, since DATE)" with the parts
// it gives; nothing when it gives none or cannot be read.
std::optional<std::string> lockOwner(const std::filesystem::path& lockFile);

// A document locked by another LibreOffice, or by one that was killed.
class DocumentLocked : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Before `document` is opened: with no lock file, nothing. Otherwise, unless `force`, raises
// DocumentLocked naming the lock file and its owner; with `force` the lock file is removed
// (what LibreOffice's dialog does when told to open the document anyway) and the returned
// text says so.
std::optional<std::string> clearForOpening(const std::filesystem::path& document, bool force);

}  // namespace gw::office
