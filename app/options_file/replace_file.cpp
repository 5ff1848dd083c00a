/*
 * Replaces a file's contents so that it holds either the old bytes or all of the new ones.
 * replaceFile writes the bytes into a new file in the same folder, flushes it to disk and renames
 * it over the target; TemporaryFile owns that file's descriptor and path and deletes it unless the
 * rename succeeded. A symbolic link is followed, so the file it points to is replaced and the link
 * stays. Every failure raises FileError naming the target and the system's error text.
 */
#include "app/options_file/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace gw::app {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void cannotCreate(const fs::path& target, int error) {
  throw FileError("Cannot create file \"" + target.string() + "\". " + std::strerror(error));
}

// Owns the temporary file until it has replaced the target.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& target) {
    // The counter is shared by all calls and atomic, and the process id separates processes:
    // target "a.opt", process 4242 and counter 0 give "a.opt.4242-0.tmp". Only a name that already
    // exists leads to another attempt; any other error ends the loop with fd_ at -1 and errno set
    // for the caller.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = target;
      path_ += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0 || errno != EEXIST) return;
    }
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }

  // Gives the new file the permissions of the one it replaces.
  void keepMode(mode_t mode) { ::fchmod(fd_, mode & 07777); }

  // 0 when every byte is on the disk, otherwise the error number.
  int write(std::span<const std::uint8_t> bytes) {
    // write may take fewer bytes than asked, so the loop resumes after those written; an
    // interrupted call is simply repeated.
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    // fsync puts the data on disk before the rename can make it the target.
    if (::fsync(fd_) != 0) return errno;
    int fd = fd_;
    // fd_ is cleared before close so the destructor cannot close the descriptor a second time.
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

  int replace(const fs::path& target) {
    // The temporary file lies in the target's folder, on the same file system, so rename replaces
    // the target in one step.
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    kept_ = true;
    return 0;
  }

 private:
  fs::path path_;
  int fd_ = -1;
  bool kept_ = false;
};

}  // namespace

void replaceFile(const fs::path& target, std::span<const std::uint8_t> bytes) {
  fs::path file = target;
  std::error_code ec;
  // If the link cannot be resolved, the link itself is replaced.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) file = resolved;
  }
  // rename depends on the folder's permissions, not the file's, so an existing read-only file is
  // refused here instead of being replaced.
  if (::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), W_OK) != 0) {
    cannotCreate(target, errno);
  }
  TemporaryFile temporary(file);
  if (!temporary.isOpen()) cannotCreate(target, errno);
  // Without an old file, the new one keeps the mode it was created with (0666 less the umask).
  if (struct stat old; ::stat(file.c_str(), &old) == 0) temporary.keepMode(old.st_mode);
  if (int error = temporary.write(bytes)) cannotCreate(target, error);
  if (int error = temporary.replace(file)) cannotCreate(target, error);
}

}  // namespace gw::app
