#include "platform/files/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/files/file_kind.h"
#include "platform/files/temporary_names.h"

namespace gw::files {

namespace {

namespace fs = std::filesystem;

std::atomic<unsigned> temporaryCounter{0};

// Whether the kernel's unnamed temporary files can be given a name here later: that needs
// /proc/self/fd, or the capability to link by descriptor (AT_EMPTY_PATH).
bool canNameUnnamedFiles() {
  return ::access("/proc/self/fd", X_OK) == 0;
}

// Errors of open(O_TMPFILE) that say the file system or kernel offers no unnamed files.
bool noUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// As many links as the kernel follows in one path lookup.
constexpr int kMaxLinks = 40;

// Raises unless the symbolic link `link` (whose lstat is `st`) and the folder it lies in belong
// to the user who saves.
void refuseOthersLink(const fs::path& target, const fs::path& link, const struct stat& st) {
  const uid_t saver = ::geteuid();
  if (st.st_uid != saver) {
    throw SaveError(target, "the symbolic link " + link.string() +
                                " belongs to another user; a save follows only its own links");
  }
  const fs::path folder = link.parent_path().empty() ? fs::path(".") : link.parent_path();
  struct stat folderStat {};
  if (::stat(folder.c_str(), &folderStat) != 0)
    throw SaveError::fromErrno(target, "cannot follow its symbolic links", errno);
  if (folderStat.st_uid != saver) {
    throw SaveError(target, "the symbolic link " + link.string() +
                                " lies in a folder of another user; a save follows only links "
                                "in its own folders");
  }
}

// The path a save to `target` ends at once the symbolic links `rule` allows are followed, the
// last one possibly naming a file that does not exist yet. Raises SaveError for a link it may
// not follow, a loop of links or a link that cannot be read.
fs::path followAllowedLinks(const fs::path& target, LinkRule rule) {
  fs::path at = target;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    if (rule == LinkRule::RefuseLinks) throw SaveError(target, "it is a symbolic link, not a file");
    refuseOthersLink(target, at, st);
    std::error_code error;
    const fs::path next = fs::read_symlink(at, error);
    if (error)
      throw SaveError::fromErrno(target, "cannot follow its symbolic links", error.value());
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  throw SaveError::fromErrno(target, "cannot follow its symbolic links", ELOOP);
}

// Gives the new file `fd` the mode of the file it replaces, and its owner and group where the
// saver may: a privileged saver gives both, anyone else a group they belong to; what cannot be
// given stays the saver's. The mode comes last, as a change of owner clears set-id bits.
void keepOwnerAndMode(int fd, const struct stat& replaced) {
  if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
    // Neither may be given: the new file is the saver's, as a new file would be.
  }
  ::fchmod(fd, replaced.st_mode & 07777);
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
  const fs::path file = followAllowedLinks(target, rule);
  const bool linked = file != target;
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      throw SaveError(target, (linked ? "it is a symbolic link to " : "it is ") +
                                  kindOfMode(st.st_mode) + ", not a file");
    }
  } else if (errno == ENOTDIR) {
    throw SaveError::fromErrno(target, "cannot create it", errno);
  }
  const fs::path name = file.filename();
  if (name.empty() || name == "." || name == "..") {
    throw SaveError(target, "it names a directory, not a file");
  }
  return file;
}

ReplacingFile::ReplacingFile(const fs::path& target, LinkRule rule) : target_(target) {
  file_ = checkReplaceable(target_, rule);
  folder_ = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
  nameMax_ = nameLimitOf(folder_);
  removeStaleTemporaries(folder_, file_.filename().string(), nameMax_);

  if (canNameUnnamedFiles()) {
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ < 0 && !noUnnamedFiles(errno)) fail("cannot create a file beside it", errno);
    unnamed_ = fd_ >= 0;
  }
  if (fd_ < 0) openNamed();
  // lstat: a link put in the file's place since the check lends the new file nothing.
  if (struct stat existing{}; ::lstat(file_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
    keepOwnerAndMode(fd_, existing);
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!named_.empty()) ::unlink(named_.c_str());
}

void ReplacingFile::fail(std::string_view reason, int error) const {
  throw SaveError::fromErrno(target_, reason, error);
}

void ReplacingFile::openNamed() {
  const std::string name = file_.filename().string();
  // O_EXCL never reuses a name; a few attempts cover names taken by other saves.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = folder_ / temporaryName(name, ::getpid(), temporaryCounter++, nameMax_);
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      named_ = candidate;
      return;
    }
    if (errno != EEXIST) fail("cannot create a file beside it", errno);
  }
  fail("cannot create a file beside it", EEXIST);
}

fs::path ReplacingFile::linkUnnamed() {
  const std::string name = file_.filename().string();
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = folder_ / temporaryName(name, ::getpid(), temporaryCounter++, nameMax_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return candidate;
    if (errno == EEXIST) continue;
    // Without /proc, a privileged process can still link by descriptor.
    if (::linkat(fd_, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0) return candidate;
    if (errno != EEXIST) fail("cannot give the written file a name", errno);
  }
  fail("cannot give the written file a name", EEXIST);
}

void ReplacingFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("writing failed", errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ReplacingFile::write(std::span<const std::uint8_t> bytes) {
  write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void ReplacingFile::sync() {
  if (::fsync(fd_) != 0) fail("writing failed", errno);
}

void ReplacingFile::commit() {
  if (committed_) return;
  if (::fsync(fd_) != 0) fail("writing failed", errno);
  if (unnamed_) named_ = linkUnnamed();
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) fail("writing failed", errno);
  if (::rename(named_.c_str(), file_.c_str()) != 0) fail("cannot replace it", errno);
  named_.clear();
  committed_ = true;
  // The new name on the disk too, so that a power cut cannot bring the old file back.
  if (int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

void replaceFile(const fs::path& target, std::string_view bytes) {
  ReplacingFile file(target);
  file.write(bytes);
  file.commit();
}

}  // namespace gw::files
