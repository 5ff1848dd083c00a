// Saving through a temporary file beside the target on Windows: a named temporary (the system
// has no unnamed files), written, flushed to the disk and moved over the target in one step
// (MoveFileEx with MOVEFILE_REPLACE_EXISTING).
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/files/file_kind.h"
#include "platform/files/replacing_file.h"
#include "platform/files/temporary_names.h"

namespace gw::files {

namespace {

namespace fs = std::filesystem;

std::atomic<unsigned> temporaryCounter{0};

// The C runtime's error number closest to a system error code, for SaveError's text.
int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
      return ENOENT;
    default:
      return EIO;
  }
}

}  // namespace

SaveError::SaveError(const fs::path& target, std::string reason)
    : std::runtime_error("cannot save " + target.string() + ": " + reason),
      reason_(std::move(reason)) {}

SaveError SaveError::fromErrno(const fs::path& target, std::string_view reason, int error) {
  SaveError e(target, std::string(reason) + " (" + std::strerror(error) + ")");
  e.error_ = error;
  return e;
}

fs::path checkReplaceable(const fs::path& target, LinkRule rule) {
  // The system's links carry no owner a save could weigh, so only the refusal applies here.
  if (std::error_code linkError; rule == LinkRule::RefuseLinks && fs::is_symlink(target, linkError))
    throw SaveError(target, "it is a symbolic link, not a file");
  fs::path file;
  try {
    file = followLinks(target);
  } catch (const std::system_error& e) {
    throw SaveError::fromErrno(target, "cannot follow its symbolic links", e.code().value());
  }
  const bool linked = file != target;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
    const std::string kind = fs::is_directory(status) ? "a directory" : "a device";
    throw SaveError(target,
                    (linked ? "it is a symbolic link to " : "it is ") + kind + ", not a file");
  }
  const fs::path name = file.filename();
  if (name.empty() || name == "." || name == "..")
    throw SaveError(target, "it names a directory, not a file");
  return file;
}

ReplacingFile::ReplacingFile(const fs::path& target, LinkRule rule) : target_(target) {
  file_ = checkReplaceable(target_, rule);
  folder_ = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
  nameMax_ = nameLimitOf(folder_);
  removeStaleTemporaries(folder_, file_.filename().string(), nameMax_);
  openNamed();
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::_close(fd_);
  if (!named_.empty()) ::_wunlink(named_.c_str());
}

void ReplacingFile::fail(std::string_view reason, int error) const {
  throw SaveError::fromErrno(target_, reason, error);
}

void ReplacingFile::openNamed() {
  const std::string name = file_.filename().string();
  // _O_EXCL never reuses a name; a few attempts cover names taken by other saves.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = folder_ / temporaryName(name, ::_getpid(), temporaryCounter++, nameMax_);
    fd_ = ::_wopen(candidate.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                   _S_IREAD | _S_IWRITE);
    if (fd_ >= 0) {
      named_ = candidate;
      // Hidden, as a name beginning with a dot is elsewhere.
      const DWORD attributes = GetFileAttributesW(candidate.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(candidate.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
      return;
    }
    if (errno != EEXIST) fail("cannot create a file beside it", errno);
  }
  fail("cannot create a file beside it", EEXIST);
}

fs::path ReplacingFile::linkUnnamed() {
  return named_;  // never unnamed here
}

void ReplacingFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const unsigned chunk =
        bytes.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(bytes.size());
    const int n = ::_write(fd_, bytes.data(), chunk);
    if (n < 0) fail("writing failed", errno);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ReplacingFile::write(std::span<const std::uint8_t> bytes) {
  write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void ReplacingFile::sync() {
  if (::_commit(fd_) != 0) fail("writing failed", errno);
}

void ReplacingFile::commit() {
  if (committed_) return;
  if (::_commit(fd_) != 0) fail("writing failed", errno);
  const int closed = ::_close(fd_);
  fd_ = -1;
  if (closed != 0) fail("writing failed", errno);
  // The replaced file's read-only and other attributes stay with the new one; hidden is ours.
  const DWORD old = GetFileAttributesW(file_.c_str());
  const DWORD now = GetFileAttributesW(named_.c_str());
  if (now != INVALID_FILE_ATTRIBUTES)
    SetFileAttributesW(named_.c_str(), old != INVALID_FILE_ATTRIBUTES
                                           ? (old & ~FILE_ATTRIBUTE_READONLY)
                                           : (now & ~FILE_ATTRIBUTE_HIDDEN));
  if (!MoveFileExW(named_.c_str(), file_.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    fail("cannot replace it", errnoOf(GetLastError()));
  named_.clear();
  committed_ = true;
}

void replaceFile(const fs::path& target, std::string_view bytes) {
  ReplacingFile file(target);
  file.write(bytes);
  file.commit();
}

}  // namespace gw::files
