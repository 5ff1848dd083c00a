/*
 * POSIX form of the single-instance lock: an exclusive, non-blocking flock on a file in a folder
 * only the user can write, held while the descriptor stays open.
 */
#include "app/single_instance.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gw::app {

namespace {

// A folder that belongs to us alone: a real folder (no link), ours, writable by nobody else.
bool isPrivateFolder(const std::filesystem::path& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return false;
  // lstat does not follow links, so a link fails S_ISDIR; 022 are the group and other write bits,
  // which must both be clear.
  return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 022) == 0;
}

}  // namespace

std::filesystem::path userLockFolder() {
  const std::string uid = std::to_string(::getuid());
  std::filesystem::path runtime = std::filesystem::path("/run/user") / uid;
  if (isPrivateFolder(runtime)) return runtime;
  std::filesystem::path own = std::filesystem::path("/tmp") / ("gridwell-" + uid);
  ::mkdir(own.c_str(), 0700);
  if (isPrivateFolder(own)) return own;
  return {};
}

SingleInstance::SingleInstance(const std::string& name) : SingleInstance(name, userLockFolder()) {}

SingleInstance::SingleInstance(const std::string& name, const std::filesystem::path& folder) {
  // With no folder no lock is taken and alreadyExisted() stays false.
  if (folder.empty()) return;
  const std::filesystem::path file = folder / name;
  // O_NOFOLLOW refuses a symbolic link at the lock file's name.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Only EWOULDBLOCK means another holder; any other failure leaves alreadyExisted_ false.
    alreadyExisted_ = errno == EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
  }
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace gw::app
