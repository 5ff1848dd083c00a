/*
 * Writes a whole file through ReplacingFile and turns each refusal or failure into one FileError
 * that names the target.
 */
#include "codecs/files/replace_file.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files/replacing_file.h"

namespace gw::files {

namespace {

[[noreturn]] void cannotCreate(const std::filesystem::path& target, const std::string& reason) {
  throw FileError("Cannot create file \"" + target.string() + "\". " + reason);
}

}  // namespace

std::string reasonInSystemWords(int error, std::string reason) {
  // An error number wins, giving the system's text. Otherwise only an ASCII lower-case first
  // letter is capitalised.
  if (error != 0) return std::strerror(error);
  if (!reason.empty() && reason.front() >= 'a' && reason.front() <= 'z')
    reason.front() = static_cast<char>(reason.front() - 'a' + 'A');
  return reason;
}

void replaceFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                 files::LinkRule links) {
  // A link that may not be followed is named before its file is looked at.
  try {
    files::checkReplaceable(target, links);
  } catch (const files::SaveError& e) {
    cannotCreate(target, reasonInSystemWords(e.error(), e.reason()));
  }
  // access() follows symbolic links, so a link's file is checked.
#ifdef _WIN32
  const bool readOnly = ::_waccess(target.c_str(), 0) == 0 && ::_waccess(target.c_str(), 2) != 0;
#else
  const bool readOnly = ::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0;
#endif
  if (readOnly) {
    // errno still holds the failure of the W_OK check, such as a permission error.
    cannotCreate(target, std::strerror(errno));
  }
  // A SaveError from opening, writing or committing becomes the same FileError as a refusal above.
  try {
    files::ReplacingFile file(target, links);
    file.write(bytes);
    file.commit();
  } catch (const files::SaveError& e) {
    cannotCreate(target, reasonInSystemWords(e.error(), e.reason()));
  }
}

}  // namespace gw::files
