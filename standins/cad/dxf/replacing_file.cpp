/*
 * Saves by writing into a newly created temporary file in the target's folder and renaming it over
 * the target on commit. The constructor builds a name from the target's name, the process id and a
 * process-wide counter, creates the file exclusively and copies the target's permission bits.
 * write loops until every byte is out; commit syncs, closes and renames. The destructor closes the
 * file and removes it unless commit got to its end.
 */
#include "standins/cad/dxf/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace gw::cad::dxf {

namespace {

// The counter is atomic, so threads of one process saving at once get different names.
std::atomic<unsigned> temporaryCounter{0};

}  // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target) : target_(std::move(target)) {
  std::filesystem::path folder = target_.parent_path();
  std::string stem = "." + target_.filename().string() + ".saving-" + std::to_string(getpid());
  // O_EXCL never reuses a name; a few attempts cover names left by a crashed process.
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = folder / (stem + "-" + std::to_string(temporaryCounter++));
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name clash is retried; any other error throws at once.
    if (fd_ < 0 && errno != EEXIST) fail("cannot create a file beside it", errno);
  }
  if (fd_ < 0) fail("cannot create a file beside it", EEXIST);
  struct stat existing;
  // When the target does not exist yet, the file keeps the mode open gave it, 0666 less the umask.
  if (::stat(target_.c_str(), &existing) == 0) ::fchmod(fd_, existing.st_mode & 07777);
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temporary_.c_str());
}

void ReplacingFile::fail(std::string_view what, int error) const {
  throw std::runtime_error("cannot save " + target_.string() + ": " + std::string(what) + " (" +
                           std::strerror(error) + ")");
}

void ReplacingFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    // write may write fewer bytes than asked, so the loop goes on from where it stopped; an
    // interruption by a signal is retried.
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("writing failed", errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ReplacingFile::commit() {
  // The data is synced before the rename so that the target's name never points at bytes not yet
  // on disk.
  if (::fsync(fd_) != 0) fail("writing failed", errno);
  int closed = ::close(fd_);
  // fd_ is reset before the close result is checked, so the destructor does not close it a second
  // time.
  fd_ = -1;
  if (closed != 0) fail("writing failed", errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail("cannot replace it", errno);
  // The flag is set only after the rename succeeds, so a failure at any step leaves the destructor
  // to remove the temporary file.
  committed_ = true;
}

}  // namespace gw::cad::dxf
