/*
 * Reads and clears the lock file LibreOffice keeps beside an open document. lockFileOf derives the
 * lock file's path from the document's, lockOwner turns the lock file's one line into a readable
 * owner text, and clearForOpening uses both: it does nothing when there is no lock file, and
 * otherwise either raises DocumentLocked naming the owner or, with force, removes the lock file
 * and returns a note saying so.
 */
#include "tools/office/lock_file.h"

#include <fstream>
#include <vector>

namespace gw::office {

namespace {

// The lock file holds one line of comma-separated fields: the author's name, the user, the
// host, the date, the profile; a comma inside a field is written "\,".
std::vector<std::string> fieldsOf(const std::string& line) {
  // Parsing starts with one empty field, so an empty line yields one empty field. A backslash
  // takes the next character as it is, and a backslash that ends the line is kept. ';' or a line
  // end stops the parse. For example, "Ann\, B,ann,pc;x" gives "Ann, B", "ann" and "pc".
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\' && i + 1 < line.size()) {
      fields.back() += line[++i];
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == ';' || c == '\n' || c == '\r') {
      break;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace

std::filesystem::path lockFileOf(const std::filesystem::path& document) {
  // For /docs/plan.xlsx this is /docs/.~lock.plan.xlsx#, in the same folder as the document.
  return document.parent_path() / (".~lock." + document.filename().string() + "#");
}

std::optional<std::string> lockOwner(const std::filesystem::path& lockFile) {
  std::ifstream in(lockFile, std::ios::binary);
  std::string line;
  // A lock file is one short line; a longer one is no lock file of LibreOffice's.
  if (!in || !std::getline(in, line) || line.size() > 4096) return std::nullopt;
  std::vector<std::string> f = fieldsOf(line);
  // Resizing to four fields lets a short line read its missing fields as empty strings. Any fields
  // after the date, such as the profile, are dropped.
  f.resize(4);
  const std::string& name = f[0];
  const std::string& user = f[1];
  const std::string& host = f[2];
  const std::string& date = f[3];
  std::string detail = user;
  // With user "ann", host "pc" and date "d", detail becomes "ann on pc, since d", and a name "Ann"
  // then gives "Ann (ann on pc, since d)". With only a host it is "on pc".
  if (!host.empty()) detail += (detail.empty() ? "" : " ") + std::string("on ") + host;
  if (!date.empty()) detail += (detail.empty() ? "" : ", ") + std::string("since ") + date;
  if (name.empty() && detail.empty()) return std::nullopt;
  if (name.empty()) return detail;
  return detail.empty() ? name : name + " (" + detail + ")";
}

std::optional<std::string> clearForOpening(const std::filesystem::path& document, bool force) {
  const std::filesystem::path lock = lockFileOf(document);
  std::error_code ec;
  // symlink_status looks at the lock file itself and does not follow it, so a symbolic link counts
  // as a lock file even when its target is gone.
  if (!std::filesystem::exists(std::filesystem::symlink_status(lock, ec))) return std::nullopt;
  const std::optional<std::string> owner = lockOwner(lock);
  const std::string by = owner ? " (held by " + *owner + ")" : "";
  if (!force)
    throw DocumentLocked(
        document.string() + " is locked by " + lock.string() + by +
        ": another LibreOffice has it open, or one that was killed left the lock file behind. "
        "Close it there, or give --force to open it anyway (the lock file is then removed).");
  // remove returning false and a set error code both end in DocumentLocked, so the document is
  // never opened while its lock file is still there.
  if (!std::filesystem::remove(lock, ec) || ec)
    throw DocumentLocked("cannot remove the lock file " + lock.string() + " of " +
                         document.string() + ": " + ec.message());
  return "opening " + document.string() + " anyway: removed its lock file " + lock.string() + by;
}

}  // namespace gw::office
